#pragma once

#include <optional>

#include "platform/math_types.h"
#include "platform/render/bounds.h"
#include "platform/render/drawable.h"
#include "platform/render/texture_cache.h"

class Sprite;

// Draws a sprite centred on its object, sized by the sprite's pixels per unit (or drawSize)
// and the object's scale, tinted by color.
class SpriteRenderer : public Drawable {
  public:
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    // World size to draw at instead of the sprite's own.
    std::optional<Vector2> drawSize;
    // The point of the sprite that sits on the object, as fractions of its size from the
    // bottom-left: (0, 0.5) makes a bar grow to the right as its object is scaled.
    Vector2 pivot{0.5f, 0.5f};

    // The world box the sprite covers (zero size without a valid sprite).
    Bounds bounds() const;
    void Draw(const Camera& camera) override;

  private:
    Vector2 localSize() const;
    // From the object's origin to the sprite's centre, in the object's units.
    Vector3 pivotOffset(Vector2 size) const;
    SpriteTexture texture_;
};

struct SDL_Texture;

// Draws a texture as a quad centred at a view point with its x axis along the given angle;
// an exact-size unrotated quad takes the plain copy path.
void DrawTextureQuad(SDL_Texture* texture, Vector2 center, float width, float height,
                     float angleDegrees, bool flipX, bool flipY, Color tint);
