#include "effects/light_control.h"

#include "platform/game_object.h"
#include "platform/gui/gui.h"
#include "platform/render/light.h"

Color LightControl::ColorPick(float c) {
    if (c <= 1) return {1, c, 0};
    if (c <= 2) return {2 - c, 1, 0};
    if (c <= 3) return {0, 1, c - 2};
    if (c <= 4) return {0, 4 - c, 1};
    return {c - 4, 0, 1};
}

void LightControl::Update() {
    Light* light = GetComponent<Light>();
    if (light == nullptr) return;
    light->color = ColorPick(light_color);
    light->intensity = light_intensity;
    if (light->type == LightType::Spot) light->spotAngle = light_spotangle;
}

void LightControl::OnGUI() {
    constexpr Rect kIntensitySlider{50, 25, 100, 30};
    constexpr Rect kColourSlider{50, 75, 100, 30};
    constexpr Rect kSpotSlider{50, 125, 100, 30};
    constexpr float kLastColour = 5;
    constexpr float kNarrowestSpot = 20;
    constexpr float kWidestSpot = 50;
    light_intensity = Gui::HorizontalSlider(kIntensitySlider, light_intensity, 0, 1);
    light_color = Gui::HorizontalSlider(kColourSlider, light_color, 0, kLastColour);
    const Light* light = GetComponent<Light>();
    if (light != nullptr && light->type == LightType::Spot) {
        light_spotangle =
            Gui::HorizontalSlider(kSpotSlider, light_spotangle, kNarrowestSpot, kWidestSpot);
    }
}
