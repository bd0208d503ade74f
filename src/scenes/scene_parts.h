#pragma once

#include <functional>
#include <string>

#include "platform/game_object.h"
#include "platform/render/display.h"
#include "platform/render/text_label.h"

class Camera;
class SpriteRenderer;
class UIButton;
class UIImage;
class UIText;

// The building helpers every scene builder uses. Scenes are laid out in pixels of the 600 × 1024
// game view (origin top-left), seen by an orthographic camera of size 8: 64 pixels per world
// unit.
namespace SceneParts {

inline constexpr float kViewWidth = Display::kViewWidth;
inline constexpr float kViewHeight = Display::kViewHeight;
inline constexpr float kPixelsPerUnit = 64;
inline constexpr float kViewAspect = Display::kViewAspect;
// Cameras stand this far in front of the plane they show.
inline constexpr float kCameraZ = -10;

// A length of the view in pixels, in world units.
constexpr float Pixels(float px) {
    return px / kPixelsPerUnit;
}
// The whole view, in world units.
Vector2 ViewSize();

// Where a view lies in the world: `centre` is the world point its middle pixel shows, at
// `pixelsPerUnit` view pixels to a world unit.
struct View {
    Vector3 centre;
    float pixelsPerUnit = kPixelsPerUnit;

    // The point of the view px, py pixels from its top-left, on the plane z (world units).
    Vector3 Point(float px, float py, float z = 0) const;
    // The orthographic size of a camera that shows the whole view.
    float CameraSize() const { return kViewHeight / 2 / pixelsPerUnit; }
};

// A scene laid out around the world origin.
inline const View kMainView{};

// A camera of the view's size looking at it, kCameraZ in front of its centre.
Camera& ViewCamera(const std::string& name, const View& view, Transform* parent = nullptr);
// The "Main Camera", looking at kMainView.
Camera& MainCamera(Color background);

// A sprite of the art file (a path under assets/) at a world point.
SpriteRenderer& Picture(const std::string& name, const std::string& art, Vector3 at, int order,
                        Transform* parent = nullptr);
// World-space text centred on a point, `height` world units high.
TextLabel& Label(const std::string& name, Vector3 at, float height, FontStyle style, int order,
                 Transform* parent = nullptr);
// Bold outlined screen-space text centred on a view pixel.
UIText& Caption(const std::string& name, const std::string& text, float px, float py, int size,
                Color color);

// Screen-space widgets, placed by their centre in view pixels (from the top-left of the parent
// widget, when under one) and drawn in ascending order.
UIImage& Panel(const std::string& name, const std::string& art, Vector2 centre, Vector2 size,
               int order, Transform* parent = nullptr);
// Outlined text in a box, aligned to its middle.
UIText& Text(const std::string& name, const std::string& text, Vector2 centre, Vector2 size,
             int fontSize, Color color, int order, Transform* parent = nullptr,
             FontStyle style = FontStyle::Bold);
// A picture button with an optional caption; a click sounds and then runs the action.
UIButton& Button(const std::string& name, const std::string& art, const std::string& caption,
                 Vector2 centre, Vector2 size, int order, Transform* parent,
                 std::function<void()> action);
// A pill of the art, widthPx pixels wide, with its caption; releasing a press on it runs the
// action.
GameObject& CaptionButton(const std::string& name, const std::string& art,
                          const std::string& caption, Vector3 at, float widthPx,
                          float captionHeight, int order, Transform* parent,
                          std::function<void()> action);

// Gives the object and everything under it the layer.
void SetLayer(GameObject& object, int layer);

}  // namespace SceneParts
