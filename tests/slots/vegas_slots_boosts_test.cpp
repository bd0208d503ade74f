/*
 * Exercises the slot machine's timed boosts: buying them from the boost panel, their countdown
 * badges, the raised frequency of the bonus symbol, and how they end, resume or are refused
 * without a connection. The tests press buttons on the built scene, step frames, and read the
 * machine and the profile, which holds the boost flags, the timers and the stored frequency.
 * Timers are shortened through the profile instead of being waited out. Further fixtures write
 * player prefs before the load or keep the machine's frequencies as shipped.
 */
#include <gtest/gtest.h>

#include "options/player_settings.h"
#include "options/quick_spin_clock.h"
#include "platform/network.h"
#include "platform/render/text_label.h"
#include "slots/strip_rules.h"
#include "slots/vegas_slots_fixture.h"

namespace {

// The bonus symbol is Rare here, so raising it to MostCommon and back is visible.
class VegasSlotsBoostsTest : public VegasSlotsTest {
  protected:
    void AfterBuild() override {
        GameObject* camera = GameObject::Find("SlotCamera");
        auto* slots = camera->GetComponent<VegasSlots>();
        slots->iconInfo[slots->bonusIconID].frequency = IconInfo::Frequency::Rare;
    }
    // Replaces the connection probe, so what the offers see does not depend on the network of the
    // host.
    void Online(bool online) {
        Network::SetProbe([online] { return online; });
    }
    IconInfo::Frequency BonusFrequency() const {
        return machine->iconInfo[machine->bonusIconID].frequency;
    }
    std::string TimerShown() const {
        return machine->bonusTimerObject->GetComponentInChildren<TextLabel>()->text;
    }
    // Opens the boost panel and presses the named offer, with a frame after each press for it to
    // take effect. The assertion returns from Buy only, so the calling test goes on even if the
    // panel did not open.
    void Buy(const char* boost) {
        TapAndStep("Boost");
        Frames(1);
        ASSERT_TRUE(machine->boostPanel->activeSelf());
        TapAndStep(boost);
        Frames(1);
    }
};

TEST_F(VegasSlotsBoostsTest, TheTimerShowsMinutesAndSecondsLeft) {
    GameObject& timer = *machine->bonusTimerObject;
    struct Case {
        float seconds;
        const char* text;
    };
    // Part seconds are cut off, not rounded: 59.99 shows 00:59. A timer that has just run below
    // zero shows 00:00 without a minus sign.
    for (const Case c : {Case{120, "02:00"}, Case{119.5f, "01:59"}, Case{59.99f, "00:59"},
                         Case{-0.004f, "00:00"}}) {
        machine->setDisplayedTimer(timer, c.seconds);
        EXPECT_EQ(TimerShown(), c.text);
    }
}

TEST_F(VegasSlotsBoostsTest, TheBonusBoostRaisesTheBonusSymbolForTwoMinutes) {
    Online(true);
    Buy("MoreBonus");
    EXPECT_FALSE(machine->boostPanel->activeSelf());
    EXPECT_TRUE(profile->isMoreBonus);
    EXPECT_EQ(BonusFrequency(), IconInfo::Frequency::MostCommon);
    EXPECT_TRUE(machine->bonusTimerObject->activeSelf());
    Frames(60);
    // These 60 frames and the one in Buy take a little over a second off 120; cutting the part
    // second left gives 01:58.
    EXPECT_EQ(TimerShown(), "01:58");
    // Near the end of the two minutes.
    profile->moreBonusTimer = 0.5f;
    // Twenty frames take about 0.33 s off the 0.5, so the boost still runs; the next twenty carry
    // the timer past zero.
    Frames(20);
    EXPECT_TRUE(profile->isMoreBonus);
    Frames(20);
    EXPECT_FALSE(profile->isMoreBonus);
    EXPECT_FALSE(machine->bonusTimerObject->activeSelf());
    EXPECT_EQ(BonusFrequency(), IconInfo::Frequency::Rare);
}

TEST_F(VegasSlotsBoostsTest, BuyingTheBonusBoostTwiceKeepsTheSymbolsOwnFrequency) {
    Online(true);
    Buy("MoreBonus");
    profile->moreBonusTimer = 1;
    // Half of the remaining second passes, so the second purchase falls while the first boost is
    // still running.
    Frames(30);
    Buy("MoreBonus");
    // The end of the boost restores this stored value. Storing it afresh at the second purchase
    // would save the raised MostCommon, and the symbol would stay raised for good.
    EXPECT_EQ(profile->tempBonusFrequency, static_cast<int>(IconInfo::Frequency::Rare));
    // The second purchase restarts the two minutes.
    EXPECT_GT(profile->moreBonusTimer, 119);
    profile->moreBonusTimer = 1;
    Frames(70);
    EXPECT_FALSE(profile->isMoreBonus);
    EXPECT_EQ(BonusFrequency(), IconInfo::Frequency::Rare);
}

TEST_F(VegasSlotsBoostsTest, TheDoublePayoutShowsItsBadgeWhileItRuns) {
    Online(true);
    Buy("DoublePayout");
    EXPECT_TRUE(profile->doubleWinPayout);
    // Five minutes; the tolerance covers the frames run since the purchase.
    EXPECT_NEAR(profile->doubleWinPayoutTimer, 300, 0.1);
    Frames(1);
    EXPECT_TRUE(machine->doubleWinIdicator->activeSelf());
    EXPECT_EQ(machine->doubleWinIdicator->GetComponentInChildren<TextLabel>()->text, "04:59");
    profile->doubleWinPayoutTimer = 1;
    Frames(70);
    EXPECT_FALSE(profile->doubleWinPayout);
    EXPECT_FALSE(machine->doubleWinIdicator->activeSelf());
}

TEST_F(VegasSlotsBoostsTest, TheBonusBoostResumesWithItsTimeWhenTheMachineStartsAgain) {
    // The state of a boost in progress: 80 seconds left, with the symbol's own frequency kept for
    // the end.
    profile->isMoreBonus = true;
    profile->moreBonusTimer = 80;
    profile->tempBonusFrequency = static_cast<int>(IconInfo::Frequency::Rare);
    SceneManager::LoadScene("Brasswick");
    Frames(2);
    // The load replaces the machine, so the old pointer must not be used any more. The profile
    // carries the boost across.
    machine = GameObject::Find("SlotCamera")->GetComponent<VegasSlots>();
    EXPECT_EQ(BonusFrequency(), IconInfo::Frequency::MostCommon);
    EXPECT_TRUE(machine->bonusTimerObject->activeSelf());
}

// Without a connection the video offers grant nothing and say why.
TEST_F(VegasSlotsBoostsTest, NoConnectionGrantsNothing) {
    Online(false);
    for (const char* boost : {"DoublePayout", "MoreBonus"}) {
        Buy(boost);
        EXPECT_FALSE(machine->boostPanel->activeSelf());
        EXPECT_TRUE(machine->NoInternetPanel->activeSelf()) << boost;
        TapAndStep("CloseInternet");
        Frames(1);
        EXPECT_FALSE(machine->NoInternetPanel->activeSelf());
    }
    // This panel offers the double payout through a button of its own, which must meet the same
    // connection check.
    machine->DoubleWinPanel->SetActive(true);
    TapAndStep("WatchNow");
    Frames(1);
    EXPECT_TRUE(machine->NoInternetPanel->activeSelf());
    EXPECT_FALSE(profile->doubleWinPayout);
    EXPECT_FALSE(profile->isMoreBonus);
    EXPECT_EQ(BonusFrequency(), IconInfo::Frequency::Rare);
}

TEST_F(VegasSlotsBoostsTest, ForcedOfflineIsNoConnectionEvenWithOne) {
    Online(true);
    // Overrides the probe, which goes on reporting a connection.
    Network::ForceOffline(true);
    Buy("DoublePayout");
    EXPECT_FALSE(profile->doubleWinPayout);
    EXPECT_TRUE(machine->NoInternetPanel->activeSelf());
}

// A store written by hand (or by an older game) with a frequency outside the table.
class VegasSlotsBadFrequencyTest : public VegasSlotsTest {
  protected:
    // Written before the load, so the machine starts with a boost that has 0.1 s left and a stored
    // frequency that matches no table entry.
    void BeforeLoad() override {
        PlayerPrefs::SetFloat("Coins", 500);
        PlayerPrefs::SetInt("IsMoreBonus", 1);
        PlayerPrefs::SetFloat("MoreBonusTimer", 0.1f);
        PlayerPrefs::SetInt("TempBonusFrequency", 1000000);
    }
};

TEST_F(VegasSlotsBadFrequencyTest, AFrequencyOutsideTheTableEndsTheBoostAndTheMachinePlays) {
    EXPECT_FALSE(profile->isMoreBonus);
    EXPECT_FALSE(machine->bonusTimerObject->activeSelf());
    // The old boost's end would have restored the stored frequency and crashed the next draw.
    for (int spin = 0; spin < 3; ++spin) ASSERT_TRUE(SpinToEnd());
}

// The shipped machine, as players get it.
class VegasSlotsShippedBoostTest : public VegasSlotsTest {
  protected:
    // Bonus symbols among many drawn cells of reel 0, with the machine's current frequencies.
    int BonusDraws() const {
        // The same seed each time gives the same random stream, so two counts differ only through
        // the frequencies, and an unchanged machine gives exactly the same count.
        RandomGenerator rng(11);
        int bonus = 0;
        auto frequencyOf = [this](int g) { return machine->iconInfo[g].frequency; };
        for (int i = 0; i < 40000; ++i) {
            const int count = static_cast<int>(machine->iconInfo.size());
            if (slots::DrawCell(rng, 0, count, frequencyOf) == machine->bonusIconID) ++bonus;
        }
        return bonus;
    }
};

TEST_F(VegasSlotsShippedBoostTest, TheBonusBoostChangesTheDraw) {
    const int before = BonusDraws();
    // Called directly, so neither the panel nor the connection plays a part.
    machine->SetMoreBonus();
    const int boosted = BonusDraws();
    // Rare to MostCommon: about four times as many (484 and 1868 expected).
    EXPECT_GT(boosted, 3 * before);
    // With no time left the boost ends on the next frame. An equal count afterwards shows that the
    // frequency is fully restored.
    profile->moreBonusTimer = 0;
    Frames(1);
    EXPECT_EQ(BonusDraws(), before);
}

// A store saved with the old machine file, whose bonus symbol was MostCommon.
class VegasSlotsOldBonusFrequencyTest : public VegasSlotsTest {
  protected:
    void BeforeLoad() override {
        PlayerPrefs::SetFloat("Coins", 500);
        PlayerPrefs::SetInt("TempBonusFrequency", 0);
    }
};

TEST_F(VegasSlotsOldBonusFrequencyTest, TheMachineFilesOwnFrequencyReplacesAnOldStoredOne) {
    // No boost is running, so the stored value is not needed to undo one and the machine file's
    // Rare takes its place.
    EXPECT_EQ(profile->tempBonusFrequency, static_cast<int>(IconInfo::Frequency::Rare));
    // Saving must write the replaced value too, or the old one would be back at the next load.
    profile->SavePrefs();
    EXPECT_EQ(PlayerPrefs::GetInt("TempBonusFrequency"),
              static_cast<int>(IconInfo::Frequency::Rare));
}

TEST_F(VegasSlotsBoostsTest, UnderQuickSpinBothBoostsCountThePlayersTime) {
    Online(true);
    Buy("MoreBonus");
    Buy("DoublePayout");
    PlayerSettingsValues quick;
    quick.quickSpin = true;
    PlayerSettings::Set(quick);
    // The setting reaches the time scale in this frame, so the starting values below are read only
    // after it.
    Frames(1);
    ASSERT_EQ(Time::timeScale(), QuickSpinClock::kTimeScale);
    const float bonusLeft = profile->moreBonusTimer;
    const float doubleLeft = profile->doubleWinPayoutTimer;
    const double gameTime = Time::time();
    // Sixty frames are one second for the player. Both timers lose 1, while the game clock moves
    // on by the whole time scale; timers run on game time would expire early.
    Frames(60);
    PlayerSettings::Reset();
    EXPECT_NEAR(profile->moreBonusTimer, bonusLeft - 1, 1e-3);
    EXPECT_NEAR(profile->doubleWinPayoutTimer, doubleLeft - 1, 1e-3);
    EXPECT_NEAR(Time::time() - gameTime, QuickSpinClock::kTimeScale, 1e-3);
}

}  // namespace
