#pragma once

#include <initializer_list>
#include <vector>

#include "platform/math_types.h"

// Lays GUI rows out top to bottom inside an area, the way a screen of labels, fields and tables
// reads: each row takes the next strip of the area; a row of fixed-width cells is centred in it.
class GuiColumn {
  public:
    GuiColumn(Rect area, float rowHeight) : area_(area), rowHeight_(rowHeight), y_(area.y) {}

    // The next row across the whole width.
    Rect Row();
    // The next row as cells of these widths, side by side and centred.
    std::vector<Rect> Row(std::initializer_list<float> widths);
    void Space(float height) { y_ += height; }

  private:
    Rect area_;
    float rowHeight_;
    float y_;
};
