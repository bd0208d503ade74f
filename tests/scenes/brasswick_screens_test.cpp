// The screens over the machine (settings, statistics, help) and the keys, in the real scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "options/overlay.h"
#include "options/panel_slider.h"
#include "options/panel_toggle.h"
#include "options/player_settings.h"
#include "platform/audio/audio.h"
#include "platform/render/motion.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "profile/scene_names.h"
#include "slots/desktop_keys.h"
#include "slots/machine_entries.h"
#include "slots/paytable.h"
#include "slots/vegas_slots_fixture.h"
#include "statistics/statistics_store.h"

namespace {
namespace fs = std::filesystem;

constexpr KeyCode Letter(char c) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
}

class BrasswickScreensTest : public VegasSlotsTest {
  protected:
    void BeforeLoad() override {
        dir_ = fs::path(::testing::TempDir()) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        statistics = StatisticsStore::Open(dir_ / kStatisticsFileName, SceneNames::kBrasswick);
        Statistics::Use(statistics.get());
    }
    void TearDown() override {
        VegasSlotsTest::TearDown();
        Statistics::Use(nullptr);
        statistics.reset();
        PlayerSettings::Reset();
        fs::remove_all(dir_);
    }

    Overlay& Screen(std::string_view name) const {
        Overlay* found = nullptr;
        for (const Ref<Overlay>& overlay : machine->GetComponent<DesktopKeys>()->overlays) {
            if (overlay && overlay->gameObject().name == name) found = overlay.get();
        }
        // Every screen the scene builds is among them.
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    bool Shown(std::string_view name) const { return Screen(name).shown(); }
    std::string Text(std::string_view name) const {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<TextLabel>()->text : "";
    }
    void Key(KeyCode key) {
        PressKey(key);
        Frames(2);
    }
    static SpinRecord Spin(float bet, float win) {
        SpinRecord spin;
        spin.machine = SceneNames::kBrasswick;
        spin.time = "2026-12-24 10:04:31";
        spin.lines = 5;
        spin.bet = bet;
        spin.win = win;
        return spin;
    }

    fs::path dir_;
    std::unique_ptr<StatisticsStore> statistics;
};

TEST_F(BrasswickScreensTest, TheSettingsPanelShowsWhatIsKeptAndAppliesEachChangeAtOnce) {
    PlayerSettingsValues kept;
    kept.effectsVolume = 30;
    kept.quickSpin = true;
    PlayerSettings::Load(dir_ / PlayerSettings::kFileName);
    PlayerSettings::Set(kept);
    TapAndStep("Settings");
    Frames(1);
    ASSERT_TRUE(Shown("SettingsPanel"));
    EXPECT_EQ(GameObject::Find("EffectsVolume")->GetComponent<PanelSlider>()->value, 30);
    EXPECT_EQ(Text("EffectsValue"), "30 %");
    EXPECT_TRUE(GameObject::Find("QuickSpin")->GetComponent<PanelToggle>()->on);

    TapAndStep("Mute");
    Frames(1);
    EXPECT_TRUE(Audio::mix().muted);
    TapAndStep("ReducedMotion");
    Frames(1);
    EXPECT_TRUE(Motion::reduced());
    // Three quarters along the music track.
    const Vector2 middle = ScreenPointOf("MusicVolume");
    TapAt({middle.x + 0.25f * (420 - 6), middle.y});
    Frames(2);
    EXPECT_EQ(Text("MusicValue"), "75 %");
    EXPECT_FLOAT_EQ(Audio::mix().music, 0.75f);

    PlayerSettings::Reset();
    PlayerSettings::Load(dir_ / PlayerSettings::kFileName);
    const PlayerSettingsValues& now = PlayerSettings::Get();
    EXPECT_EQ(now.effectsVolume, 30);
    EXPECT_EQ(now.musicVolume, 75);
    EXPECT_TRUE(now.muted && now.quickSpin && now.reducedMotion);
    TapAndStep("CloseSettings");
    Frames(1);
    EXPECT_FALSE(Shown("SettingsPanel"));
}

TEST_F(BrasswickScreensTest, EscapeClosesTheTopScreenAloneAndOnlyThenAsksToQuit) {
    Screen("SettingsPanel").Show();
    Frames(1);
    TapAndStep("OpenStatistics");
    Frames(1);
    ASSERT_TRUE(Shown("StatisticsScreen"));
    Key(KeyCode::Escape);
    EXPECT_FALSE(Shown("StatisticsScreen"));
    EXPECT_TRUE(Shown("SettingsPanel"));
    EXPECT_FALSE(machine->QuitPanel->activeSelf());
    Key(KeyCode::Escape);
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_FALSE(machine->QuitPanel->activeSelf());
    Key(KeyCode::Escape);
    EXPECT_TRUE(machine->QuitPanel->activeSelf());
}

TEST_F(BrasswickScreensTest, TheStatisticsScreenShowsTheStoreAndItsResetAsksFirst) {
    for (int i = 0; i < 9; ++i) {
        SpinRecord spin = Spin(5, i == 8 ? 40 : 0);
        spin.face = {0, 1, 2, 3, 4, 5, 6, 7, 1};
        spin.blankStops = {false, true, false};
        statistics->BeginSpin(spin);
        statistics->FinishSpin();
    }
    statistics->AddBonus(SceneNames::kBrasswick, "pick", 300);
    Key(Letter('s'));
    ASSERT_TRUE(Shown("StatisticsScreen"));
    EXPECT_EQ(Text("Figure1"), "Spins played");
    EXPECT_EQ(Text("FigureMachine1"), "9");
    EXPECT_EQ(Text("FigureMachine4"), "88.9 %");
    EXPECT_EQ(Text("Figure5"), "Exact line return");
    EXPECT_EQ(Text("FigureMachine5"), "94.9 %");
    EXPECT_EQ(Text("FigureMachine8"), "1 for 300");
    EXPECT_EQ(Text("Page"), "1 / 2");
    GameObject* newest = GameObject::Find("Spin1");
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->transform().Find("Win")->gameObject().GetComponent<TextLabel>()->text, "40");
    EXPECT_EQ(newest->transform().Find("Time")->gameObject().GetComponent<TextLabel>()->text,
              "12-24 10:04");
    // The face reel by reel: the middle reel rested on a blank gap and shows faint.
    std::vector<SpriteRenderer*> cells;
    for (Transform* child : newest->transform().children()) {
        if (child->gameObject().name == "Cell")
            cells.push_back(child->gameObject().GetComponent<SpriteRenderer>());
    }
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[8]->sprite, cells[1]->sprite);
    EXPECT_NE(cells[8]->sprite, cells[0]->sprite);
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        EXPECT_EQ(cells[cell]->color.a < 1, cell / 3 == 1) << cell;
    }
    TapAndStep("NextSpins");
    Frames(1);
    EXPECT_EQ(Text("Page"), "2 / 2");
    EXPECT_NE(GameObject::Find("Spin2"), nullptr);
    EXPECT_EQ(GameObject::Find("Spin3"), nullptr);

    TapAndStep("ResetStatistics");
    Frames(1);
    TapAndStep("ConfirmResetNo");
    Frames(1);
    EXPECT_EQ(statistics->totals().spins, 9);
    TapAndStep("ResetStatistics");
    Frames(1);
    ASSERT_TRUE(Shown("ConfirmReset"));
    TapAndStep("ConfirmResetYes");
    Frames(1);
    EXPECT_EQ(statistics->totals(), StatisticsTotals{});
    EXPECT_EQ(Text("FigureMachine1"), "0");
    EXPECT_NE(GameObject::Find("NoSpins"), nullptr);
    EXPECT_EQ(GameObject::Find("Spin1"), nullptr);
}

TEST_F(BrasswickScreensTest, KeysPressTheMachinesButtonsUntilAScreenCoversIt) {
    struct Case {
        KeyCode key;
        int lines;
        float bet;
    };
    for (const Case c : {Case{KeyCode::RightArrow, 1, 0}, Case{KeyCode::LeftArrow, 4, 0},
                         Case{KeyCode::UpArrow, 5, 1}, Case{KeyCode::DownArrow, 5, 2}}) {
        machine->lineCount = 5;
        profile->currentBet = 0;
        Key(c.key);
        EXPECT_EQ(machine->lineCount, c.lines);
        EXPECT_EQ(profile->currentBet, c.bet);
    }
    Key(KeyCode::F1);
    ASSERT_TRUE(Shown("HelpOverlay"));
    const int lines = machine->lineCount;
    Key(KeyCode::RightArrow);
    Key(Letter('m'));
    Key(KeyCode::Space);
    EXPECT_EQ(machine->lineCount, lines);
    EXPECT_FALSE(machine->spinning);
    Key(KeyCode::Question);
    EXPECT_FALSE(Shown("HelpOverlay"));
    Key(Letter('p'));
    EXPECT_TRUE(machine->paytable->paytableBack->activeSelf());
    Key(Letter('p'));
    EXPECT_FALSE(machine->paytable->paytableBack->activeSelf());
    Key(Letter('m'));
    EXPECT_TRUE(machine->spinning);
    EXPECT_EQ(profile->currentBet, 2);
}

// While the pick board hides the machine the keys open none of its screens (they would show
// nowhere and hold the keys) and press none of its buttons (their places are the board's).
TEST_F(BrasswickScreensTest, TheKeysRestWhileThePickBoardHidesTheMachine) {
    profile->bonusGame = 5;
    machine->tempBonusState = 3;
    machine->CallBonus();
    Frames(5 * 60);
    ASSERT_FALSE(machine->GetComponent<Camera>()->enabled());
    for (const KeyCode key : {Letter('s'), KeyCode::F1, Letter('a'), Letter('p'), KeyCode::Space,
                              KeyCode::LeftArrow, Letter('m')}) {
        Key(key);
    }
    for (const char* screen : {"StatisticsScreen", "HelpOverlay", "AutospinChooser"}) {
        EXPECT_FALSE(Shown(screen)) << screen;
    }
    EXPECT_FALSE(machine->paytable->paytableBack->activeSelf());
    EXPECT_EQ(machine->picks, 3);
}

// Under reduced motion what flashes is drawn steady: a winning symbol's win frames as one, the
// blinking DOUBLE and COLLECT buttons as their unlit pictures.
TEST_F(BrasswickScreensTest, ReducedMotionHoldsTheFlashingPicturesSteady) {
    const Sprite* collectLit = machine->collectBonusButtonUpLight;
    const Sprite* collectUp =
        machine->buttonInfo[slots::Index(slots::ButtonEntry::CollectBonus)].buttonUp;
    Motion::SetReduced(true);
    for (const IconInfo& icon : machine->iconInfo) {
        SCOPED_TRACE(icon.Name);
        if (icon.spriteAnimation.empty()) continue;
        EXPECT_EQ(Motion::Shown(icon.sprite), icon.sprite);
        std::set<const Sprite*> shown;
        for (size_t i = 1; i < icon.spriteAnimation.size(); ++i) {
            shown.insert(Motion::Shown(icon.spriteAnimation[i]));
        }
        EXPECT_EQ(shown.size(), 1u);
    }
    EXPECT_EQ(Motion::Shown(machine->winBetButtonUpLight), machine->winBetButtonUp);
    EXPECT_EQ(Motion::Shown(collectLit), collectUp);
    Motion::SetReduced(false);
    EXPECT_EQ(Motion::Shown(machine->winBetButtonUpLight), machine->winBetButtonUpLight);
    EXPECT_EQ(Motion::Shown(collectLit), collectLit);
}
}  // namespace
