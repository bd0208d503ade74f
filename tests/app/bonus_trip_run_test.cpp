// Each bonus scene's round trip, played by the game's main loop in this process: the waiting free
// bonus starts the bonus its stored rotation position names, the scene is played and left, and the
// slot machine credits what it left in its carrier. The lobby's runs take a trip through the
// binary.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/in_process_game.h"

namespace {

struct TripRun {
    const char* name;
    // The rotation position before the bonus: the bonus is the one after it.
    int bonusGame;
    const char* scene;
    // After the trip has left at 7 s: the player's part in the scene, ending with the way back.
    const char* play;
    // The settlement's line for the carrier.
    const char* settled;
    // The scene's own line with the prize it leaves (the wheel's carrier follows its counter).
    const char* prize = nullptr;
    // The machine the trip leaves from, and comes back to.
    const char* machine = "Brasswick";
};

const TripRun kTrips[] = {
    {"Wheel", 1, "demo", "8.0 tap-object SpinPaid\n20.0 tap-object CollectButton\n", "wheel"},
    {"WheelFromCopperbell", 1, "demo", "8.0 tap-object SpinPaid\n20.0 tap-object CollectButton\n",
     "wheel", nullptr, "Copperbell"},
    {"Memory", 2, "memorygame_c#",
     "8.0 tap 190 210\n8.8 tap 300 210\n9.6 tap 410 210\n10.4 tap 190 320\n11.2 tap 300 320\n"
     "12.0 tap 410 320\n12.8 tap 190 430\n13.6 tap 300 430\n14.4 tap 410 430\n15.2 tap 190 540\n"
     "16.0 tap 300 540\n16.8 tap 410 540\n17.6 tap 190 650\n18.4 tap 300 650\n19.2 tap 410 650\n"
     "20.0 tap 190 760\n20.8 tap 300 760\n21.6 tap 410 760\n25.0 tap-object Collect\n",
     "memory or dice", "dobili ste: ([0-9]+)"},
    {"Dice", 3, "demoDice", "8.0 tap 300 500\n12.0 key escape\n", "memory or dice",
     "left with a prize of ([0-9]+)"},
    {"DiceFromVelvetCrown", 3, "demoDice", "8.0 tap 300 500\n12.0 key escape\n", "memory or dice",
     "left with a prize of ([0-9]+)", "VelvetCrown"},
    {"HorseRace", 4, "HorseRaceGame", "8.0 tap-object Button red\n40.0 tap-object buttoncollect\n",
     "horse race", "Player wins: ([0-9]+)"},
};

class BonusTripRunTest : public InProcessGameTest, public ::testing::WithParamInterface<TripRun> {};

TEST_P(BonusTripRunTest, TheSceneIsReachedPlayedAndItsPrizeCreditedOnReturn) {
    const TripRun& trip = GetParam();
    StoreInt("data", "BonusGame", trip.bonusGame);
    StoreInt("data", "FreeBonusActive", 1);
    ASSERT_EQ(
        Play("data", trip.machine, 45, std::string("3.0 tap-object CollectBonus\n") + trip.play),
        0);
    const std::string text = ReadAll(LogOf("data"));

    // No spin was played: the balance is the first run's 500 and the prize.
    std::smatch settled;
    const std::regex settledLine(std::string("Bonus scene ") + trip.settled +
                                 " returned (-?[0-9]+)");
    ASSERT_TRUE(std::regex_search(text, settled, settledLine)) << text;
    const size_t leaves = text.find(std::string("Trip to ") + trip.scene + " carrying 0");
    const size_t loads = text.find(std::string("Loading scene ") + trip.scene);
    const size_t back = text.find(std::string("Loading scene ") + trip.machine, loads);
    ASSERT_NE(leaves, std::string::npos) << text;
    EXPECT_LT(leaves, loads);
    EXPECT_LT(back, static_cast<size_t>(settled.position(0)));
    EXPECT_EQ(Stored("data", "Coins"), std::to_string(500 + std::stoi(settled[1].str())));
    EXPECT_EQ(text.find("skipped"), std::string::npos);
    if (trip.prize != nullptr) {
        std::smatch prize;
        ASSERT_TRUE(std::regex_search(text, prize, std::regex(trip.prize))) << text;
        EXPECT_EQ(prize[1].str(), settled[1].str());
        EXPECT_NE(prize[1].str(), "0") << "the scene was played to a prize";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, BonusTripRunTest, ::testing::ValuesIn(kTrips),
                         [](const ::testing::TestParamInfo<TripRun>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
