#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/game_run.h"
#include "app/main_loop.h"
#include "app/settings.h"
#include "options/player_settings.h"
#include "platform/debug.h"
#include "platform/engine_loop.h"
#include "platform/network.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/preference_store.h"
#include "platform/scene_manager.h"
#include "platform/wall_clock.h"
#include "scenes/scene_registry.h"

// The game played headless in this process by the program's own main loop, as
// `corvantis --headless` plays it (the registered scenes, the input player, the GUI pass, the
// store, the statistics and the player's settings in the data folder, the log in a file), without
// drawing the scene. What needs a process of its own (a kill, a second copy, the command line,
// pixels) runs the binary (game_run.h).
class InProcessGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("in_process_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Reset();
    }
    void TearDown() override { Reset(); }

    // One headless launch of `scene` on the data folder `data` under dir, for `seconds` of the
    // player's time; the script's lines are the input player's. Returns the exit status; the log
    // is LogOf(data).
    int Play(const std::string& data, const std::string& scene, double seconds,
             const std::string& script, uint64_t seed = 3) {
        Options options;
        options.headless = true;
        options.scene = scene;
        options.seconds = seconds;
        options.seed = seed;
        options.drawScene = false;
        options.dataDir = dir / data;
        options.log = LogOf(data);
        options.input = dir / (data + "-script.txt");
        std::ofstream(options.input) << script;
        RegisterScenes();
        const int status = MainLoop::Run(options, kFirstScene);
        Reset();
        return status;
    }
    std::filesystem::path LogOf(const std::string& data) const { return dir / (data + ".log"); }

    // A value written into the data folder's store before a launch, as `corvantis prefs set` does.
    void StoreInt(const std::string& data, const std::string& key, int value) {
        auto store = PreferenceStore::Open(dir / data / kPreferenceFileName);
        ASSERT_TRUE(store->SetInt(key, value));
        store->Save();
    }
    // What the data folder's store holds under the key, as `corvantis prefs` prints it; a
    // failure when it holds nothing there.
    std::string Stored(const std::string& data, const std::string& key) const {
        std::string problem;
        const auto store = PreferenceStore::OpenAsIs(dir / data / kPreferenceFileName,
                                                     PreferenceStore::Access::Read, problem);
        if (!store) {
            ADD_FAILURE() << problem;
            return {};
        }
        std::ostringstream printed;
        PrintPrefs(*store, printed);
        const auto values = PrefsText(printed.str());
        const auto value = values.find(key);
        if (value == values.end()) {
            ADD_FAILURE() << data << " stores no " << key;
            return {};
        }
        return value->second;
    }

    std::filesystem::path dir;

  private:
    // A launch leaves the process as a new one would start: scenes, settings and the clock's
    // offset at their defaults.
    static void Reset() {
        EngineLoop::Shutdown();
        SceneManager::ClearRegistry();
        PointerDispatch::Reset();
        PlayerSettings::Reset();
        Settings::Load({}, false);
        Network::ForceOffline(false);
        WallClock::SetOffset(0);
        Debug::SetQuiet(true);
    }
};
