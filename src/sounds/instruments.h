#pragma once

#include "platform/audio/synth.h"

// The game's voices, built from the synth toolkit and shared by its sound designs.
namespace Instruments {
float NoteHz(int midiNote);

// A struck metal bar: inharmonic partials, the high ones dying first.
Synth::Buffer Bell(float hz, float seconds);
// Two detuned saws through a double low-pass, with a late vibrato: a brass-section note.
Synth::Buffer Brass(float hz, float seconds);
// A plucked, quickly fading triangle (bass and chord stabs of the music).
Synth::Buffer Pluck(float hz, float seconds);
// A mechanical tick: a noise burst with a short resonant ping at hz.
Synth::Buffer Click(float hz, float seconds);
// A thud whose pitch falls from hz to half of it.
Synth::Buffer Thump(float hz, float seconds);
}  // namespace Instruments
