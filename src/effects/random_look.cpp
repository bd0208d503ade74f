#include "effects/random_look.h"

#include <memory>

#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/mesh_renderer.h"

namespace {
template <class T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<size_t>(Random::Looks().Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void RandomLook::Start() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr || renderer->sharedMaterials.empty()) return;
    std::shared_ptr<Material>& slot = renderer->sharedMaterials.front();
    auto material = std::make_shared<Material>(slot ? *slot : Material{});
    if (randommaterial && !materials.empty()) *material = Pick(materials);
    if (randomtexture && !textures.empty()) material->mainTexture = Pick(textures);
    if (randomcolor) {
        if (!colors.empty()) {
            material->color = Pick(colors);
        } else {
            RandomGenerator& random = Random::Looks();
            material->color = {random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f),
                               random.Range(0.0f, 1.0f), 1};
        }
    }
    slot = std::move(material);
}
