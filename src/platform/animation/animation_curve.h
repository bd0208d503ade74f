#pragma once

#include <cstddef>
#include <vector>

struct Keyframe {
    float time = 0;
    float value = 0;
};

// A value over time through keyframes in time order. Linear joins keys with straight lines;
// Smooth eases through them (cubic, with slopes taken from the neighbours and flat at the
// ends). Before the first key and after the last the curve holds their values.
class AnimationCurve {
  public:
    enum class Interpolation { Linear, Smooth };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keyframes,
                   Interpolation interpolation = Interpolation::Linear);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

  private:
    float Slope(std::size_t index) const;

    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};
