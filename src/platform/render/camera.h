#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/physics/ray.h"

enum class CameraClearFlags { SolidColor, Nothing };

// An orthographic camera looking along its +z. It draws the renderers on the layers of its
// culling mask into its viewport rect; cameras draw in ascending depth, those below
// kOverlayDepth before the screen-space widgets and the GUI pass, overlay cameras after them all.
// Screen points are game-view pixels with the origin bottom-left; z of a screen point is the
// distance from the camera.
class Camera : public Behaviour {
  public:
    // Cameras of this depth and above show what covers the whole game (full-screen ads): they
    // draw last and take the pointer first.
    static constexpr float kOverlayDepth = 100;

    Camera();
    ~Camera() override;

    // Half the view height, in world units.
    float orthographicSize = 5.0f;
    // View width / height; starts as the game view's.
    float aspect;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Bit per GameObject layer.
    int cullingMask = ~0;
    // Viewport in normalised screen coordinates (origin bottom-left).
    Rect rect{0, 0, 1, 1};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    // The viewport in screen pixels (origin bottom-left): inside the game area (Screen::gameArea)
    // for a camera below the overlay depth, inside the whole view for an overlay camera.
    Rect pixelRect() const;
    bool DrawsLayer(int layer) const { return (cullingMask & (1 << layer)) != 0; }
    bool isOverlay() const { return depth >= kOverlayDepth; }

    // Drawing helpers: world → view pixels with the origin top-left, and pixels per world unit.
    Vector2 WorldToView(Vector3 world) const;
    Vector2 pixelsPerUnit() const;
    // Distance from the camera plane along its view direction.
    float DepthOf(Vector3 world) const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in drawing order (ascending depth).
    static std::vector<Camera*> allCameras();
    // The same into a caller's vector, which keeps its capacity across frames.
    static void CollectCameras(std::vector<Camera*>& out);

  private:
    Matrix4x4 cameraToWorld() const;
};
