/*
 * Checks that player settings take effect at once, survive a restart through their file and fall
 * back to defaults where the file cannot be used. Load() reads the file, Set() applies values to
 * Audio and Motion and writes them, and Reset() followed by Load() plays the part of a new run.
 * These settings and the build settings are shared by the whole process, so TearDown() resets
 * both. Each test works in its own fresh directory.
 */
#include "options/player_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/settings.h"
#include "cards/log_capture.h"
#include "platform/audio/audio.h"
#include "platform/build_settings.h"
#include "platform/render/motion.h"

namespace {
namespace fs = std::filesystem;

class PlayerSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        // The process id keeps test processes that run side by side out of each other's files.
        dir_ = fs::path(::testing::TempDir()) / ("player_settings_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        PlayerSettings::Reset();
        BuildSettings::Set({});
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / PlayerSettings::kFileName; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // Load() that follows. Earlier content is replaced.
    void Write(const std::string& text) const { std::ofstream(File()) << text; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(PlayerSettingsTest, ChangesApplyAtOnceAndSurviveARestart) {
    PlayerSettings::Load(File());
    EXPECT_EQ(PlayerSettings::Get(), PlayerSettingsValues{});
    // Loading without a file gives the defaults and does not create one.
    EXPECT_FALSE(fs::exists(File()));

    const PlayerSettingsValues chosen{
        40, 0, true, true, true, false, WindowPlace{120, 80, 450, 768}};
    PlayerSettings::Set(chosen);
    // Volumes are kept as percentages and reach the mixer as fractions: 40 becomes 0.4.
    EXPECT_EQ(Audio::mix(), (Audio::Mix{0.4f, 0, true}));
    EXPECT_TRUE(Motion::reduced());

    // The next run of the game.
    PlayerSettings::Reset();
    // Reset() also clears the applied state, so the values seen after Load() must come from the
    // file.
    EXPECT_FALSE(Motion::reduced());
    PlayerSettings::Load(File());
    EXPECT_EQ(PlayerSettings::Get(), chosen);
    EXPECT_EQ(Audio::mix(), (Audio::Mix{0.4f, 0, true}));
    EXPECT_TRUE(Motion::reduced());
}

TEST_F(PlayerSettingsTest, ADamagedFileGivesTheDefaultsWithOneLogLineAndLeavesTheBuildSettings) {
    const std::string build = R"({"siteHost": "https://site.test", "offline": true})";
    std::ofstream(dir_ / "settings.json") << build;
    ASSERT_TRUE(Settings::Load(dir_ / "settings.json"));
    // In turn: JSON cut off inside a value, an empty file, valid JSON that is not an object, and
    // bytes that are not text.
    for (const char* damaged :
         {"{\"effectsVolume\": 40, \"mute\": tr", "", "[1, 2]", "\x89PNG\r\n\x1a\n"}) {
        SCOPED_TRACE(damaged);
        Write(damaged);
        // A new capture for each pass, so the count of one line belongs to this load alone.
        LogCapture log;
        PlayerSettings::Load(File());
        EXPECT_EQ(PlayerSettings::Get(), PlayerSettingsValues{});
        EXPECT_EQ(Audio::mix(), Audio::Mix{});
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(File().string()), std::string::npos) << log.lines()[0];
    }
    // The last damaged file is still on disk here, and Set() has to replace it with one that loads
    // again.
    PlayerSettingsValues louder;
    louder.musicVolume = 30;
    PlayerSettings::Set(louder);
    PlayerSettings::Reset();
    PlayerSettings::Load(File());
    EXPECT_EQ(PlayerSettings::Get().musicVolume, 30);
    EXPECT_EQ(Read(dir_ / "settings.json"), build);
    EXPECT_EQ(BuildSettings::Get().siteHost, "https://site.test");
    EXPECT_TRUE(BuildSettings::Get().offline);
}

TEST_F(PlayerSettingsTest, EachBadValueKeepsItsDefaultAndTheOthersHold) {
    // 140 is dropped for the default, not cut to the limit. The width is the largest unsigned
    // 64-bit number, and this one bad member discards the whole window although its other members
    // are usable.
    Write(R"({"effectsVolume": 140, "musicVolume": 25, "mute": "yes", "quickSpin": true,
              "window": {"x": 10, "y": 10, "width": 18446744073709551615, "height": 700}})");
    LogCapture log;
    PlayerSettings::Load(File());
    PlayerSettingsValues expected;
    expected.musicVolume = 25;
    expected.quickSpin = true;
    EXPECT_EQ(PlayerSettings::Get(), expected);
    // All the rejected names share a single log line.
    ASSERT_EQ(log.lines().size(), 1u);
    for (const char* named : {"effectsVolume", "mute", "window"}) {
        EXPECT_NE(log.lines()[0].find(named), std::string::npos) << log.lines()[0];
    }
}
}  // namespace
