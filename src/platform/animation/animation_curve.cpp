/*
 * Turns a set of keyframes into a value at a given time. The constructor sorts the keys, and
 * Evaluate depends on that order to find the segment around the time by binary search. It then
 * joins the segment's two keys by a line or by a cubic, whose end slopes come from the keys' own
 * tangents or from the neighbouring keys.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes, Interpolation interpolation)
    : keys_(std::move(keyframes)), interpolation_(interpolation) {
    // Stable, so keys sharing a time keep the order they were given in. Two keys at time 1 with
    // values 0 and 5 make a step: the curve heads for 0 before time 1 and reads 5 from it on.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}}, Interpolation::Smooth);
}

float AnimationCurve::NeighbourSlope(size_t index) const {
    if (index == 0 || index + 1 >= keys_.size()) return 0;
    const Keyframe& before = keys_[index - 1];
    const Keyframe& after = keys_[index + 1];
    const float span = after.time - before.time;
    // Keys (0, 0) and (2, 4) around this one give a slope of 2. The test avoids dividing by zero
    // when both neighbours share a time.
    return span > 0 ? (after.value - before.value) / span : 0;
}

float AnimationCurve::SlopeOut(size_t index) const {
    return interpolation_ == Interpolation::Tangents ? keys_[index].outTangent
                                                     : NeighbourSlope(index);
}

float AnimationCurve::SlopeIn(size_t index) const {
    return interpolation_ == Interpolation::Tangents ? keys_[index].inTangent
                                                     : NeighbourSlope(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // For a time strictly between the first and last key, next is neither begin nor end, so i and
    // i + 1 are both valid and span is above zero.
    const size_t i = static_cast<size_t>(next - keys_.begin()) - 1;
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float span = b.time - a.time;
    const float u = (time - a.time) / span;
    if (interpolation_ == Interpolation::Linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite between the two keys.
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Slopes are per unit of time while u runs from 0 to 1, hence the factor span. Smooth keys (0,
    // 0) and (2, 10) at time 0.5 give u = 0.25 and a value of 1.5625, where Linear gives 2.5.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * SlopeOut(i) +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * SlopeIn(i + 1);
}
