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
    light_intensity = Gui::HorizontalSlider({50, 25, 100, 30}, light_intensity, 0, 1);
    light_color = Gui::HorizontalSlider({50, 75, 100, 30}, light_color, 0, 5);
    const Light* light = GetComponent<Light>();
    if (light != nullptr && light->type == LightType::Spot) {
        light_spotangle = Gui::HorizontalSlider({50, 125, 100, 30}, light_spotangle, 20, 50);
    }
}
