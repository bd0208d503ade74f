/*
 * Maps points between world space and game-view pixels, and keeps the list of living cameras.
 * WorldToScreenPoint and ScreenToWorldPoint undo each other because both take the viewport from
 * pixelRect() and the pose from cameraToWorld(). A camera joins the registry in its constructor
 * and leaves it in its destructor; main() and CollectCameras() filter that list afresh on each
 * call, so enabling a camera or changing its tag or depth needs no bookkeeping.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render/display.h"
#include "platform/screen.h"

namespace {
std::vector<Camera*>& Registry() {
    // On the heap and never deleted, so a camera destroyed during static destruction can still
    // take itself off the list.
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}
}  // namespace

Camera::Camera() : aspect(Display::ViewSize().x / Display::ViewSize().y) {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

Matrix4x4 Camera::cameraToWorld() const {
    // The camera's scale does not stretch what it sees.
    return Matrix4x4::TRS(transform().position(), transform().eulerAngles(), Vector3::one());
}

Rect Camera::pixelRect() const {
    const Vector2 view = Display::ViewSize();
    const GameArea area = isOverlay() ? GameArea{} : Screen::gameArea();
    const float width = view.x * area.scale;
    const float height = view.y * area.scale;
    // The area's bottom edge, from the bottom of the view.
    const float bottom = view.y - area.y - height;
    return {area.x + rect.x * width, bottom + rect.y * height, rect.width * width,
            rect.height * height};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 local = cameraToWorld().AffineInverse().MultiplyPoint(world);
    const Rect px = pixelRect();
    // Local x and y become -1 to 1 across the view, then 0 to 1 across the viewport: with
    // orthographicSize 5, local.y = 5 gives (1 + 1) * 0.5 = 1, the top edge, and -5 gives 0.
    return {px.x + (local.x / (orthographicSize * aspect) + 1) * 0.5f * px.width,
            px.y + (local.y / orthographicSize + 1) * 0.5f * px.height, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect px = pixelRect();
    const Vector3 local{((screen.x - px.x) / px.width * 2 - 1) * orthographicSize * aspect,
                        ((screen.y - px.y) / px.height * 2 - 1) * orthographicSize, screen.z};
    return cameraToWorld().MultiplyPoint(local);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Vector3 forward = cameraToWorld().MultiplyVector({0, 0, 1});
    return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), forward};
}

Vector2 Camera::WorldToView(Vector3 world) const {
    const Vector3 screen = WorldToScreenPoint(world);
    return {screen.x, Display::ViewSize().y - screen.y};
}

Vector2 Camera::pixelsPerUnit() const {
    const Rect px = pixelRect();
    return {px.width / (2 * orthographicSize * aspect), px.height / (2 * orthographicSize)};
}

float Camera::DepthOf(Vector3 world) const {
    return cameraToWorld().AffineInverse().MultiplyPoint(world).z;
}

void Camera::CollectCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* camera : Registry()) {
        if (camera->isActiveAndEnabled()) out.push_back(camera);
    }
    // Stable, so cameras of equal depth keep the order in which they were created.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    CollectCameras(cameras);
    return cameras;
}

Camera* Camera::main() {
    for (Camera* camera : Registry()) {
        if (camera->isActiveAndEnabled() && camera->gameObject().tag == "MainCamera") return camera;
    }
    return nullptr;
}
