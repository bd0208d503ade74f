#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/animation/animation_curve.h"

namespace Rotafex {

// The wheel's easing curve, as a designer keeps it in assets/wheel/spin_curve.json: keys of
// time in [0, 1], value and the two tangents, joined as an editor joins them.
struct SpinCurveError {
    std::string message;
};
std::variant<AnimationCurve, SpinCurveError> ParseSpinCurve(std::string_view jsonText);
std::variant<AnimationCurve, SpinCurveError> LoadSpinCurve(const std::string& path);

inline const char* DefaultSpinCurvePath() {
    return CORVANTIS_ASSET_DIR "/wheel/spin_curve.json";
}

}  // namespace Rotafex
