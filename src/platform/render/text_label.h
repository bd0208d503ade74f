#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math_types.h"
#include "platform/render/drawable.h"
#include "platform/render/text_raster.h"

// World-space text (a text mesh): lines of text fontSize world units high, with colour tags,
// rastered at the size it is drawn and remade only when what it shows changes. Each camera that
// draws it has its own raster, so two cameras at two scales do not remake it every frame.
class TextLabel : public Drawable {
  public:
    std::string text;
    // Line height in world units.
    float fontSize = 1;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Left;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    FontStyle style = FontStyle::Regular;
    bool richText = true;
    bool outline = false;
    Color outlineColor = Color::black();
    // Outline thickness as a share of the line height.
    float outlineWidth = 0.06f;

    void Draw(const Camera& camera) override;
    // The raster for the first camera that drew the label.
    const TextTexture& texture() const;

  private:
    TextTexture& TextureFor(const Camera& camera);

    TextLook look_;
    std::vector<std::pair<const Camera*, std::unique_ptr<TextTexture>>> textures_;
};

// Fractions of the block's width and height (from the top-left) where the anchor lies.
Vector2 AnchorFraction(TextAnchor anchor);
