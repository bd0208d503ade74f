// What the machine writes to the player's statistics besides its spins: a bonus's pay once it is
// credited, under its kind and for whoever gave it, and the offers' coins. The bonus scenes are
// stand-ins: the test plays their part by filling the carrier and loading the machine again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "profile/coin_carriers.h"
#include "profile/scene_names.h"
#include "slots/vegas_slots_fixture.h"
#include "statistics/statistics_store.h"

namespace {
namespace fs = std::filesystem;

class StatisticsHooksTest : public VegasSlotsTest {
  protected:
    void BeforeLoad() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("statistics_hooks_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        statistics_ = StatisticsStore::Open(dir_ / kStatisticsFileName, SceneNames::kBrasswick);
        Statistics::Use(statistics_.get());
        for (const char* scene :
             {SceneNames::kWheel, SceneNames::kMemory, SceneNames::kDice, SceneNames::kHorseRace}) {
            SceneManager::RegisterScene(scene, [] {});
        }
    }
    void TearDown() override {
        VegasSlotsTest::TearDown();
        Statistics::Use(nullptr);
        statistics_.reset();
        fs::remove_all(dir_);
    }
    StatisticsTotals Totals() const { return statistics_->totals(); }

    // The board's announcement, three chests, the collection; what the bonus credited.
    double PlayPickBonus() {
        Frames(5 * 60);
        const double before = profile->coins;
        for (size_t i = 0; i < 3; ++i) {
            TapAndStep(machine->bonusInfo.bonusItemInfo[i].object->name);
            Frames(1);
        }
        Frames(4 * 60);
        TapAndStep("CollectChests");
        Frames(1);
        EXPECT_FALSE(profile->inBonusGame);
        return profile->coins - before;
    }

    fs::path dir_;
    std::unique_ptr<StatisticsStore> statistics_;
};

TEST_F(StatisticsHooksTest, APickBonusCountsItsPayOnceAndForWhoeverGaveIt) {
    struct Case {
        const char* name;
        std::function<void()> start;
        double StatisticsTotals::*givenBy;
    };
    const Case cases[] = {
        {"three bonus symbols",
         [this] {
             machine->tempBonusState = 3;
             machine->CallBonus();
         },
         nullptr},
        {"the free bonus", [this] { machine->CollectBonus(); }, &StatisticsTotals::freeBonusCoins},
        {"the bonus-spin offer", [this] { machine->BonusSpinWin(); },
         &StatisticsTotals::offerCoins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statistics_->Reset();
        // The rotation's next position is the pick bonus.
        profile->bonusGame = 5;
        c.start();
        ASSERT_TRUE(profile->inBonusGame);
        const double paid = PlayPickBonus();
        ASSERT_GT(paid, 0);
        const StatisticsTotals totals = Totals();
        EXPECT_EQ(totals.bonuses.at("pick"), (BonusTotals{1, paid}));
        EXPECT_EQ(totals.freeBonusCoins, c.givenBy == &StatisticsTotals::freeBonusCoins ? paid : 0);
        EXPECT_EQ(totals.offerCoins, c.givenBy == &StatisticsTotals::offerCoins ? paid : 0);
        // Nothing more once it is over.
        Frames(60);
        EXPECT_EQ(Totals(), totals);
    }
}

// The memory match and the dice share their return, yet each counts as itself.
TEST_F(StatisticsHooksTest, ABonusScenesPrizeCountsUnderItsKindWhenTheMachineCreditsIt) {
    struct Case {
        std::string_view kind;
        // The rotation's position before the bonus.
        int stored;
        double* carrier;
        double prize;
        bool freeBonus;
    };
    const Case cases[] = {
        {BonusKinds::kWheel, 1, &WheelScore::coins, -300, false},
        {BonusKinds::kMemory, 2, &MemoryScore::coins, 1500, false},
        {BonusKinds::kDice, 3, &MemoryScore::coins, 90, true},
        {BonusKinds::kRace, 4, &BetScore::coins, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        statistics_->Reset();
        profile->bonusGame = c.stored;
        if (c.freeBonus) {
            machine->CollectBonus();
        } else {
            machine->tempBonusState = 3;
            machine->CallBonus();
        }
        Frames(static_cast<int>(4.1 / kStep));
        ASSERT_NE(SceneManager::activeSceneName(), SceneNames::kBrasswick);
        EXPECT_TRUE(Totals().bonuses.empty()) << "nothing before the return";
        *c.carrier = c.prize;
        SceneManager::LoadScene(SceneNames::kBrasswick);
        Frames(2);
        machine = GameObject::Find("SlotCamera")->GetComponent<VegasSlots>();
        const StatisticsTotals totals = Totals();
        EXPECT_EQ(totals.bonuses, (decltype(totals.bonuses){{std::string(c.kind), {1, c.prize}}}));
        EXPECT_EQ(totals.freeBonusCoins, c.freeBonus ? c.prize : 0);
        Frames(600);
        EXPECT_EQ(Totals(), totals) << "counted once";
    }
}

TEST_F(StatisticsHooksTest, TheOutOfCoinsOfferCountsItsThousand) {
    machine->Getcoins();
    const StatisticsTotals totals = Totals();
    EXPECT_EQ(totals.offerCoins, 1000);
    EXPECT_EQ(totals.freeBonusCoins, 0);
    EXPECT_TRUE(totals.bonuses.empty());
}
}  // namespace
