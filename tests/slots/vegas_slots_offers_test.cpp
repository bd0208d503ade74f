#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/debug.h"
#include "platform/gui/gui_pass.h"
#include "platform/network.h"
#include "platform/number_text.h"
#include "platform/render/drawable.h"
#include "platform/render/text_label.h"
#include "platform/world.h"
#include "slots/overlay_rules.h"
#include "slots/paytable.h"
#include "slots/vegas_slots_fixture.h"

namespace {

KeyCode Letter(char c) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
}

class VegasSlotsOffersTest : public VegasSlotsTest {
  protected:
    void SetUp() override {
        VegasSlotsTest::SetUp();
        log_ = std::filesystem::temp_directory_path() /
               ("corvantis_offers_" + std::to_string(getpid()) + ".log");
        ASSERT_TRUE(Debug::OpenLogFile(log_.string()));
    }
    void TearDown() override {
        Debug::CloseLogFile();
        std::filesystem::remove(log_);
        VegasSlotsTest::TearDown();
    }
    std::string Log() {
        Debug::CloseLogFile();
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Press(std::string_view button) {
        TapAndStep(button);
        Frames(1);
    }
    void Back() {
        PressKey(KeyCode::Escape);
        Frames(1);
    }
    bool Shown(const Ref<GameObject>& panel) const { return panel->activeSelf(); }
    std::string PaytableText(const std::string& name) const {
        for (auto* label : machine->paytable->paytableBack->GetComponentsInChildren<TextLabel>()) {
            if (label->gameObject().name == name) return label->text;
        }
        return "?";
    }
    std::string PaytableLine(int row) const { return PaytableText("Line" + std::to_string(row)); }

    std::filesystem::path log_;
};

TEST_F(VegasSlotsOffersTest, The300thSpinPressShowsTheDoubleWinOfferInsteadOfSpinning) {
    profile->counterDoubleWin = 299;
    const double coins = profile->coins;
    Press("Spin");
    EXPECT_TRUE(Shown(machine->DoubleWinPanel));
    EXPECT_FALSE(machine->spinning);
    EXPECT_EQ(profile->counterDoubleWin, 0);
    Frames(60);
    EXPECT_EQ(profile->coins, coins);
    // The panel is in front of the machine's buttons.
    Press("Spin");
    EXPECT_FALSE(machine->spinning);
    Press("NotNow");
    EXPECT_FALSE(Shown(machine->DoubleWinPanel));
    Press("Spin");
    EXPECT_TRUE(machine->spinning);
}

TEST_F(VegasSlotsOffersTest, DontOfferAgainStopsTheOfferForThisRun) {
    machine->DoubleWinPanel->SetActive(true);
    Press("DontOfferAgain");
    EXPECT_FALSE(Shown(machine->DoubleWinPanel));
    EXPECT_FALSE(profile->doubleWinEnabled);
    profile->counterDoubleWin = 299;
    Press("Spin");
    EXPECT_FALSE(Shown(machine->DoubleWinPanel));
    EXPECT_TRUE(machine->spinning);
}

TEST_F(VegasSlotsOffersTest, WatchNowGrantsTheDoublePayoutThenAsksForAVideo) {
    Network::SetProbe([] { return true; });
    machine->DoubleWinPanel->SetActive(true);
    Press("WatchNow");
    EXPECT_FALSE(Shown(machine->DoubleWinPanel));
    EXPECT_TRUE(profile->doubleWinPayout);
    EXPECT_NE(Log().find("Rewarded video requested"), std::string::npos);
}

TEST_F(VegasSlotsOffersTest, ThirtyPressesThenANonPayingLineOfferTheBonusAndTheBackKeyTakesIt) {
    profile->counterBonus = 29;
    ASSERT_TRUE(SpinToEnd());
    bool someLineLost = false;
    for (const LineInfo& line : machine->linesInfo.lineInfo) {
        someLineLost = someLineLost || line.winningValue == 0;
    }
    ASSERT_TRUE(someLineLost);
    EXPECT_TRUE(Shown(machine->BonusSpinPanel));
    // The machine takes no presses while the offer waits.
    Press("BetPlus");
    EXPECT_EQ(profile->currentBet, 0);

    Back();
    EXPECT_FALSE(Shown(machine->BonusSpinPanel));
    EXPECT_EQ(profile->counterBonus, 0);
    EXPECT_EQ(profile->bonusGame, 3);
}

TEST_F(VegasSlotsOffersTest, TheBackKeyClosesTheTopmostOfferFirst) {
    for (Ref<GameObject>* panel : {&machine->DoubleWinPanel, &machine->rateus, &machine->boostPanel,
                                   &machine->isOutofMoney, &machine->BonusSpinPanel}) {
        (*panel)->SetActive(true);
    }
    profile->review = true;
    const std::vector<Ref<GameObject>*> order = {&machine->DoubleWinPanel, &machine->rateus,
                                                 &machine->boostPanel, &machine->isOutofMoney,
                                                 &machine->BonusSpinPanel};
    for (size_t i = 0; i < order.size(); ++i) {
        Back();
        for (size_t j = 0; j < order.size(); ++j) {
            EXPECT_EQ(Shown(*order[j]), j > i) << "after " << i + 1 << " presses, panel " << j;
        }
    }
    EXPECT_FALSE(profile->review);
    EXPECT_EQ(profile->bonusGame, 3);
    EXPECT_FALSE(Shown(machine->QuitPanel));
    Back();
    EXPECT_TRUE(Shown(machine->QuitPanel));
    Back();
    EXPECT_FALSE(Shown(machine->QuitPanel));
}

TEST_F(VegasSlotsOffersTest, TheBackKeyClosesThePayTableBeforeTheOfferUnderIt) {
    profile->counterBonus = 29;
    ASSERT_TRUE(SpinToEnd());
    ASSERT_TRUE(Shown(machine->BonusSpinPanel));
    PressKey(Letter('p'));
    Frames(1);
    ASSERT_TRUE(Shown(machine->paytable->paytableBack));
    Back();
    EXPECT_FALSE(Shown(machine->paytable->paytableBack));
    EXPECT_TRUE(Shown(machine->BonusSpinPanel));
    EXPECT_EQ(profile->counterBonus, 30);
    // The statistics over the pay table go first, then the pay table.
    PressKey(Letter('p'));
    PressKey(Letter('s'));
    Frames(1);
    Back();
    EXPECT_TRUE(Shown(machine->paytable->paytableBack));
    Back();
    EXPECT_FALSE(Shown(machine->paytable->paytableBack));
    EXPECT_TRUE(Shown(machine->BonusSpinPanel));
    Back();
    EXPECT_FALSE(Shown(machine->BonusSpinPanel));
    EXPECT_EQ(profile->counterBonus, 0);
}

TEST_F(VegasSlotsOffersTest, TheBackKeyLeavesTheNoConnectionPanel) {
    Press("PaytableShow");
    machine->NoInternetPanel->SetActive(true);
    Back();
    EXPECT_FALSE(Shown(machine->paytable->paytableBack));
    EXPECT_FALSE(Shown(machine->QuitPanel));
    Back();
    EXPECT_TRUE(Shown(machine->NoInternetPanel));
    EXPECT_TRUE(Shown(machine->QuitPanel));
    // What the back key opened is drawn over both, and takes the presses.
    int highestBelow = 0;
    for (const Ref<GameObject>* below :
         {&machine->paytable->paytableBack, &machine->NoInternetPanel}) {
        for (auto* drawn : (*below)->GetComponentsInChildren<Drawable>()) {
            highestBelow = std::max(highestBelow, drawn->sortingOrder);
        }
    }
    for (auto* drawn : machine->QuitPanel->GetComponentsInChildren<Drawable>()) {
        EXPECT_GT(drawn->sortingOrder, highestBelow) << drawn->gameObject().name;
    }
    Press("NoQuit");
    EXPECT_FALSE(Shown(machine->QuitPanel));
    EXPECT_TRUE(Shown(machine->NoInternetPanel));
}

// The screen's line pays are what the machine's own evaluation pays for each face shown, at
// whatever line bet is current.
TEST_F(VegasSlotsOffersTest, ThePayTableShowsWhatTheMachinePaysAtTheLineBet) {
    Press("PaytableShow");
    machine->lineCount = 1;  // the middle line decides
    for (int betIndex : {0, 2, 1}) {
        profile->currentBet = static_cast<float>(betIndex);
        Frames(1);
        EXPECT_EQ(PaytableText("LinePaysTitle"),
                  "LINE PAYS AT LINE BET " + std::to_string(betIndex + 1));
        for (size_t k = 0; k < slots::kLinePayRows.size(); ++k) {
            const slots::CellValues& cells = slots::kLinePayRows[k].cells;
            SCOPED_TRACE("row " + std::to_string(k + 1) + " at line bet " +
                         std::to_string(betIndex + 1));
            for (int reel = 0; reel < 3; ++reel) {
                // A face the machine can land: the fifty-times wild lives on the last reel.
                if (cells[reel] == 7) {
                    EXPECT_EQ(reel, 2);
                }
                const bool blank = cells[reel] == slots::kBlankCell;
                machine->blankReel[reel] = blank ? 0.5f : 0.0f;
                for (int row = 0; row < 3; ++row) {
                    machine->faceIcons[reel * 3 + row] = blank ? 10 : cells[reel];
                }
            }
            machine->CalculatePayout();
            EXPECT_EQ(PaytableText("Pays" + std::to_string(k + 1)),
                      NumberText(machine->linesInfo.lineInfo[0].winningValue));
            EXPECT_GT(machine->linesInfo.lineInfo[0].winningValue, 0);
        }
    }
    // The cases that the old pictures got wrong.
    profile->currentBet = 0;
    Frames(1);
    EXPECT_EQ(PaytableText("Pays2"), "50");  // three ×3 wilds
    EXPECT_EQ(PaytableText("Pays10"), "8");  // three cherries
    EXPECT_EQ(PaytableText("WildNote2"),
              "WILD ×50 lands on reel 3, ×50 the win (7 7 ×50 pays 1500)");
}

// A machine file's own pays reach both the spin's evaluation and the screen.
TEST_F(VegasSlotsOffersTest, AMachinesOwnPaysArePaidAndShown) {
    slots::RulePays pays = slots::kStandardPays;
    pays[static_cast<size_t>(slots::PayRule::ThreeCherries)] = 5;
    pays[static_cast<size_t>(slots::PayRule::OneCherry)] = 1;
    machine->pays = slots::PayTable(pays);
    machine->lineCount = 1;
    profile->currentBet = 1;
    Press("PaytableShow");
    Frames(1);
    EXPECT_EQ(PaytableText("Pays10"), "10");  // three cherries at line bet 2
    EXPECT_EQ(PaytableText("Pays2"), "100");  // three ×3 wilds keep the standard pay
    for (int cell = 0; cell < 9; ++cell) machine->faceIcons[cell] = 0;
    for (float& blank : machine->blankReel) blank = 0;
    machine->CalculatePayout();
    EXPECT_EQ(machine->linesInfo.lineInfo[0].winningValue, 10);
}

TEST_F(VegasSlotsOffersTest, ThePayTableFollowsTheBetWhenItGoesUpOrIsShown) {
    profile->currentBet = 1;
    Press("BetPlus");
    ASSERT_EQ(profile->currentBet, 2);
    EXPECT_EQ(PaytableLine(1), "5000");
    EXPECT_EQ(PaytableLine(2), "2400");
    EXPECT_EQ(PaytableLine(11), "30");
    // Going down does not recompute; showing the screen does.
    Press("BetMinus");
    EXPECT_EQ(PaytableLine(1), "5000");
    Press("PaytableShow");
    EXPECT_TRUE(Shown(machine->paytable->paytableBack));
    EXPECT_EQ(PaytableLine(1), "2000");
    EXPECT_EQ(PaytableLine(2), "1600");
    static const std::regex kFigures(
        R"(This machine returns \d+\.\d% of bets · a win every \d+\.\d spins)");
    EXPECT_TRUE(std::regex_match(machine->paytable->returnText->text, kFigures))
        << machine->paytable->returnText->text;
    // The screen is in front of the machine until it is closed.
    Press("MaxBet");
    Press("BetPlus");
    EXPECT_FALSE(machine->spinning);
    EXPECT_EQ(profile->currentBet, 1);
    Press("PaytableHide");
    EXPECT_FALSE(Shown(machine->paytable->paytableBack));
}

TEST_F(VegasSlotsOffersTest, OutOfCoinsTheOfferGivesAThousandAtOnce) {
    profile->coins = profile->fluxCoins = 5;
    Press("Spin");
    EXPECT_TRUE(Shown(machine->isOutofMoney));
    // Five coins still pay for five lines at line bet 1.
    EXPECT_TRUE(machine->spinning);
    ASSERT_TRUE(RunUntilIdle());
    const double coins = profile->coins;
    Press("GetCoins");
    EXPECT_FALSE(Shown(machine->isOutofMoney));
    EXPECT_EQ(profile->coins, coins + 1000);
    EXPECT_EQ(profile->fluxCoins, profile->coins);
    EXPECT_NE(Log().find("Rewarded video requested"), std::string::npos);
}

TEST_F(VegasSlotsOffersTest, RatingStoresTheCounterAndOpensTheStorePage) {
    machine->rateus->SetActive(true);
    profile->review = true;
    const int counter = profile->counterrateUs;
    Press("RateNow");
    EXPECT_FALSE(Shown(machine->rateus));
    EXPECT_FALSE(profile->review);
    EXPECT_TRUE(profile->rateusactive);
    EXPECT_EQ(PlayerPrefs::GetInt("rateUsCounter"), counter + 10);
    EXPECT_NE(Log().find("Opening URL "
                         "https://play.google.com/store/apps/details?id=com.velmora.corvantis"),
              std::string::npos);
}

TEST_F(VegasSlotsOffersTest, LaterAnswersThePromptWithoutOpeningAnything) {
    machine->rateus->SetActive(true);
    profile->review = true;
    Press("RateLater");
    EXPECT_FALSE(Shown(machine->rateus));
    EXPECT_FALSE(profile->review);
    EXPECT_EQ(Log().find("Opening URL"), std::string::npos);
}

TEST_F(VegasSlotsOffersTest, ThePrivacyPolicyOpensFromTheQuitConfirmation) {
    Back();
    ASSERT_TRUE(Shown(machine->QuitPanel));
    Press("PrivacyPolicy");
    EXPECT_NE(Log().find("Opening URL https://www.velmora.com/privacy-policy.html"),
              std::string::npos);
}

TEST_F(VegasSlotsOffersTest, APickBonusAndABonusSceneEachAskForAnInterstitial) {
    profile->inExternalBonusGame = true;
    SceneManager::LoadScene("Brasswick");
    Frames(3);
    machine = GameObject::Find("SlotCamera")->GetComponent<VegasSlots>();
    EXPECT_FALSE(profile->inExternalBonusGame);
    EXPECT_EQ(profile->interstitialBonusCounter, 0);
    EXPECT_NE(Log().find("Interstitial requested"), std::string::npos);
}

// The box drawn by the GUI pass, laid out on 480 × 800 and scaled to the 600 × 1024 view.
TEST_F(VegasSlotsOffersTest, TheGuiOfferBoxGrantsWithoutAConnectionCheck) {
    EngineLoop::hooks().gui = [] {
        GuiPass::BeginFrame();
        World::Get().RunGUI();
        GuiPass::EndFrame();
    };
    Network::SetProbe([] { return false; });
    machine->doubleWin = true;
    TapAt({150 * 1.25f, 1024 - 425 * 1.28f});
    Frames(3);
    EXPECT_FALSE(machine->doubleWin);
    EXPECT_TRUE(profile->doubleWinPayout);

    machine->doubleWin = true;
    TapAt({240 * 1.25f, 1024 - 512 * 1.28f});
    Frames(3);
    EXPECT_FALSE(machine->doubleWin);
    EXPECT_FALSE(profile->doubleWinEnabled);
}

// The real program, offline, through every panel: each tapped button is there when the script
// taps it, the privacy policy is opened, and the quit confirmation's button ends the run early
// with the profile saved.
TEST(VegasSlotsPanelsBinaryTest, ATourOfThePanelsEndsWithYesQuit) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("corvantis_panels_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string run = std::string(CORVANTIS_BINARY) +
                            " --headless --offline --seed 3 --scene Brasswick --data-dir " +
                            dir.string() + " --input " + CORVANTIS_TEST_DATA +
                            "/scripts/panels_tour.txt --seconds 60 --log " +
                            (dir / "run.log").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::ifstream log(dir / "run.log");
    std::stringstream text;
    text << log.rdbuf();
    const std::string lines = text.str();
    EXPECT_EQ(lines.find("no active object"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Opening URL https://www.velmora.com/privacy-policy.html"),
              std::string::npos);
    EXPECT_EQ(lines.find("Rewarded video requested"), std::string::npos);
    // Lines start with their frame number: the run ended at the 4.75 s tap, not after 60 s.
    const size_t last = lines.rfind("\n[");
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(std::stol(lines.substr(last + 2)), 400);

    const std::string prefs = std::string(CORVANTIS_BINARY) + " prefs --data-dir " + dir.string() +
                              " > " + (dir / "prefs.txt").string();
    ASSERT_EQ(std::system(prefs.c_str()), 0);
    std::ifstream printed(dir / "prefs.txt");
    std::stringstream stored;
    stored << printed.rdbuf();
    EXPECT_NE(stored.str().find("DoubleWinPayout\tint\t0"), std::string::npos) << stored.str();
    std::filesystem::remove_all(dir);
}

}  // namespace
