/*
 * Plays autospin series on the fixture's slot machine frame by frame and judges them mainly by the
 * log. A series starts through Begin or the Auto button and its chooser, the test then steps
 * frames until it ends, and the counted "Spin started" and "Spin ended" lines and the last logged
 * ending show what happened. The log grows for the whole test, so a test that plays several series
 * calls Forget between them.
 */
#include "slots/autospin.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/log_capture.h"
#include "options/overlay.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "slots/machine_entries.h"
#include "slots/paytable.h"
#include "slots/vegas_slots_fixture.h"

namespace {

class AutospinTest : public VegasSlotsTest {
  protected:
    Autospin& Series() { return *machine->GetComponent<Autospin>(); }
    // Steps until the series has ended and the machine is idle; false if it never does.
    bool RunSeries(int maxFrames = 60 * 600) {
        // The default bound is 36000 frames. The check comes after the step, so at least one frame
        // passes even when nothing runs.
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            // Both conditions are needed: a stopped series can leave its last spin still turning.
            if (!Series().running() && !machine->spinning) return true;
        }
        return false;
    }
    // The log's lines since the last Forget.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines = log.lines();
        // The captured log is copied whole and the part already seen is cut from the copy, so the
        // capture itself is unchanged.
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(seen_));
        return lines;
    }
    void Forget() { seen_ = log.lines().size(); }
    int Count(const std::string& what) const {
        int count = 0;
        for (const std::string& line : Lines()) count += line.starts_with(what) ? 1 : 0;
        return count;
    }
    // The last ending wins when several series ended since Forget; the result is empty when none
    // did. The prefix is 16 characters long, so substr(16) leaves just the reason.
    std::string Ending() const {
        std::string ending;
        for (const std::string& line : Lines())
            if (line.starts_with("Autospin ended: ")) ending = line.substr(16);
        return ending;
    }
    Overlay& Screen(std::string_view name) {
        for (const Ref<Overlay>& overlay : Series().overlays)
            if (overlay && overlay->gameObject().name == name) return *overlay;
        // A reference cannot stand for "not found", so a wrong name fails the test by an
        // exception.
        throw std::runtime_error("no screen " + std::string(name));
    }

    LogCapture log;
    // Index of the first log line that Lines still returns; Forget moves it to the end of the log.
    size_t seen_ = 0;
};

TEST_F(AutospinTest, ASeriesPlaysItsSpinsThroughTheMachinesOwnSpin) {
    profile->coins = 100000;
    Series().Begin(10);
    ASSERT_TRUE(RunSeries());
    EXPECT_EQ(Count("Spin started"), 10);
    EXPECT_EQ(Count("Spin ended"), 10);
    // Each a press of the Spin button, counted as any press.
    EXPECT_EQ(profile->counterBonus, 10);
    EXPECT_EQ(Ending(), Autospin::Reason(Autospin::Stop::Done));
}

TEST_F(AutospinTest, PressingAgainStopsTheSeriesAndTheSpinUnderWayEnds) {
    profile->coins = 100000;
    Series().Begin(25);
    while (Count("Spin ended") < 2) Frames(1);
    // After two spins of 25 the series must still be going, or the press below would start
    // something instead of stopping it.
    ASSERT_TRUE(machine->spinning || Series().running());
    Series().Press();
    // The series is over as soon as Press returns, while a spin already begun may still turn;
    // RunSeries waits for that one.
    EXPECT_FALSE(Series().running());
    ASSERT_TRUE(RunSeries());
    // Extra frames after the end would bring to light a spin that starts late.
    Frames(120);
    EXPECT_EQ(Count("Spin started"), Count("Spin ended"));
    // Two spins had ended before the press, and at most one more can have been under way.
    EXPECT_LE(Count("Spin started"), 3);
    EXPECT_EQ(Ending(), Autospin::Reason(Autospin::Stop::Pressed));
}

// The Auto button offers the series, counts its spins down, shows its press whether a series runs
// or not, and stops the series; it gives its place up to the free bonus's Collect button.
TEST_F(AutospinTest, TheAutoButtonStartsCountsAndStopsASeries) {
    profile->coins = 100000;
    auto* picture = GameObject::Find("Auto")->GetComponent<SpriteRenderer>();
    const TextLabel& caption = *Series().caption;
    EXPECT_EQ(caption.text, "AUTO");
    Tap("Auto");
    Frames(1);
    // The pressed picture lasts one frame and is gone on the next, so the checks must follow each
    // single step.
    EXPECT_NE(picture->sprite, Series().idleImage) << "pressed";
    Frames(1);
    EXPECT_EQ(picture->sprite, Series().idleImage);
    ASSERT_TRUE(Screen("AutospinChooser").shown());
    TapAndStep("Autospin10");
    Frames(1);
    ASSERT_TRUE(Series().running());
    EXPECT_FALSE(Screen("AutospinChooser").shown());
    while (Count("Spin ended") < 2) Frames(1);
    // The caption is compared with the live count, not a fixed number, since the next spin may
    // already have been taken off.
    EXPECT_EQ(caption.text, std::to_string(Series().spinsLeft()));
    EXPECT_LT(Series().spinsLeft(), 10);
    EXPECT_EQ(picture->sprite, Series().runningImage);
    Tap("Auto");
    Frames(1);
    EXPECT_NE(picture->sprite, Series().runningImage) << "pressed";
    Frames(1);
    EXPECT_FALSE(Series().running());
    EXPECT_EQ(Ending(), Autospin::Reason(Autospin::Stop::Pressed));
    EXPECT_EQ(picture->sprite, Series().idleImage);
    EXPECT_EQ(caption.text, "AUTO");
    // The last spin may still be turning after the stop; the machine has to be idle before the
    // Collect button is tried.
    ASSERT_TRUE(RunSeries());

    GameObject& collect =
        *machine->buttonInfo[slots::Index(slots::ButtonEntry::CollectBonus)].sprite;
    collect.SetActive(true);
    Frames(1);
    EXPECT_FALSE(picture->gameObject().activeSelf());
    // Hiding the Auto picture is not enough: a pointer at that place must also reach the Collect
    // button.
    EXPECT_EQ(PointerDispatch::Pick(ScreenPointOf("CollectBonus")), &collect);
    collect.SetActive(false);
    Frames(1);
    EXPECT_TRUE(picture->gameObject().activeSelf());
}

TEST_F(AutospinTest, ItNeverPressesForASpinItCannotAfford) {
    // Five lines at a line bet of 1 cost 5.
    profile->coins = 4;
    Series().Begin(10);
    Frames(30);
    EXPECT_FALSE(Series().running());
    // An unchanged press counter shows that the button was not pressed at all, which is more than
    // a press the machine turned down.
    EXPECT_EQ(profile->counterBonus, 0);
    EXPECT_EQ(Count("Spin started"), 0);
    EXPECT_EQ(Ending(), Autospin::Reason(Autospin::Stop::CannotAfford));
}

// A panel, a screen or an offer ends the series, and nothing spins while it shows.
TEST_F(AutospinTest, AnyPanelScreenOrOfferEndsTheSeries) {
    profile->coins = 100000;
    struct Case {
        const char* name;
        std::function<void(bool)> show;
    };
    // Builds a case's show function from a member pointer. The machine is looked up through this
    // when the function runs, not when the table is built.
    auto panel = [this](Ref<GameObject> VegasSlots::*field) {
        return [this, field](bool on) { (machine->*field)->SetActive(on); };
    };
    const Case cases[] = {
        {"double win offer", panel(&VegasSlots::DoubleWinPanel)},
        {"boosts", panel(&VegasSlots::boostPanel)},
        {"out of money", panel(&VegasSlots::isOutofMoney)},
        {"rate us", panel(&VegasSlots::rateus)},
        {"quit", panel(&VegasSlots::QuitPanel)},
        {"no connection", panel(&VegasSlots::NoInternetPanel)},
        {"bonus spin offer", panel(&VegasSlots::BonusSpinPanel)},
        {"pay table", [this](bool on) { machine->paytable->paytableBack->SetActive(on); }},
        {"free bonus", [this](bool on) { profile->freeBonusActive = on; }},
        {"settings, by their button during the spin",
         [this](bool on) {
             // This case taps the real button and steps frames while the machine may be spinning;
             // the statistics case shows its screen directly.
             if (on) {
                 TapAndStep("Settings");
             } else {
                 Screen("SettingsPanel").Hide();
             }
         }},
        {"statistics",
         [this](bool on) {
             if (on) {
                 Screen("StatisticsScreen").Show();
             } else {
                 Screen("StatisticsScreen").Hide();
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Series().Begin(25);
        while (Count("Spin ended") == 0) Frames(1);
        // Taken before the panel shows. The count must stay at this value through the second Begin
        // and the 120 frames after it.
        const int spins = Count("Spin started");
        c.show(true);
        // One frame is all the series gets to notice the panel.
        Frames(1);
        EXPECT_FALSE(Series().running());
        EXPECT_EQ(Ending(), Autospin::Reason(Autospin::Stop::PanelOpened));
        // A series begun under it ends before it spins.
        Series().Begin(25);
        Frames(120);
        EXPECT_EQ(Count("Spin started"), spins);
        c.show(false);
        ASSERT_TRUE(RunSeries());
        // Without this the next case would find the old "Spin ended" line and not wait for a spin
        // of its own, and Ending could return this case's reason.
        Forget();
    }
}

TEST_F(AutospinTest, ABigWinEndsTheSeries) {
    profile->coins = 100000;
    // Cherries everywhere: five paying lines are 40 line bets.
    OnlySymbol(0);
    Series().Begin(100);
    ASSERT_TRUE(RunSeries());
    EXPECT_EQ(Ending(), Autospin::Reason(Autospin::Stop::BigWin));
    EXPECT_TRUE(machine->bigWin->activeSelf());
    // Fewer than 100 spins shows that the win cut the series short and that it did not simply run
    // out.
    EXPECT_LT(Count("Spin started"), 100);
}

TEST_F(AutospinTest, ABonusEndsTheSeries) {
    profile->coins = 100000;
    // The order matters: the current bonus ID picks the symbol before the next line sets that ID
    // to 0.
    OnlySymbol(machine->bonusIconID);
    machine->bonusIconID = 0;
    Series().Begin(100);
    ASSERT_TRUE(RunSeries());
    EXPECT_EQ(Ending(), Autospin::Reason(Autospin::Stop::BonusStarted));
    EXPECT_LT(Count("Spin started"), 100);
}
}  // namespace
