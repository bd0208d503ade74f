// A player raised to level 6 plays each machine from the lobby: the machine's picture enters it,
// a spin is played, the free bonus's dice trip is taken, and the trip comes back to the same
// machine with its prize credited. Played by the game's main loop in this process for every
// machine, and once through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/game_run.h"
#include "app/in_process_game.h"

namespace {
namespace fs = std::filesystem;

struct LobbyMachine {
    const char* scene;
    // The centre of its picture in the lobby's row, in view pixels from the top left.
    int x;
};
const LobbyMachine kBrasswick{"Brasswick", 158};
const LobbyMachine kCopperbell{"Copperbell", 228};
const LobbyMachine kVelvetCrown{"VelvetCrown", 300};

// The dice follow position 3 of the rotation.
const char* const kStored[][2] = {{"Level", "6"}, {"BonusGame", "3"}, {"FreeBonusActive", "1"}};
constexpr int kSeconds = 22;

std::string Script(const LobbyMachine& machine) {
    return "0.5 tap " + std::to_string(machine.x) + " 140\n" +
           "1.5 tap-object Spin\n"
           "5.0 tap-object CollectBonus\n"
           "12.0 tap 300 500\n"
           "16.0 key escape\n";
}

// The run's log shows the machine entered, the trip and the way back, and the store's coins are
// the first run's 500 with the spin and the prize.
void ExpectTripBack(const LobbyMachine& machine, const std::string& log, const std::string& coins) {
    const std::string entered = std::string("Loading scene ") + machine.scene;
    const size_t first = log.find(entered);
    const size_t trip = log.find("Loading scene demoDice", first);
    const size_t back = log.find(entered, trip);
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(trip, std::string::npos) << log;
    ASSERT_NE(back, std::string::npos) << log;

    std::smatch spin;
    ASSERT_TRUE(std::regex_search(log, spin,
                                  std::regex("Spin ended, total bet ([0-9]+) total win ([0-9]+)")))
        << log;
    std::smatch settled;
    ASSERT_TRUE(
        std::regex_search(log, settled, std::regex("Bonus scene memory or dice returned ([0-9]+)")))
        << log;
    EXPECT_GT(static_cast<size_t>(settled.position(0)), back);
    EXPECT_NE(settled[1].str(), "0") << "the dice were thrown";
    const int expected =
        500 - std::stoi(spin[1].str()) + std::stoi(spin[2].str()) + std::stoi(settled[1].str());
    EXPECT_EQ(coins, std::to_string(expected));
}

class LobbyMachinesRunTest : public InProcessGameTest,
                             public ::testing::WithParamInterface<LobbyMachine> {};

TEST_P(LobbyMachinesRunTest, EnteredByItsPictureItTakesATripAndGetsItsPrizeBack) {
    const LobbyMachine& machine = GetParam();
    for (const auto& [key, value] : kStored) StoreInt("data", key, std::stoi(value));
    ASSERT_EQ(Play("data", "Lobby", kSeconds, Script(machine)), 0);
    ExpectTripBack(machine, ReadAll(LogOf("data")), Stored("data", "Coins"));
}

INSTANTIATE_TEST_SUITE_P(Machines, LobbyMachinesRunTest,
                         ::testing::Values(kBrasswick, kCopperbell, kVelvetCrown),
                         [](const ::testing::TestParamInfo<LobbyMachine>& param) {
                             return std::string(param.param.scene);
                         });

// The same through the program, its store edited and read by its prefs command.
TEST(LobbyMachinesBinaryTest, VelvetCrownIsEnteredFromTheLobbyAndItsTripComesBack) {
    const fs::path dir = fs::path(::testing::TempDir()) / "lobby_binary";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = " --data-dir " + (dir / "data").string();
    for (const auto& [key, value] : kStored) {
        ASSERT_EQ(RunGame(std::string("prefs set ") + key + " int " + value + data).status, 0);
    }
    std::ofstream(dir / "script.txt") << Script(kVelvetCrown);
    const fs::path log = dir / "log.txt";
    const auto run =
        RunGame("--headless --seed 3 --seconds " + std::to_string(kSeconds) + " --scene Lobby" +
                data + " --log " + log.string() + " --input " + (dir / "script.txt").string());
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectTripBack(kVelvetCrown, ReadAll(log), Prefs(dir / "data").at("Coins"));
}

}  // namespace
