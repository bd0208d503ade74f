#include "minigames/memory/memory_card.h"

#include "minigames/memory/logic.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/mesh_renderer.h"

void MemoryCard::Start() {
    GameObject* camera = GameObject::Find("Main Camera");
    logic = camera != nullptr ? camera->GetComponent<Logic>() : nullptr;
    Cameraa = camera;
    if (Camera* view = camera != nullptr ? camera->GetComponent<Camera>() : nullptr)
        view->aspect = Display::kViewAspect;
}

void MemoryCard::SetMemorycard(const Sprite* t, int number, int value) {
    if (auto* renderer = GetComponent<MeshRenderer>();
        renderer != nullptr && renderer->sharedMaterials.size() > kFaceMaterial)
        renderer->sharedMaterials[kFaceMaterial]->mainTexture = t;
    cardnumber = number;
    cardValue = value;
}

void MemoryCard::Show() {
    if (selected) return;
    selected = true;
    Play(kFlipShow);
    if (auto* source = GetComponent<AudioSource>()) source->Play();
    if (logic) logic->CheckCards(*this);
}

void MemoryCard::Hide() {
    Play(kFlipHide);
    selected = false;
}

void MemoryCard::RemoveCard() {
    Play(kFlipHide);
    StartRoutine(kRemove);
}

Routine MemoryCard::Remove() {
    co_await Wait(0.5);
    Destroy(&gameObject());
}

Routine MemoryCard::CreateRoutine(std::string_view name) {
    if (name == kRemove) return Remove();
    return {};
}

void MemoryCard::Play(const char* clip) {
    if (auto* animation = GetComponent<Animation>()) animation->Play(clip);
}
