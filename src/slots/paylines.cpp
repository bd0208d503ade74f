#include "slots/vegas_slots.h"

#include "platform/game_object.h"
#include "platform/render/line_renderer.h"
#include "slots/payline_rules.h"
#include "slots/strip_rules.h"

namespace {
// The line's own polyline, then its segments child 0 to 2.
LineRenderer* LineOf(GameObject& lineParent) {
    return lineParent.GetComponent<LineRenderer>();
}

LineRenderer* SegmentOf(GameObject& lineParent, int k) {
    if (k >= lineParent.transform().childCount()) return nullptr;
    return lineParent.transform().GetChild(k)->gameObject().GetComponent<LineRenderer>();
}

void SetPoints(LineRenderer& renderer, const std::array<Vector3, 2>& points, float width) {
    renderer.positions.assign(points.begin(), points.end());
    renderer.startWidth = width;
    renderer.endWidth = width;
}

// Each piece takes the material of the piece drawn before it, in drawing order.
void DrawLine(LineInfo& line, std::span<const Vector3> anchors, float width,
              std::array<int, 3> order) {
    GameObject& parent = *line.lineParent;
    const slots::LineDrawing drawing = slots::LineVisualPoints(
        line.lineBoxPosition, {line.lineNumbers[0], line.lineNumbers[1], line.lineNumbers[2]},
        anchors);
    LineRenderer* previous = LineOf(parent);
    if (previous) SetPoints(*previous, drawing.line, width);
    for (int k : order) {
        LineRenderer* segment = SegmentOf(parent, k);
        if (!segment) continue;
        if (previous) segment->material = previous->material;
        SetPoints(*segment, drawing.segments[k], width);
        previous = segment;
    }
}
}  // namespace

void VegasSlots::GenerateLineInfo() {
    // Anchors of the face cells, from the strips built at creation.
    for (int r = 0; r < static_cast<int>(reelInfo.size()); ++r) {
        const auto& strip = reelInfo[r].slotOrder;
        const int length = static_cast<int>(strip.size());
        for (int k = 1; k <= slots::kRowsPerReel && k <= length; ++k) {
            const SlotInfo& cell = strip[length - k];
            if (!cell.sprite) continue;
            linePositions[r * slots::kRowsPerReel + k - 1] =
                slots::CellAnchor(cell.sprite->transform().position(), cell.size.x);
        }
    }
    for (int id = 0; id < static_cast<int>(linesInfo.lineInfo.size()); ++id) {
        LineInfo& line = linesInfo.lineInfo[id];
        if (!line.lineParent) continue;
        line.lineParent->SetActive(false);
        if (LineRenderer* renderer = LineOf(*line.lineParent)) {
            renderer->material = Material{linesInfo.lineShader, line.thisColor};
        }
        const slots::LineCells cells = slots::LineNumbers(
            line.LineNumbers.firstReel, line.LineNumbers.secondReel, line.LineNumbers.thirdReel);
        line.lineNumbers.assign(cells.begin(), cells.begin() + numOfReels);
        if (slots::DrawnRightToLeft(line.lineBoxPosition)) {
            ReverseLineVisuals(id);
        } else {
            LineVisuals(id);
        }
    }
}

void VegasSlots::LineVisuals(int ID) {
    DrawLine(linesInfo.lineInfo[ID], linePositions, linesInfo.lineWidth, {0, 1, 2});
}

void VegasSlots::ReverseLineVisuals(int ID) {
    DrawLine(linesInfo.lineInfo[ID], linePositions, linesInfo.lineWidth, {2, 1, 0});
}

void VegasSlots::CreateLine() {
    generatingLine = true;
}

void VegasSlots::GenerateNewLine() {
    if (!lines) lines = &CreateGameObject("LineManager");
    GameObject& line = CreateGameObject("NewLine");
    line.AddComponent<LineRenderer>();
    for (int k = 0; k < numOfReels; ++k) {
        GameObject& segment = CreateGameObject("Segment " + std::to_string(k), &line.transform());
        segment.AddComponent<LineRenderer>();
    }
    line.transform().SetParent(&lines->transform(), true);
    line.SetActive(false);
    generatingLine = false;
}
