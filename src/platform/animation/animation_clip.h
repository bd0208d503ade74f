#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/game_object.h"

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// A named motion: curves over time, each bound to a property of the animated object or of a
// child reached by a path ("Child/Grandchild"). A binding is a setter, so a clip can drive any
// component's field without knowing the component's type.
class AnimationClip {
  public:
    using Setter = std::function<void(GameObject&, float)>;

    struct Binding {
        std::string path;
        Setter setter;
        AnimationCurve curve;
    };

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, WrapMode mode = WrapMode::Once)
        : name(std::move(clipName)), length(clipLength), wrapMode(mode) {}

    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;

    // A call by name (SendMessage to the animated object) when a play reaches a time of the clip.
    struct Event {
        float time;
        std::string functionName;
    };

    // An empty path animates the object itself.
    void SetCurve(std::string path, Setter setter, AnimationCurve curve);
    const std::vector<Binding>& bindings() const { return bindings_; }
    void AddEvent(float time, std::string functionName);
    const std::vector<Event>& events() const { return events_; }

    // Applies every curve at a time within the clip; missing children are skipped.
    void SampleAnimation(GameObject& root, float time) const;
    // Where in the clip a play that has run for elapsed seconds is, by the wrap mode.
    float WrapTime(float elapsed) const;
    // Whether a play that has run for elapsed seconds has ended (only Once ends).
    bool Finished(float elapsed) const { return wrapMode == WrapMode::Once && elapsed >= length; }
    // The events a play passes between two of its moments (after `from`, up to and including
    // `to`), in order: once for a clip that stops or holds, on every round for one that loops.
    std::vector<const Event*> EventsBetween(float from, float to) const;

  private:
    std::vector<Binding> bindings_;
    std::vector<Event> events_;
};

// Setters for the usual properties. ColorAlpha drives the alpha of the color field of the
// object's first component of type T (a sprite renderer, a UI image).
namespace AnimatedProperty {
enum class Axis { X, Y, Z };
AnimationClip::Setter LocalPosition(Axis axis);
AnimationClip::Setter LocalScale(Axis axis);
AnimationClip::Setter LocalEulerAngles(Axis axis);
// All three scale axes at once (pulses and pop-ins).
AnimationClip::Setter UniformScale();
template <class T>
AnimationClip::Setter ColorAlpha();
}  // namespace AnimatedProperty

template <class T>
AnimationClip::Setter AnimatedProperty::ColorAlpha() {
    return [](GameObject& object, float value) {
        if (T* component = object.GetComponent<T>()) component->color.a = value;
    };
}
