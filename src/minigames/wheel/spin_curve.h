#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/animation/animation_curve.h"
#include "platform/asset_folder.h"

namespace Rotafex {

// The wheel's easing curve, as a designer keeps it in assets/wheel/spin_curve.json: keys of
// time in [0, 1], value and the two tangents, joined as an editor joins them.
struct SpinCurveError {
    std::string message;
};
std::variant<AnimationCurve, SpinCurveError> ParseSpinCurve(std::string_view jsonText);
std::variant<AnimationCurve, SpinCurveError> LoadSpinCurve(const std::string& path);

inline std::string DefaultSpinCurvePath() {
    return AssetFolder::Of("wheel/spin_curve.json").string();
}

}  // namespace Rotafex
