#include "effects/strobe_light.h"

#include "platform/game_object.h"
#include "platform/render/light.h"

void StrobeLight::Start() {
    StartRoutine("Flicker");
}

Routine StrobeLight::CreateRoutine(std::string_view name) {
    if (name == "Flicker") return Flicker();
    return {};
}

Routine StrobeLight::Flicker() {
    while (true) {
        if (Light* light = GetComponent<Light>()) light->SetEnabled(false);
        co_await Wait(time);
        if (Light* light = GetComponent<Light>()) light->SetEnabled(true);
        co_await Wait(time);
    }
}
