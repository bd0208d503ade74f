#include "slots/payline_rules.h"

#include "slots/strip_rules.h"

namespace slots {

LineCells LineNumbers(slot firstReel, slot secondReel, slot thirdReel) {
    return {static_cast<int>(firstReel), static_cast<int>(secondReel) + kRowsPerReel,
            static_cast<int>(thirdReel) + 2 * kRowsPerReel};
}

Vector3 CellAnchor(Vector3 cellPosition, float cellWidth) {
    return cellPosition + Vector3(cellWidth / 2, 0, -0.5f);
}

LineDrawing LineVisualPoints(Vector3 lineBoxPosition, const LineCells& lineNumbers,
                             std::span<const Vector3> linePositions) {
    auto anchor = [&](int reel) { return linePositions[lineNumbers[reel]]; };
    LineDrawing d;
    if (!DrawnRightToLeft(lineBoxPosition)) {
        d.line = {lineBoxPosition + Vector3(0.5f, 0, -0.5f), anchor(0)};
        for (int k = 0; k < kNumReels; ++k) {
            const Vector3 end = k + 1 < kNumReels ? anchor(k + 1) : anchor(k) + Vector3(5, 0, 0);
            d.segments[k] = {anchor(k), end};
        }
        return d;
    }
    // Mirrors the left-hand drawing: the line ends at the nearest reel's cell. Past reel 0 the
    // drawing runs as many units as there are reels.
    d.line = {lineBoxPosition - Vector3(0.5f, 0, 0.5f), anchor(kNumReels - 1)};
    for (int k = kNumReels - 1; k >= 0; --k) {
        const Vector3 end =
            k > 0 ? anchor(k - 1) : anchor(0) - Vector3(static_cast<float>(kNumReels), 0, 0);
        d.segments[k] = {anchor(k), end};
    }
    return d;
}

}  // namespace slots
