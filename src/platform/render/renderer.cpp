#include "platform/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/draw_list.h"
#include "platform/render/drawable.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/ui_layer.h"

namespace {
struct Entry {
    int order;
    float depth;
    uint64_t created;
    Drawable* drawable;
};

SDL_Rect ViewRect(const Camera& camera) {
    const Rect px = camera.pixelRect();
    const float viewHeight = Display::ViewSize().y;
    const int x = static_cast<int>(std::lround(px.x));
    const int top = static_cast<int>(std::lround(viewHeight - px.y - px.height));
    return {x, top, static_cast<int>(std::lround(px.x + px.width)) - x,
            static_cast<int>(std::lround(viewHeight - px.y)) - top};
}

void DrawCamera(const Camera& camera, std::vector<Entry>& entries) {
    const SDL_Rect clip = ViewRect(camera);
    DrawList::SetClip(&clip);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color c = camera.backgroundColor;
        DrawList::FillRect(clip,
                           {static_cast<Uint8>(Mathf::Clamp01(c.r) * SdlPixels::kChannelMax),
                            static_cast<Uint8>(Mathf::Clamp01(c.g) * SdlPixels::kChannelMax),
                            static_cast<Uint8>(Mathf::Clamp01(c.b) * SdlPixels::kChannelMax),
                            static_cast<Uint8>(Mathf::Clamp01(c.a) * SdlPixels::kChannelMax)},
                           SDL_BLENDMODE_NONE);
    }
    entries.clear();
    for (Drawable* drawable : Drawable::all()) {
        if (!camera.DrawsLayer(drawable->gameObject().layer) || !drawable->isActiveAndEnabled())
            continue;
        const float depth = camera.DepthOf(drawable->SortPoint());
        if (depth < camera.nearClipPlane || depth > camera.farClipPlane) continue;
        entries.push_back({drawable->sortingOrder, depth, drawable->creationOrder(), drawable});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.created < b.created;
    });
    for (const Entry& entry : entries) entry.drawable->Draw(camera);
    DrawList::SetClip(nullptr);
}

void Record() {
    // Kept across frames so that a frame allocates nothing once the scene has settled.
    static std::vector<Camera*> cameras;
    static std::vector<Entry> entries;
    Camera::CollectCameras(cameras);
    // Black behind whatever the cameras leave uncovered; skipped when the first camera clears
    // the whole view itself (a full-view fill costs as much as a dozen sprites).
    const Vector2 view = Display::ViewSize();
    const Rect first = cameras.empty() ? Rect{} : cameras.front()->pixelRect();
    const bool coveredByFirst = !cameras.empty() &&
                                cameras.front()->clearFlags == CameraClearFlags::SolidColor &&
                                first.x <= 0 && first.y <= 0 && first.x + first.width >= view.x &&
                                first.y + first.height >= view.y;
    if (!coveredByFirst) DrawList::Clear(SdlPixels::kOpaqueBlack);
    for (Camera* camera : cameras) {
        if (!camera->isOverlay()) DrawCamera(*camera, entries);
    }
    UILayer::Draw();
}
}  // namespace

void Renderer::RenderFrame() {
    if (Native() == nullptr) return;
    // The art the frame lacks is rastered together, then the frame is recorded again with it.
    TextureCache::BeginBatch();
    Record();
    if (TextureCache::EndBatch()) {
        DrawList::Reset();
        Record();
    }
}

void Renderer::RenderOverlay() {
    if (Native() == nullptr) return;
    static std::vector<Camera*> cameras;
    static std::vector<Entry> entries;
    Camera::CollectCameras(cameras);
    for (Camera* camera : cameras) {
        if (camera->isOverlay()) DrawCamera(*camera, entries);
    }
}
