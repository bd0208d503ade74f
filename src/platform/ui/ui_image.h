#pragma once

#include "platform/render/texture_cache.h"
#include "platform/ui/ui_graphic.h"

class Sprite;

// A sprite stretched over the widget's box (or, without a sprite, the box filled with the
// colour). Filled images show only the left fillAmount of the sprite: a progress bar.
class UIImage : public UIGraphic {
  public:
    enum class Type { Simple, Filled };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    float fillAmount = 1;

    void DrawUI(const Rect& box) override;

  private:
    SpriteTexture texture_;
};
