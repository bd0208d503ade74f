// The statistics of play on two machines, in the game's own scenes: each machine counts what
// was played on it, and its screen shows its own figures beside all machines'.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/random.h"
#include "platform/render/text_label.h"
#include "platform/world.h"
#include "profile/coin_carriers.h"
#include "profile/profile_fixture.h"
#include "scenes/scene_registry.h"
#include "slots/vegas_slots.h"
#include "statistics/statistics_store.h"

namespace {
using SceneNames::kBrasswick;
using SceneNames::kCopperbell;
constexpr KeyCode kStatisticsKey = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + ('s' - 'a'));

class StatisticsByMachineTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterScenes();
        statistics = StatisticsStore::Open(dataDir / kStatisticsFileName, SceneNames::kBrasswick);
        Statistics::Use(statistics.get());
        Random::InitState(7);
    }
    void TearDown() override {
        ProfileTest::TearDown();
        Statistics::Use(nullptr);
    }

    VegasSlots* Open(const char* scene) {
        EXPECT_TRUE(SceneManager::LoadImmediately(scene));
        Frames(2);
        return FindObjectOfType<VegasSlots>();
    }
    // One spin at the machine's lines and its lowest bet, to its end.
    void Spin(VegasSlots& machine) {
        machine.userData->currentBet = 0;
        PressKey(KeyCode::Space);
        for (int frame = 0; frame < 600 && machine.spinning; ++frame) Frames(1);
        ASSERT_FALSE(machine.spinning);
        ASSERT_FALSE(machine.userData->inBonusGame);
    }
    static std::string Text(const char* name) {
        const GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? object->GetComponent<TextLabel>()->text : "";
    }

    std::unique_ptr<StatisticsStore> statistics;
};

TEST_F(StatisticsByMachineTest, EachMachineCountsItsOwnPlayAndItsScreenShowsItBesideAll) {
    VegasSlots* brasswick = Open(kBrasswick);
    ASSERT_NE(brasswick, nullptr);
    Spin(*brasswick);
    Spin(*brasswick);
    VegasSlots* copperbell = Open(kCopperbell);
    ASSERT_NE(copperbell, nullptr);
    const int lines = copperbell->lineCount;
    Spin(*copperbell);
    copperbell->Getcoins();

    EXPECT_EQ(statistics->totals(kBrasswick).spins, 2);
    EXPECT_EQ(statistics->totals(kBrasswick).totalBet, 2 * 5);
    EXPECT_EQ(statistics->totals(kBrasswick).offerCoins, 0);
    EXPECT_EQ(statistics->totals(kCopperbell).spins, 1);
    EXPECT_EQ(statistics->totals(kCopperbell).totalBet, lines);
    EXPECT_EQ(statistics->totals(kCopperbell).offerCoins, 1000);
    EXPECT_EQ(statistics->totals().totalBet, 10 + lines);
    ASSERT_EQ(statistics->history(kCopperbell).size(), 1u);
    EXPECT_EQ(statistics->history(kCopperbell)[0].lines, lines);
    EXPECT_EQ(statistics->history(kBrasswick).size(), 2u);

    PressKey(kStatisticsKey);
    Frames(1);
    EXPECT_EQ(Text("MachineColumn"), "COPPERBELL");
    EXPECT_EQ(Text("TotalColumn"), "ALL MACHINES");
    EXPECT_EQ(Text("Figure1"), "Spins played");
    EXPECT_EQ(Text("FigureMachine1"), "1");
    EXPECT_EQ(Text("FigureTotal1"), "3");
    EXPECT_EQ(Text("Figure14"), "Offers");
    EXPECT_EQ(Text("FigureMachine14"), "1,000");
    EXPECT_EQ(Text("FigureTotal14"), "1,000");
    // Only Copperbell's spin is listed: Brasswick's faces are not of its symbols.
    EXPECT_NE(GameObject::Find("Spin1"), nullptr);
    EXPECT_EQ(GameObject::Find("Spin2"), nullptr);
}

// Settled where it returns, the prize of a trip is the machine's it left: a trip cut short is
// paid at the next start of any machine.
TEST_F(StatisticsByMachineTest, ATripsPrizeCountsForTheMachineItLeft) {
    VegasSlots* copperbell = Open(kCopperbell);
    ASSERT_NE(copperbell, nullptr);
    // The rotation's next bonus is the fortune wheel.
    copperbell->userData->bonusGame = 1;
    copperbell->tempBonusState = 3;
    copperbell->CallBonus();
    Frames(static_cast<int>(4.1 / kStep));
    ASSERT_EQ(SceneManager::activeSceneName(), SceneNames::kWheel);
    WheelScore::coins = 700;
    ASSERT_NE(Open(kBrasswick), nullptr);
    EXPECT_EQ(statistics->totals(kCopperbell).bonuses.at("wheel"), (BonusTotals{1, 700}));
    EXPECT_TRUE(statistics->totals(kBrasswick).bonuses.empty());
}

}  // namespace
