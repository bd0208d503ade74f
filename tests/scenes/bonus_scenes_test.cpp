/*
 * Loads the two bonus scenes through the game's own scene registration and checks, after one
 * frame, that each board is filled and a profile object exists.
 */
#include <gtest/gtest.h>

#include "minigames/memory/shuffle.h"
#include "minigames/race/game.h"
#include "platform/world.h"
#include "profile/profile_fixture.h"
#include "scenes/scene_registry.h"

namespace {

// The game's own registry, with the shipped designer data.
class BonusScenesTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterScenes();
    }
};

TEST_F(BonusScenesTest, TheMemoryMatchDealsTheShippedKinds) {
    ASSERT_TRUE(SceneManager::LoadImmediately("memorygame_c#"));
    Frames(1);
    auto* shuffle = FindObjectOfType<Shuffle>();
    ASSERT_NE(shuffle, nullptr);
    EXPECT_GE(shuffle->cards.size(), 6u);
    // Each kind is dealt three times, so the minimum of six kinds gives at least 18 cards.
    EXPECT_EQ(shuffle->allMemoryCard.size(), shuffle->cards.size() * 3);
    EXPECT_NE(GameObject::Find("UserData(Clone)"), nullptr);
}

TEST_F(BonusScenesTest, TheHorseRaceFieldsSixHorses) {
    ASSERT_TRUE(SceneManager::LoadImmediately("HorseRaceGame"));
    Frames(1);
    auto* game = FindObjectOfType<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->HorsesInfo.size(), 6u);
    EXPECT_EQ(Game::PlayerCredits, 1000);
    EXPECT_NE(GameObject::Find("UserData(Clone)"), nullptr);
}

}  // namespace
