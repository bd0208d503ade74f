/*
 * Checks the animation parts from the bottom up: curves turn a time into a value, clips map
 * elapsed time by their wrap mode and collect events, and the Animation component applies both to
 * objects frame by frame. The component tests step the engine at 60 frames a second, so Frames(30)
 * is half a second. Most of them play the clip from Slide(), whose straight lines make the
 * expected values easy to work out: x is 6 times the clip time.
 */
#include "platform/animation/animation.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace {
using AnimatedProperty::Axis;

TEST(AnimationCurveTest, LinearAndSmoothMeetTheirKeysAndHoldOutside) {
    const AnimationCurve linear({{0, 0}, {1, 10}, {2, 0}});
    const AnimationCurve smooth({{0, 0}, {1, 10}, {2, 0}}, AnimationCurve::Interpolation::Smooth);
    // Both kinds of curve must pass through their keys, and before the first or after the last key
    // they hold that key's value.
    for (const AnimationCurve* curve : {&linear, &smooth}) {
        EXPECT_FLOAT_EQ(curve->Evaluate(-1), 0);
        EXPECT_FLOAT_EQ(curve->Evaluate(1), 10);
        EXPECT_FLOAT_EQ(curve->Evaluate(3), 0);
    }
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 2.5f);
    // Eases in from the flat start, so it lags the straight line early on.
    EXPECT_LT(smooth.Evaluate(0.25f), 2.5f);
    // The curve is symmetric, so its midpoint is exactly halfway whatever the easing.
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurveTest, TangentsFollowEachKeysOwnSlopes) {
    // Leaves 0 at slope 2 and arrives flat at 1; the neighbour rule would leave flat.
    const AnimationCurve curve({{0, 0, 0, 2}, {1, 1, 0, 0}},
                               AnimationCurve::Interpolation::Tangents);
    // Halfway along a cubic segment the value is the mean of both ends plus an eighth of the
    // length times the leaving slope minus the arriving one: 0.5 + (2 - 0) / 8 = 0.75.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);
    // A small step from each end measures the slope there, about 2 at the start and about 0 at the
    // end.
    const float h = 1e-3f;
    EXPECT_NEAR(curve.Evaluate(h) / h, 2, 1e-2);
    EXPECT_NEAR((1 - curve.Evaluate(1 - h)) / h, 0, 1e-2);
    // The arriving slope belongs to the second key of a segment, the leaving one to the first.
    const AnimationCurve threeKeys({{0, 0, 9, 0}, {1, 1, 0, 0}, {2, 1, 0, 9}},
                                   AnimationCurve::Interpolation::Tangents);
    // A key holds time, value, arriving slope and leaving slope. The two 9s lie outside the curve,
    // before the first key and after the last, so they must have no effect. If the slopes were
    // swapped, the first result would be 0.5 + 9 / 8 = 1.625.
    EXPECT_FLOAT_EQ(threeKeys.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(threeKeys.Evaluate(1.5f), 1);
}

TEST(AnimationCurveTest, KeysAreSortedByTime) {
    // The keys are given backwards, and halfway between them is still 5.
    EXPECT_FLOAT_EQ(AnimationCurve({{1, 10}, {0, 0}}).Evaluate(0.5f), 5);
}

TEST(AnimationClipTest, WrapModesMapElapsedTime) {
    struct Case {
        WrapMode mode;
        float elapsed, expected;
        bool finished;
    };
    // The clip lasts 2 s. Loop takes off whole rounds, so 4.25 gives 0.25. PingPong needs 4 s to
    // go there and back, so 2.5 is on the way back at 4 - 2.5 = 1.5. ClampForever stays at 2 like
    // Once but does not count as finished.
    const Case cases[] = {
        {WrapMode::Once, 0.5f, 0.5f, false},         {WrapMode::Once, 3.0f, 2.0f, true},
        {WrapMode::Loop, 2.5f, 0.5f, false},         {WrapMode::Loop, 4.25f, 0.25f, false},
        {WrapMode::PingPong, 2.5f, 1.5f, false},     {WrapMode::PingPong, 4.5f, 0.5f, false},
        {WrapMode::ClampForever, 9.0f, 2.0f, false},
    };
    for (const Case& c : cases) {
        const AnimationClip clip("c", 2, c.mode);
        EXPECT_FLOAT_EQ(clip.WrapTime(c.elapsed), c.expected) << static_cast<int>(c.mode);
        EXPECT_EQ(clip.Finished(c.elapsed), c.finished) << static_cast<int>(c.mode);
    }
}

class AnimationTest : public EngineTest {
  protected:
    // Moves x from 0 to 6 over 1 s and scales the grandchild "Lid/Gem" from 1 to 3.
    static AnimationClip Slide(WrapMode mode) {
        AnimationClip clip("Slide", 1, mode);
        // Paths start at the object that holds the Animation, and an empty path is that object
        // itself.
        clip.SetCurve("", AnimatedProperty::LocalPosition(Axis::X),
                      AnimationCurve::Linear(0, 0, 1, 6));
        clip.SetCurve("Lid/Gem", AnimatedProperty::UniformScale(),
                      AnimationCurve::Linear(0, 1, 1, 3));
        return clip;
    }

    // Builds Chest > Lid > Gem, the tree that the path "Lid/Gem" needs, and puts the Animation on
    // the chest. The gem is kept in the fixture so that tests can read its scale.
    Animation& Animated(WrapMode mode) {
        GameObject& chest = CreateGameObject("Chest");
        GameObject& lid = CreateGameObject("Lid", &chest.transform());
        gem = &CreateGameObject("Gem", &lid.transform());
        Animation& animation = chest.AddComponent<Animation>();
        animation.AddClip(Slide(mode));
        return animation;
    }

    float X(const Animation& a) const { return a.transform().localPosition.x; }
    GameObject* gem = nullptr;
};

TEST_F(AnimationTest, OnceReachesItsEndValueAtItsLengthAndStops) {
    Animation& animation = Animated(WrapMode::Once);
    ASSERT_TRUE(animation.Play("Slide"));
    Frames(30);
    EXPECT_NEAR(X(animation), 3, 1e-3);
    EXPECT_NEAR(gem->transform().localScale.y, 2, 1e-3);
    EXPECT_TRUE(animation.IsPlaying("Slide"));
    // These frames complete the 1 s length. The end value has to be applied before the clip stops,
    // or x would stay just short of 6.
    Frames(30);
    EXPECT_NEAR(X(animation), 6, 1e-3);
    EXPECT_NEAR(gem->transform().localScale.z, 3, 1e-3);
    EXPECT_FALSE(animation.isPlaying());
    // Further frames must not move the object back to its start.
    Frames(5);
    EXPECT_NEAR(X(animation), 6, 1e-3);
}

TEST_F(AnimationTest, LoopWrapsAndKeepsPlaying) {
    Animation& animation = Animated(WrapMode::Loop);
    animation.Play("Slide");
    // 75 frames are 1.25 s, which wraps to 0.25 s, and 6 * 0.25 = 1.5.
    Frames(75);
    EXPECT_NEAR(X(animation), 1.5, 1e-3);
    EXPECT_TRUE(animation.isPlaying());
}

TEST_F(AnimationTest, ClampForeverHoldsTheLastFrameWhilePlaying) {
    Animation& animation = Animated(WrapMode::ClampForever);
    animation.Play("Slide");
    // Twice the clip's length. Unlike Once, the clip still counts as playing.
    Frames(120);
    EXPECT_NEAR(X(animation), 6, 1e-3);
    EXPECT_TRUE(animation.IsPlaying("Slide"));
}

TEST_F(AnimationTest, PlayRestartsFromTheFirstFrameAtOnce) {
    Animation& animation = Animated(WrapMode::Once);
    animation.Play("Slide");
    Frames(45);
    animation.Play("Slide");
    // No frame has run since Play(), so Play() itself must put the object back at time 0. Before
    // that x was at 4.5.
    EXPECT_FLOAT_EQ(X(animation), 0);
    Frames(15);
    EXPECT_NEAR(X(animation), 1.5, 1e-3);
}

TEST_F(AnimationTest, StopLeavesTheObjectWhereItWas) {
    Animation& animation = Animated(WrapMode::Loop);
    animation.Play("Slide");
    Frames(30);
    animation.Stop();
    Frames(10);
    EXPECT_FALSE(animation.isPlaying());
    // Half a second in, x is 3, and Stop() neither rewinds it nor jumps to the end.
    EXPECT_NEAR(X(animation), 3, 1e-3);
}

TEST_F(AnimationTest, UnknownClipsAreReportedAndIgnored) {
    Animation& animation = Animated(WrapMode::Once);
    // An unknown name makes Play() return false and clip() return null, and nothing starts.
    EXPECT_FALSE(animation.Play("BonusEnd"));
    EXPECT_EQ(animation.clip("BonusEnd"), nullptr);
    EXPECT_FLOAT_EQ(animation.clip("Slide")->length, 1);
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, MissingChildPathIsSkipped) {
    // This chest has no Lid, so the scale curve finds no target, while the curve for x must run as
    // usual.
    GameObject& chest = CreateGameObject("Chest");
    Animation& animation = chest.AddComponent<Animation>();
    animation.AddClip(Slide(WrapMode::Once));
    animation.Play("Slide");
    Frames(60);
    EXPECT_NEAR(X(animation), 6, 1e-3);
}

// The smallest component that ColorAlpha can drive: it needs a member named color.
struct Tinted : Component {
    Color color;
};

TEST_F(AnimationTest, ColorAlphaDrivesTheComponentsColour) {
    GameObject& word = CreateGameObject("Word");
    Tinted& tint = word.AddComponent<Tinted>();
    Animation& animation = word.AddComponent<Animation>();
    AnimationClip fade("Fade", 0.5f);
    fade.SetCurve("", AnimatedProperty::ColorAlpha<Tinted>(),
                  AnimationCurve::Linear(0, 1, 0.5f, 0));
    animation.AddClip(fade);
    animation.Play("Fade");
    // 30 frames are the clip's whole 0.5 s, so the alpha has reached its last key.
    Frames(30);
    EXPECT_FLOAT_EQ(tint.color.a, 0);
}

TEST_F(AnimationTest, DefaultClipPlaysWhenTheComponentWakes) {
    // The component wakes at EndBuild(), which leaves time to add the clip and name it as the
    // default first. No frame is run, so the waking itself must start the clip.
    World::Get().BeginBuild();
    GameObject& word = CreateGameObject("Word");
    Animation& animation = word.AddComponent<Animation>();
    animation.AddClip(Slide(WrapMode::Once));
    animation.defaultClip = "Slide";
    World::Get().EndBuild();
    EXPECT_TRUE(animation.IsPlaying("Slide"));
}
}  // namespace

namespace {
// Writes down the named calls its object receives.
struct CallLog : Behaviour {
    std::vector<std::string> calls;
    std::function<void(std::string_view)> onCall;
    // Copies the name, as the view may not outlive the call. The call is noted before onCall runs,
    // so the log stays in order even if the callback starts another clip.
    bool ReceiveMessage(std::string_view name) override {
        calls.emplace_back(name);
        if (onCall) onCall(name);
        return true;
    }
};
}  // namespace

TEST(AnimationClipTest, EventsArePassedOnceOrOnEveryRoundByTheWrapMode) {
    struct Case {
        WrapMode mode;
        float from, to;
        std::vector<std::string> expected;
    };
    // An event exactly at the start of the span is left out, which is why the first row starts at
    // -1 to catch the one at 0. Loop from 1.9 to 4.6 passes both ends of the round at 2 and at 4,
    // so "end" is followed by "start" each time. PingPong meets "middle" at 1 and again at 3 on
    // the way back, but "end" just once at the turn.
    const Case cases[] = {
        {WrapMode::Once, -1, 0.5f, {"start"}},
        {WrapMode::Once, 0.5f, 5, {"middle", "end"}},
        {WrapMode::ClampForever, 2, 9, {}},
        {WrapMode::Loop, 1.9f, 4.6f, {"end", "start", "middle", "end", "start"}},
        {WrapMode::PingPong, 0.5f, 3.9f, {"middle", "end", "middle"}},
    };
    AnimationClip clip("c", 2);
    // Added out of order on purpose, since the result must follow time.
    clip.AddEvent(2, "end");
    clip.AddEvent(0, "start");
    clip.AddEvent(1, "middle");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        clip.wrapMode = c.mode;
        std::vector<std::string> passed;
        for (const auto* event : clip.EventsBetween(c.from, c.to))
            passed.push_back(event->functionName);
        EXPECT_EQ(passed, c.expected);
    }
}

TEST_F(AnimationTest, AnEventAtTheEndOfAClipReachesTheObjectOnce) {
    Animation& animation = Animated(WrapMode::Once);
    auto& log = animation.gameObject().AddComponent<CallLog>();
    AnimationClip clip = Slide(WrapMode::Once);
    clip.AddEvent(1, "OnAnimEnd");
    // The clip has the same name as the one from Animated(), and Play() must find this later one,
    // which has the event.
    animation.AddClip(std::move(clip));
    animation.Play("Slide");
    // One frame short of the clip's end, so the event is not due yet.
    Frames(59);
    EXPECT_TRUE(log.calls.empty());
    Frames(1);
    EXPECT_EQ(log.calls, std::vector<std::string>{"OnAnimEnd"});
    // The last frame was applied before the call.
    EXPECT_NEAR(X(animation), 6, 1e-3);
    // The finished clip must not pass its event again.
    Frames(30);
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(AnimationTest, AnEventThatPlaysAnotherClipEndsThisPlaysEvents) {
    Animation& animation = Animated(WrapMode::Once);
    auto& log = animation.gameObject().AddComponent<CallLog>();
    AnimationClip first = Slide(WrapMode::Once);
    first.AddEvent(0.5f, "Switch");
    // Both events are due at the same moment, in the frame that reaches 0.5 s. "Switch" starts
    // another clip, so "Late" must be dropped although it was already due.
    first.AddEvent(0.5f, "Late");
    animation.AddClip(std::move(first));
    AnimationClip other("Other", 1);
    other.SetCurve("", AnimatedProperty::LocalPosition(Axis::Y),
                   AnimationCurve::Linear(0, 0, 1, 1));
    animation.AddClip(std::move(other));
    log.onCall = [&](std::string_view name) {
        if (name == "Switch") animation.Play("Other");
    };
    animation.Play("Slide");
    // The switch comes after about 30 frames, so the other clip, 1 s long, is still running at the
    // check.
    Frames(40);
    EXPECT_EQ(log.calls, std::vector<std::string>{"Switch"});
    EXPECT_TRUE(animation.IsPlaying("Other"));
}
