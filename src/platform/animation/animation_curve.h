#pragma once

#include <cstddef>
#include <vector>

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per unit of time) arriving at and leaving the key; read by Tangents only.
    float inTangent = 0;
    float outTangent = 0;
};

// A value over time through keyframes in time order. Linear joins keys with straight lines;
// Smooth eases through them (cubic, with slopes taken from the neighbours and flat at the
// ends); Tangents is an editor's curve: each segment a cubic Hermite between the leaving slope
// of one key and the arriving slope of the next. Before the first key and after the last the
// curve holds their values.
class AnimationCurve {
  public:
    enum class Interpolation { Linear, Smooth, Tangents };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keyframes,
                   Interpolation interpolation = Interpolation::Linear);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

  private:
    // The slopes a segment leaves its first key with and reaches its second with.
    float SlopeOut(std::size_t index) const;
    float SlopeIn(std::size_t index) const;
    float NeighbourSlope(std::size_t index) const;

    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};
