/*
 * Hands out strips from the area's top by moving one cursor down; nothing stops it at the bottom
 * edge.
 */
#include "platform/gui/gui_layout.h"

#include <numeric>

Rect GuiColumn::Row() {
    const Rect row{area_.x, y_, area_.width, rowHeight_};
    y_ += rowHeight_;
    return row;
}

std::vector<Rect> GuiColumn::Row(std::initializer_list<float> widths) {
    const Rect row = Row();
    // 100 and 200 in a 600 row start 150 in.
    float x = row.x + (row.width - std::accumulate(widths.begin(), widths.end(), 0.0f)) / 2;
    std::vector<Rect> cells;
    for (const float width : widths) {
        cells.push_back({x, row.y, width, row.height});
        x += width;
    }
    return cells;
}
