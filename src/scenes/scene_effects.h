#pragma once

#include <string>

#include "platform/math_types.h"

class GameObject;

// The small flourishes the bonus scenes wear: each removes itself when its moment is over, so a
// scene pays for it only while it shows.
namespace SceneEffects {

// A burst of glints over an area of areaPx view pixels around a world point; the object goes once
// the last glint has faded.
void Sparkles(const std::string& name, Vector3 at, Vector2 areaPx, int count, int order);

// Glints drifting down from a strip widthPx wide for `seconds`; the emitter is removed a little
// after the last of them.
void Shimmer(const std::string& name, Vector3 at, float widthPx, float seconds, int order);

// A screen-space caption that fades in and out over `seconds` and then hides itself (its
// animation's last event).
void Flash(const std::string& name, const std::string& text, Vector2 centre, int fontSize,
           float seconds, int order);

// A jewel star lying on a physics scene, in a colour of the jewel palette picked at random; it
// is collected (removed) when a piece the player moves passes over it.
GameObject& JewelStar(const std::string& name, Vector3 at, float sizePx, int order);

}  // namespace SceneEffects
