#include "app/main_loop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/settings.h"
#include "options/player_settings.h"
#include "platform/application.h"
#include "platform/asset_folder.h"
#include "platform/audio/audio.h"
#include "platform/build_settings.h"
#include "platform/data_folder.h"
#include "platform/debug.h"
#include "platform/engine_loop.h"
#include "platform/gamepads.h"
#include "platform/gui/gui_pass.h"
#include "platform/input.h"
#include "platform/input_player.h"
#include "platform/network.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/preference_store.h"
#include "platform/random.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui/pad_focus.h"
#include "platform/wall_clock.h"
#include "platform/web_request.h"
#include "platform/world.h"
#include "profile/profile_keys.h"
#include "profile/scene_names.h"
#include "slots/machine_config.h"
#include "statistics/statistics_store.h"

namespace {
// How often a paused game looks at its window.
constexpr std::chrono::milliseconds kBackgroundPoll{50};
constexpr double kHeadlessStep = 1.0 / 60.0;

uint64_t SeedFor(const Options& options) {
    if (options.seed) return *options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A headless run without a limit would never end.
constexpr double kDefaultHeadlessSeconds = 10.0;

// A run's length, its input script and its screenshots keep the player's time, whatever the
// game clock's speed.
bool RunIsOver(const Options& options) {
    if (Application::quitRequested()) return true;
    if (options.frames) return Time::frameCount() >= *options.frames;
    if (options.seconds) return Time::unscaledTime() >= *options.seconds - 1e-9;
    if (options.headless) return Time::unscaledTime() >= kDefaultHeadlessSeconds - 1e-9;
    return false;
}

// A window holds near 60 frames per second without spinning a core (vsync may be missing):
// it sleeps until the next frame is due, and input wakes it sooner, though never within half
// a frame of the last one.
void WaitForNextFrame(std::chrono::steady_clock::time_point frameStart) {
    using namespace std::chrono_literals;
    std::this_thread::sleep_until(frameStart + 8ms);
    const auto left = frameStart + 16666us - std::chrono::steady_clock::now();
    Display::WaitForEvent(
        static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
}

// Screenshots asked for at a time are taken on the first frame that reaches it.
class ScreenshotPlan {
  public:
    explicit ScreenshotPlan(const Options& options) : timed_(options.screenshotsAt) {
        std::stable_sort(timed_.begin(), timed_.end(),
                         [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    }
    // A screenshot that cannot be written fails the run (the display logs why): a check that
    // reads it would otherwise go on with an old file or none.
    void AfterFrame() {
        while (next_ < timed_.size() && Time::unscaledTime() >= timed_[next_].seconds - 1e-9) {
            if (!Display::SaveScreenshot(timed_[next_++].file.string())) Application::Quit(2);
        }
    }

  private:
    std::vector<TimedScreenshot> timed_;
    size_t next_ = 0;
};
// A copy of the game that does not own the data folder plays on from what the folder holds and
// keeps its changes in memory.
std::unique_ptr<PreferenceStore> OpenPreferences(const std::filesystem::path& dataDir, bool owner) {
    const auto file = dataDir / kPreferenceFileName;
    return owner ? PreferenceStore::Open(file) : PreferenceStore::OpenCopy(file);
}
std::unique_ptr<StatisticsStore> OpenStatistics(const std::filesystem::path& dataDir, bool owner) {
    return StatisticsStore::Open(owner ? dataDir / kStatisticsFileName : std::filesystem::path{},
                                 SceneNames::kBrasswick);
}

// The next run opens the window where this one leaves it.
void KeepWindowPlace() {
    PlayerSettingsValues values = PlayerSettings::Get();
    if (const auto place = Display::windowPlace()) values.window = place;
    values.fullScreen = Display::isFullScreen();
    PlayerSettings::Set(values);
}

// The game's part of each engine frame.
void SetFrameSteps(bool drawScene, InputPlayer* player, ScreenshotPlan& screenshots) {
    auto& hooks = EngineLoop::hooks();
    hooks.input = [player] {
        Gamepads::Update();
        if (!Display::PumpEvents()) Application::Quit();
        if (player) player->Feed(Time::unscaledTime());
        PadFocus::Update();
        PointerDispatch::Update();
        if (Input::GetKeyDown(KeyCode::F11)) {
            PlayerSettingsValues values = PlayerSettings::Get();
            values.fullScreen = !values.fullScreen;
            PlayerSettings::Set(values);
        }
    };
    if (drawScene) {
        hooks.render = [] { Renderer::RenderFrame(); };
        hooks.overlay = [] { Renderer::RenderOverlay(); };
    }
    hooks.gui = [] {
        GuiPass::BeginFrame();
        World::Get().RunGUI();
        PadFocus::Draw();
        GuiPass::EndFrame();
    };
    hooks.afterFrame = [&screenshots] {
        Display::Present();
        screenshots.AfterFrame();
    };
}
}  // namespace

int MainLoop::Run(const Options& options, const std::string& firstScene) {
    // Over a remote shell a window would open nowhere and the game play on unseen.
    if (!options.headless && !Display::ScreenFound()) {
        std::cerr << "corvantis: no display found; to play without one, run with --headless\n";
        return 2;
    }
    // Checked before anything starts: a run cut short later would leave its workers running.
    const std::string scene = options.scene.empty() ? firstScene : options.scene;
    if (!SceneManager::HasScene(scene)) {
        std::cerr << "corvantis: no scene named " << scene << '\n';
        return 2;
    }
    Application::BeginRun(options.headless);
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
                                               ScreenPointOfObject);
    }
    // Without --settings, a settings.json in the data folder is read when there is one.
    if (options.settings.empty()) {
        Settings::Load(options.dataDir / "settings.json", false);
    } else if (!Settings::Load(options.settings)) {
        std::cerr << "corvantis: cannot use the settings file " << options.settings << '\n';
        return 2;
    }
    auto assets =
        AssetFolder::Locate(options.assets, AssetFolder::RunningProgram(), slots::kMachineAsset);
    if (auto* error = std::get_if<AssetFolder::LocateError>(&assets)) {
        const std::string message = error->message + "; give the asset folder with --assets DIR";
        std::cerr << "corvantis: " << message << '\n';
        if (!options.headless) Display::ShowStartError("Corvantis cannot start", message);
        return 2;
    }
    AssetFolder::Set(std::get<std::filesystem::path>(assets));
    Network::ForceOffline(options.offline || BuildSettings::Get().offline);
    WebRequest::SetLimits(BuildSettings::Get().web);
    DataFolder::Set(options.dataDir);
    // One copy of the game at a time writes the folder; a second plays on from what it holds.
    const bool ownsData = DataFolder::Claim();
    WallClock::SetOffset(options.clockOffset);
    Random::InitState(SeedFor(options));
    PlayerSettings::Load(options.dataDir / PlayerSettings::kFileName, ownsData);
    if (!Display::Open({options.headless, Display::kViewWidth, Display::kViewHeight, "Corvantis",
                        PlayerSettings::Get().window, PlayerSettings::Get().fullScreen,
                        "art/corvantis.svg"})) {
        std::cerr << "corvantis: cannot open the game display (try --headless)\n";
        return 1;
    }
    auto store = OpenPreferences(options.dataDir, ownsData);
    PlayerPrefs::Use(store.get());
    auto statistics = OpenStatistics(options.dataDir, ownsData);
    Statistics::Use(statistics.get());
    Statistics::Settle(PlayerPrefs::HasKey(ProfileKeys::kUnfinishedSpinBet));
    ScreenshotPlan screenshots(options);
    Audio::Init(options.headless);
    GuiPass::Init(Renderer::Native());

    // Pads play in a window; a headless run plays its script alone.
    if (!options.headless) Gamepads::Start();
    SetFrameSteps(options.drawScene, player.get(), screenshots);

    SceneManager::LoadImmediately(scene);
    auto last = std::chrono::steady_clock::now();
    while (true) {
        if (Application::isPaused()) {
            // In the background only the window and the pads are listened to; the clock does not
            // move.
            Gamepads::Update();
            if (!Display::PumpEvents()) Application::Quit();
            if (Application::quitRequested()) break;
            std::this_thread::sleep_for(kBackgroundPoll);
            last = std::chrono::steady_clock::now();
            continue;
        }
        double step = kHeadlessStep;
        if (!options.headless) {
            // Real frame time, capped so a stall does not jump the reels.
            const auto now = std::chrono::steady_clock::now();
            step = std::min(0.1, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        EngineLoop::Frame(step);
        if (RunIsOver(options)) break;
        if (!options.headless) WaitForNextFrame(last);
    }
    if (!options.screenshot.empty() && !Display::SaveScreenshot(options.screenshot.string())) {
        Application::Quit(2);
    }
    Application::NotifyEnd();
    KeepWindowPlace();
    EngineLoop::Shutdown();
    PlayerPrefs::Save();
    PlayerPrefs::Use(nullptr);
    Statistics::Use(nullptr);
    GuiPass::Shutdown();
    Audio::Shutdown();
    Display::Close();
    Gamepads::Stop();
    Debug::CloseLogFile();
    return Application::exitStatus();
}
