/*
 * Applies curves to a tree of objects and finds the events that a stretch of play has passed.
 * SetCurve ties a curve to an object path and a setter, and AnimatedProperty supplies setters for
 * position, scale and rotation. WrapTime folds elapsed time into the clip for sampling, while
 * EventsBetween takes it unfolded so that repeats can be counted.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace {
// Walks direct children by name, one path segment at a time.
GameObject* Resolve(GameObject& root, std::string_view path) {
    // An empty path gives the root itself; "arm/hand" goes to the child arm, then to its child
    // hand. A name that is not found gives null, and the first of equally named siblings wins.
    Transform* at = &root.transform();
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* child : at->children()) {
            if (child->gameObject().name == segment) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at != nullptr ? &at->gameObject() : nullptr;
}

// Returns a reference so that the setters can assign to the component in place.
float& AxisOf(Vector3& v, AnimatedProperty::Axis axis) {
    switch (axis) {
        case AnimatedProperty::Axis::X:
            return v.x;
        case AnimatedProperty::Axis::Y:
            return v.y;
        case AnimatedProperty::Axis::Z:
            break;
    }
    return v.z;
}
}  // namespace

void AnimationClip::SetCurve(std::string path, Setter setter, AnimationCurve curve) {
    bindings_.push_back({std::move(path), std::move(setter), std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    events_.push_back({time, std::move(functionName)});
    // A stable sort keeps events of the same time in the order they were added.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
}

// The pointers lead into events_, so they hold only until the next AddEvent.
std::vector<const AnimationClip::Event*> AnimationClip::EventsBetween(float from, float to) const {
    std::vector<std::pair<float, const Event*>> passed;
    const bool repeats =
        (wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong) && length > 0;
    // A ping-pong play passes an event going out and again coming back.
    const float round = wrapMode == WrapMode::PingPong ? 2 * length : length;
    // Only the rounds the stretch touches are walked. For a loop of length 2, going from 3.9 to
    // 4.6 covers rounds 1 and 2; an event at 0.5 falls at 2.5 and 4.5, and only 4.5 is passed. The
    // max keeps a start of -1 in round 0.
    const float first = repeats ? std::floor(std::max(from, 0.0f) / round) : 0;
    const float last = repeats ? std::floor(std::max(to, 0.0f) / round) : 0;
    const auto pass = [&](float moment, const Event& event) {
        // Open at the start and closed at the end, so a moment on the border of two frames counts
        // once, and a start of -1 lets in an event at 0.
        if (moment > from && moment <= to) passed.emplace_back(moment, &event);
    };
    for (float k = first; k <= last; ++k) {
        for (const Event& event : events_) {
            pass(k * round + event.time, event);
            // With length 2, an event at 0.5 is passed at 0.5 and 3.5. One at the length itself is
            // the turning point, where both moments are the same.
            if (wrapMode == WrapMode::PingPong && event.time < length)
                pass(k * round + 2 * length - event.time, event);
        }
    }
    // The walk goes event by event: for length 2, events at 0.5 and 1 come out as 0.5, 3.5, 1, 3
    // and need sorting into play order.
    std::stable_sort(passed.begin(), passed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Event*> events;
    events.reserve(passed.size());
    for (const auto& [moment, event] : passed) events.push_back(event);
    return events;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const Binding& binding : bindings_) {
        // Looked up at each sample, so renamed or added children are noticed; a path that leads
        // nowhere is skipped.
        if (GameObject* target = Resolve(root, binding.path)) {
            binding.setter(*target, binding.curve.Evaluate(time));
        }
    }
}

float AnimationClip::WrapTime(float elapsed) const {
    // Also keeps fmod below from dividing by zero.
    if (length <= 0) return 0;
    switch (wrapMode) {
        case WrapMode::Loop:
            return std::fmod(elapsed, length);
        case WrapMode::PingPong: {
            // With length 2, an elapsed 3 is on the way back and gives 4 - 3 = 1.
            const float phase = std::fmod(elapsed, 2 * length);
            return phase <= length ? phase : 2 * length - phase;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::min(elapsed, length);
}

AnimationClip::Setter AnimatedProperty::LocalPosition(Axis axis) {
    // The axis is captured by value because the setter outlives this call. Writing one component
    // leaves the other two to their own curves.
    return [axis](GameObject& o, float v) { AxisOf(o.transform().localPosition, axis) = v; };
}
AnimationClip::Setter AnimatedProperty::LocalScale(Axis axis) {
    return [axis](GameObject& o, float v) { AxisOf(o.transform().localScale, axis) = v; };
}
AnimationClip::Setter AnimatedProperty::LocalEulerAngles(Axis axis) {
    return [axis](GameObject& o, float v) { AxisOf(o.transform().localEulerAngles, axis) = v; };
}
AnimationClip::Setter AnimatedProperty::UniformScale() {
    return [](GameObject& o, float v) { o.transform().localScale = {v, v, v}; };
}
