/*
 * Passes a press on to SoundSource's AudioSource, doing nothing if either is missing.
 */
#include "profile/button_click.h"

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"

void ButtonClick::OnMouseDown() {
    if (!SoundSource) return;
    if (auto* source = SoundSource->GetComponent<AudioSource>()) source->Play();
}
