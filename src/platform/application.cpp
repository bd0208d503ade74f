#include "platform/application.h"

#include <chrono>
#include <iostream>
#include <memory>

#include "platform/debug.h"
#include "platform/engine_loop.h"
#include "platform/input_player.h"
#include "platform/preference_store.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/wall_clock.h"

namespace {
constexpr double kHeadlessStep = 1.0 / 60.0;

struct RunState {
    bool quitRequested = false;
    bool headless = true;
};

RunState& State() {
    static RunState state;
    return state;
}

uint64_t SeedFor(const Options& options) {
    if (options.seed) return *options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool RunIsOver(const Options& options) {
    if (State().quitRequested) return true;
    if (options.frames) return Time::frameCount() >= *options.frames;
    if (options.seconds) return Time::time() >= *options.seconds - 1e-9;
    return false;
}
}  // namespace

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::isHeadless() {
    return State().headless;
}

int Application::Run(const Options& options, const std::string& firstScene) {
    State() = RunState{};
    State().headless = options.headless;
    if (!options.log.empty() && !Debug::OpenLogFile(options.log.string())) {
        std::cerr << "corvantis: cannot write the log file " << options.log << '\n';
        return 2;
    }
    std::unique_ptr<InputPlayer> player;
    if (!options.input.empty()) {
        auto script = LoadInputScript(options.input);
        if (auto* error = std::get_if<InputScriptError>(&script)) {
            std::cerr << "corvantis: " << error->message << '\n';
            return 2;
        }
        player = std::make_unique<InputPlayer>(std::get<std::vector<InputEvent>>(script),
                                               InputPlayer::Locator{});
    }
    WallClock::SetOffset(options.clockOffset);
    Random::InitState(SeedFor(options));
    auto store = PreferenceStore::Open(options.dataDir / kPreferenceFileName);
    PlayerPrefs::Use(store.get());

    auto& hooks = EngineLoop::hooks();
    hooks.input = [&player] {
        if (player) player->Feed(Time::time());
    };

    const std::string scene = options.scene.empty() ? firstScene : options.scene;
    if (!SceneManager::LoadImmediately(scene)) {
        std::cerr << "corvantis: no scene named " << scene << '\n';
        PlayerPrefs::Use(nullptr);
        return 2;
    }
    while (true) {
        EngineLoop::Frame(kHeadlessStep);
        if (RunIsOver(options)) break;
    }
    EngineLoop::NotifyQuit();
    EngineLoop::Shutdown();
    PlayerPrefs::Save();
    PlayerPrefs::Use(nullptr);
    Debug::CloseLogFile();
    return 0;
}
