// The machine's Lobby button and the way back, in the game's own scenes.
#include <gtest/gtest.h>

#include <optional>

#include "platform/input.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/world.h"
#include "profile/lobby.h"
#include "profile/lobby_rules.h"
#include "profile/profile_fixture.h"
#include "scenes/scene_registry.h"
#include "slots/vegas_slots.h"

namespace {

class LobbyTripTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterScenes();
        EngineLoop::hooks().input = [this] {
            if (release_) InputFeed::Release(*release_);
            release_.reset();
            if (press_) InputFeed::Press(*press_);
            release_ = press_;
            press_.reset();
            PointerDispatch::Update();
        };
        ASSERT_TRUE(SceneManager::LoadImmediately("Brasswick"));
        Frames(2);
    }
    void TearDown() override {
        PointerDispatch::Reset();
        ProfileTest::TearDown();
    }
    // A press on the next frame and its release on the one after; screen points, origin
    // bottom-left.
    void TapAt(Vector2 screen) {
        press_ = screen;
        Frames(3);
    }
    void TapObject(const char* name) {
        const auto at = ScreenPointOfObject(name);
        ASSERT_TRUE(at) << name;
        TapAt(*at);
    }
    static VegasSlots* Machine() { return FindObjectOfType<VegasSlots>(); }

    std::optional<Vector2> press_, release_;
};

TEST_F(LobbyTripTest, TheLobbyAndBackKeepTheCoinsTheLevelAndTheFreeBonusTimer) {
    UserData* profile = Machine()->userData.get();
    ASSERT_NE(profile, nullptr);
    profile->coins = profile->fluxCoins = 1234;
    profile->AddExperience(1500);
    const int level = profile->level;
    const DateTime lastFreeBonus = profile->lastFreeBonusDate;
    const float interval = profile->intervalTimer;

    TapObject("Lobby");
    const Lobby* lobby = FindObjectOfType<Lobby>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(Machine(), nullptr);
    Frames(10);
    // The lobby's Brasswick picture, the first machine of its row.
    const auto layout = LobbyRules::Arrange(lobby->slotData, lobby->buttonSize, 0, 600, level);
    const Rect first = layout.buttons[0].rect;
    TapAt({layout.group.x + first.x + first.width / 2,
           1024 - (layout.group.y + first.y + first.height / 2)});
    ASSERT_NE(Machine(), nullptr);
    EXPECT_EQ(Machine()->userData.get(), profile);
    EXPECT_EQ(profile->coins, 1234);
    EXPECT_EQ(profile->level, level);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), level);
    EXPECT_EQ(profile->lastFreeBonusDate.ToBinary(), lastFreeBonus.ToBinary());
    // The free bonus's check went on counting through the trip.
    EXPECT_NE(profile->intervalTimer, interval);
    EXPECT_EQ(FindObjectOfType<Lobby>(), nullptr);
}

TEST_F(LobbyTripTest, TheLobbyButtonWaitsForTheSpin) {
    UserData* profile = Machine()->userData.get();
    TapObject("Spin");
    ASSERT_TRUE(Machine()->spinning);
    TapObject("Lobby");
    EXPECT_NE(Machine(), nullptr);
    profile->scattersLeft = 2;
    while (Machine()->spinning) Frames(1);
    TapObject("Lobby");
    EXPECT_NE(Machine(), nullptr);
}
}  // namespace
