#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <variant>

#include "platform/debug.h"
#include "platform/input_player.h"
#include "platform/input_script.h"
#include "platform/physics/pointer_dispatch.h"
#include "slots/vegas_slots_fixture.h"

namespace {

// What the end-of-spin log lines add up to.
struct Audit {
    int spins = 0;
    float bets = 0;
    float wins = 0;
};

Audit AuditLog(std::istream& log) {
    static const std::regex kLine(R"(Spin ended, total bet (\S+) total win (\S+))");
    Audit audit;
    std::string line;
    std::smatch match;
    while (std::getline(log, line)) {
        if (!std::regex_search(line, match, kLine)) continue;
        ++audit.spins;
        audit.bets += std::stof(match[1]);
        audit.wins += std::stof(match[2]);
    }
    return audit;
}

std::string ScriptPath(const char* name) {
    return std::string(CORVANTIS_TEST_DATA) + "/scripts/" + name;
}

// The hundred-spin script played in-process: the input player, the pointer dispatch and the
// real scene, with no drawing.
class VegasSlotsSessionTest : public VegasSlotsTest {
  protected:
    void Play(const char* scriptName, double seconds) {
        auto script = LoadInputScript(ScriptPath(scriptName));
        ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(script));
        player_ = std::make_unique<InputPlayer>(std::get<std::vector<InputEvent>>(script),
                                                ScreenPointOfObject);
        EngineLoop::hooks().input = [this] {
            player_->Feed(Time::time());
            PointerDispatch::Update();
        };
        log_ = std::filesystem::temp_directory_path() /
               ("corvantis_session_" + std::to_string(getpid()) + ".log");
        ASSERT_TRUE(Debug::OpenLogFile(log_.string()));
        while (Time::time() < seconds) Frames(1);
        EngineLoop::NotifyQuit();
        Debug::CloseLogFile();
    }

    void TearDown() override {
        std::filesystem::remove(log_);
        VegasSlotsTest::TearDown();
    }

    std::filesystem::path log_;

  private:
    std::unique_ptr<InputPlayer> player_;
};

TEST_F(VegasSlotsSessionTest, AHundredSpinsLeaveTheBalanceAndExperienceTheLogAccountsFor) {
    Play("hundred_spins.txt", 252);
    std::ifstream log(log_);
    const Audit audit = AuditLog(log);
    EXPECT_EQ(audit.spins, 100);
    EXPECT_EQ(PlayerPrefs::GetFloat("Coins"), 500 - audit.bets + audit.wins);
    EXPECT_EQ(PlayerPrefs::GetFloat("Experience"), audit.bets);
}

// The same through the real program: a short session, then the store as the program prints it.
TEST(VegasSlotsBinaryTest, AScriptedHeadlessSessionEndsWithTheAuditedBalance) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("corvantis_binary_session_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string run = std::string(CORVANTIS_BINARY) +
                            " --headless --seed 11 --scene Brasswick --data-dir " + dir.string() +
                            " --input " + ScriptPath("five_spins.txt") + " --seconds 14 --log " +
                            (dir / "run.log").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::ifstream log(dir / "run.log");
    const Audit audit = AuditLog(log);
    EXPECT_EQ(audit.spins, 5);

    const std::string prefs = std::string(CORVANTIS_BINARY) + " prefs --data-dir " + dir.string() +
                              " > " + (dir / "prefs.txt").string();
    ASSERT_EQ(std::system(prefs.c_str()), 0);
    std::ifstream printed(dir / "prefs.txt");
    std::map<std::string, std::string> values;
    std::string key;
    std::string type;
    std::string value;
    while (printed >> key >> type >> value) values[key] = value;
    EXPECT_EQ(std::stof(values["Coins"]), 500 - audit.bets + audit.wins);
    EXPECT_EQ(std::stof(values["Experience"]), audit.bets);
    std::filesystem::remove_all(dir);
}

}  // namespace
