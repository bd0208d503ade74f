// The prize comes from the physics: the slice whose trigger the pointer's trigger met last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "minigames/wheel/wheel_fixture.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint_2d.h"

using namespace Rotafex;

class WheelPhysicsTest : public WheelSceneTest {};

TEST_F(WheelPhysicsTest, TheSliceUnderThePointerIsTheOneTheSpinAimedAt) {
    Open();
    // Each spin starts where the last one stopped, so the starts vary as well.
    for (int randomTime : {1, 2}) {
        for (int a = 0; a < 16; ++a) {
            SCOPED_TRACE(::testing::Message() << "length " << randomTime << ", slice " << a);
            ASSERT_TRUE(SpinAimedAt(randomTime, a));
            EXPECT_EQ(wheel->SelectedReward(), a);
        }
    }
}

namespace {
// Written by the flap's own contact callbacks: the pegs it touches now.
struct FlapTouches : Behaviour {
    std::set<GameObject*> pegs;
    int begun = 0;
    void OnCollisionEnter2D(Collider& other) override {
        pegs.insert(&other.gameObject());
        ++begun;
    }
    void OnCollisionExit2D(Collider& other) override { pegs.erase(&other.gameObject()); }
};

int Clicks() {
    int clicks = 0;
    for (const auto& record : Audio::playLog()) clicks += record.clip == "wheel_click";
    return clicks;
}
}  // namespace

TEST_F(WheelPhysicsTest, PegsLightAndClickAsTheFlapTouchesThem) {
    Open();
    GameObject* flap = GameObject::Find("PointerFlap");
    auto& touches = flap->AddComponent<FlapTouches>();
    auto* hinge = flap->GetComponent<HingeJoint2D>();
    AimNextSpin(1, 5);
    wheel->StartSpin();
    float widest = 0;
    while (wheel->spinning) {
        const int clicksBefore = Clicks();
        const int begunBefore = touches.begun;
        Frames(1);
        // The spin's end puts every peg out, touched or not.
        if (!wheel->spinning) break;
        for (int s = 0; s < 16; ++s) {
            for (int p = 0; p < 3; ++p) {
                GameObject& peg = Slice(s).pointCollider[p]->gameObject();
                EXPECT_EQ(PegLook(s, p) == wheel->pointSp[1], touches.pegs.contains(&peg))
                    << "slice " << s << " peg " << p << " at " << WheelAngle();
            }
        }
        // A click for every new touch while a channel is free.
        bool allBusy = true;
        for (const auto& channel : wheel->audSource) allBusy = allBusy && channel->isPlaying();
        const int begun = touches.begun - begunBefore;
        const int clicked = Clicks() - clicksBefore;
        EXPECT_LE(clicked, begun);
        if (clicked < begun) {
            EXPECT_TRUE(allBusy) << "a click dropped at " << WheelAngle();
        }
        widest = std::max(widest, std::abs(hinge->jointAngle()));
    }
    // Over two turns and more the flap meets most of the 100-odd pegs going by, and swings.
    EXPECT_GT(touches.begun, 60);
    EXPECT_GT(Clicks(), 40);
    EXPECT_GT(widest, 10);
}
