#pragma once

#include "platform/component.h"

// Marks an object the player moves (a runner, a piece thrown across the board) among the bodies
// of a scene, so that triggers can tell it from scenery and loose things: a pickup goes only to
// a collider whose object carries one.
class CharacterController : public Component {};
