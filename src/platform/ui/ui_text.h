#pragma once

#include <string>

#include "platform/render/text_label.h"
#include "platform/render/text_raster.h"
#include "platform/ui/ui_graphic.h"

// Text placed in the widget's box by alignment (which corner, edge or centre of the box it
// keeps to). fontSize is the font's point size in view pixels. Lines break at spaces to fit the
// box's width when wrap is on; otherwise they are kept whole.
class UIText : public UIGraphic {
  public:
    std::string text;
    static constexpr int kDefaultFontSize = 24;
    int fontSize = kDefaultFontSize;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    FontStyle style = FontStyle::Regular;
    bool richText = true;
    bool outline = false;
    Color outlineColor = Color::black();
    bool wrap = false;

    void DrawUI(const Rect& box) override;
    const TextTexture& texture() const { return texture_; }

  private:
    TextLook look_;
    TextTexture texture_;
};
