#include "effects/strobe_light.h"

#include "platform/game_object.h"
#include "platform/render/light.h"
#include "platform/render/motion.h"

void StrobeLight::Start() {
    StartRoutine("Flicker");
}

Routine StrobeLight::CreateRoutine(std::string_view name) {
    if (name == "Flicker") return Flicker();
    return {};
}

Routine StrobeLight::Flicker() {
    while (true) {
        // Reduced motion keeps the light on: the phases go on unseen.
        if (Light* light = GetComponent<Light>()) light->SetEnabled(Motion::reduced());
        co_await Wait(time);
        if (Light* light = GetComponent<Light>()) light->SetEnabled(true);
        co_await Wait(time);
    }
}
