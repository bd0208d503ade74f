/*
 * Builds a stage for trying out lights: a spotlight driven by LightControl, a blinking bulb, and
 * captions over the loading backdrop. The play button leaves for the loading scene.
 */
#include "scenes/light_stage_scene.h"

#include "effects/light_control.h"
#include "effects/strobe_light.h"
#include "platform/game_object.h"
#include "platform/render/light.h"
#include "platform/scene_manager.h"
#include "profile/scene_names.h"
#include "scenes/scene_lights.h"
#include "scenes/scene_parts.h"

void BuildLightStageScene() {
    using namespace SceneParts;
    MainCamera(Color::FromHex("#1a0a12"));
    Picture("Background", "art/ui/loading_background.svg", kMainView.Point(300, 512), 0);
    Picture("Logo", "art/ui/logo.svg", kMainView.Point(300, 330), 1);

    Light& spot = SceneLights::Spotlight("Spotlight", kMainView.Point(300, 90),
                                         kMainView.Point(300, 400), 640, 30, Color::white(), 1, 2);
    auto& control = spot.gameObject().AddComponent<LightControl>();
    // Starting values for the control, set apart from the colour and intensity given to Spotlight
    // above.
    control.light_intensity = 0.6f;
    control.light_color = 1;
    SceneLights::Glow("Bulb", kMainView.Point(300, 170, -0.1f), 40, SceneLights::kBulbColor, 0.9f,
                      0)
        .gameObject()
        .AddComponent<StrobeLight>();

    // Beside the sliders LightControl draws at (50, 25), (50, 75) and (50, 125).
    const Color label = Color::FromHex("#f4d27a");
    // Positions are centres, so a 140 px wide label at x 230 spans 160 to 300. Each one sits 15 px
    // below its slider's y: 25 gives 40, 75 gives 90 and 125 gives 140.
    Text("IntensityLabel", "INTENSITY", {230, 40}, {140, 30}, 18, label, 0);
    Text("ColourLabel", "COLOUR", {230, 90}, {140, 30}, 18, label, 0);
    Text("ConeLabel", "CONE", {230, 140}, {140, 30}, 18, label, 0);
    Caption("Title", "LIGHT STAGE", 300, 700, 34, label);
    Button("Play", "art/panels/button_green.svg", "PLAY", {300, 800}, {220, 64}, 1, nullptr,
           [] { SceneManager::LoadScene(SceneNames::kLoading); });
}
