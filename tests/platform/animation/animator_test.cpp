#include "platform/animation/animator.h"

#include "platform/engine_fixture.h"
#include "platform/game_object.h"

namespace {

// A state that moves x from 0 to 4 over 1 s, looping.
class AnimatorTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = &CreateGameObject("Runner");
        animator = &object->AddComponent<Animator>();
        AnimationClip run("Run", 1, WrapMode::Loop);
        run.SetCurve("", AnimatedProperty::LocalPosition(AnimatedProperty::Axis::X),
                     AnimationCurve::Linear(0, 0, 1, 4));
        animator->AddState(std::move(run));
        ASSERT_TRUE(animator->Play("Run"));
    }
    float X() const { return object->transform().localPosition.x; }

    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, SpeedScalesThePaceAndAChangeKeepsThePose) {
    Frames(15);
    EXPECT_NEAR(X(), 1, 1e-3);
    animator->speed = 2;
    Frames(1);
    // From the pose it had, on at twice the pace: no jump to where speed 2 would have been.
    EXPECT_NEAR(X(), 1 + 8.0f / 60, 1e-3);
    animator->speed = 0;
    Frames(10);
    EXPECT_NEAR(X(), 1 + 8.0f / 60, 1e-3);
}

TEST_F(AnimatorTest, PlayingRestartsAndUnknownStatesChangeNothing) {
    Frames(30);
    EXPECT_FALSE(animator->Play("Gallop"));
    EXPECT_TRUE(animator->IsPlaying("Run"));
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-3);
    EXPECT_TRUE(animator->Play("Run"));
    EXPECT_EQ(X(), 0);
    Frames(75);
    // Looped once and a quarter on.
    EXPECT_NEAR(animator->stateTime(), 0.25f, 1e-3);
}

}  // namespace
