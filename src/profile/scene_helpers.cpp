#include "profile/scene_helpers.h"

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"

void ButtonClick::OnMouseDown() {
    if (!SoundSource) return;
    if (auto* source = SoundSource->GetComponent<AudioSource>()) source->Play();
}

void camera::Start() {
    if (Camera* main = Camera::main()) main->aspect = 0.625f;
}
