/*
 * Runs race components on objects in the engine fixture and reads what they did from the child
 * transforms. Widths, prefabs and horse data are set before Frames(1), and the results are checked
 * after that frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "minigames/race/finish_text.h"
#include "minigames/race/game.h"
#include "minigames/race/horse.h"
#include "minigames/race/track_manager.h"
#include "platform/debug.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace {

class RacePartsTest : public EngineTest {};

TEST_F(RacePartsTest, TheTrackLaysItsSegmentsSideBySideFromTheFirst) {
    GameObject& track = CreateGameObject("Track");
    auto& manager = track.AddComponent<TrackManager>();
    for (float width : {2.0f, 3.0f, 1.5f}) {
        GameObject& segment = CreateGameObject("Segment", &track.transform());
        segment.transform().localPosition = {5, -1, 4};
        segment.AddComponent<SpriteRenderer>().drawSize = Vector2{width, 1};
    }
    // The second segment is thrown off on every axis, so a correct layout cannot come from where
    // it already stood.
    track.transform().GetChild(1)->localPosition = {-30, 9, 9};
    Frames(1);
    EXPECT_FLOAT_EQ(manager.TrackWidth(), 6.5f);
    // Each x is the previous x plus the previous width: 5, then 5 + 2 = 7, then 7 + 3 = 10. The
    // first segment also gives the shared y of -1, while z becomes 0 even for the first, which
    // began at 4.
    const float expected[] = {5, 7, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(track.transform().GetChild(i)->localPosition, Vector3(expected[i], -1, 0)) << i;
    }
}

// A label template: its child "Textfinis" carries the text.
void BuildLabel(GameObject& root) {
    GameObject& text = CreateGameObject("Textfinis", &root.transform());
    text.AddComponent<UIRect>();
    text.AddComponent<UIText>();
}

TEST_F(RacePartsTest, FinishTextNamesAHorseSixTimesOrSaysThereIsNoRace) {
    const auto log = std::filesystem::path(::testing::TempDir()) / "finish_text_log.txt";
    ASSERT_TRUE(Debug::OpenLogFile(log.string()));
    const Prefab label{"FinishLabel", BuildLabel};
    GameObject& lonely = CreateGameObject("Lonely");
    lonely.AddComponent<FinishText>().finishLabel = label;
    Frames(1);
    // The log is closed before it is read back, so that everything written to it has reached the
    // file.
    Debug::CloseLogFile();
    std::stringstream said;
    said << std::ifstream(log).rdbuf();
    EXPECT_NE(said.str().find("Prazna"), std::string::npos);
    EXPECT_EQ(lonely.transform().childCount(), 0);

    // From here the scene has a game and a placed horse, both created before the maker gets its
    // frame. The first half had neither, and expected a log entry and no labels.
    CreateGameObject("Game").AddComponent<Game>();
    auto& horse = CreateGameObject("Horse").AddComponent<Horse>();
    horse.Place = 3;
    horse.Name = "Tidewater";
    GameObject& maker = CreateGameObject("Maker");
    maker.AddComponent<FinishText>().finishLabel = label;
    Frames(1);
    ASSERT_EQ(maker.transform().childCount(), FinishText::kLabels);
    // Every copy carries the same text: place 3 with its ordinal ending, then the name, with no
    // space between them.
    for (Transform* copy : maker.transform().children()) {
        EXPECT_EQ(copy->Find("Textfinis")->gameObject().GetComponent<UIText>()->text,
                  "3rdTidewater");
    }
}

}  // namespace
