/*
 * Tests which contact callbacks bodies receive, in what order and how often. Scenes are built with
 * the fixture's helpers, whose recorders append a line per callback to one shared log; the tests
 * step frames and compare that log, whole or filtered by object, with the exact lines expected.
 * They cover falling and resting, taking a body out and putting it back, a kinematic wheel driven
 * by its transform, destroying an object inside a callback, and the order of callbacks and updates
 * within a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/physics/physics_fixture.h"
#include "platform/time.h"

TEST_F(PhysicsTest, ABallFallingThroughATriggerOntoAFloorReportsEachContactOnce) {
    Box(Body("Floor", RigidbodyType2D::Static, {0, -3}), {10, 1});
    Box(Body("Gate", RigidbodyType2D::Static, {0, 0}), {4, 1}, true);
    GameObject& ball = Body("Ball", RigidbodyType2D::Dynamic, {0, 3});
    Circle(ball, 0.25f);
    // Long enough to land, settle and fall asleep: a resting contact does not end.
    Frames(300);
    EXPECT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
    EXPECT_EQ(LinesOf("Ball"), (Lines{"Ball trigger-enter Gate", "Ball trigger-exit Gate",
                                      "Ball collision-enter Floor"}));
    EXPECT_EQ(LinesOf("Gate"), (Lines{"Gate trigger-enter Ball", "Gate trigger-exit Ball"}));
    EXPECT_EQ(LinesOf("Floor"), Lines{"Floor collision-enter Ball"});
    // The floor's top is at -3 + 0.5 = -2.5, and the ball's centre rests its radius of 0.25 above
    // that.
    EXPECT_NEAR(Place(ball).y, -2.25f, 0.02f);
    // Placed away by its transform, the ball leaves the floor once.
    log.clear();
    // The floor ends at x = 5 and the gate at x = 2, so at x = 6 the ball touches neither and the
    // whole log holds just the two exit lines.
    ball.transform().localPosition = {6, 0, 0};
    Frames(2);
    EXPECT_EQ(log, (Lines{"Floor collision-exit Ball", "Ball collision-exit Floor"}));
}

struct SwitchCase {
    const char* name;
    // Takes the ball out of the simulation by one means; on must undo exactly that, because the
    // test expects the same contacts to begin again.
    std::function<void(GameObject& ball)> off;
    std::function<void(GameObject& ball)> on;
};

class PhysicsSwitchTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PhysicsSwitchTest, TakingABodyOutEndsItsContactsOnceAndPuttingItBackBeginsThem) {
    Box(Body("Floor", RigidbodyType2D::Static, {0, 0}), {10, 1});
    GameObject& holder = CreateGameObject("Holder");
    // The floor's top is at 0.5, so a centre at 0.75 puts the ball at rest from the start. The
    // holder stays at the origin, which keeps local and world positions equal, and exists so that
    // one case can hide the ball through its parent.
    GameObject& ball = Body("Ball", RigidbodyType2D::Dynamic, {0, 0.75f}, &holder.transform());
    Circle(ball, 0.25f);
    // The zone surrounds the resting ball but is not under the holder, so hiding the holder leaves
    // the zone in place to report the exit.
    Box(Body("Zone", RigidbodyType2D::Static, {0, 0.75f}), {1, 1}, true);
    Frames(30);
    ASSERT_EQ(LinesOf("Ball"), (Lines{"Ball collision-enter Floor", "Ball trigger-enter Zone"}));
    log.clear();
    GetParam().off(ball);
    Frames(3);
    // The checks read the log of the floor and the zone, the sides that stay in the world while
    // the ball is taken out.
    EXPECT_EQ(LinesOf("Floor"), Lines{"Floor collision-exit Ball"});
    EXPECT_EQ(LinesOf("Zone"), Lines{"Zone trigger-exit Ball"});
    log.clear();
    GetParam().on(ball);
    Frames(3);
    EXPECT_EQ(LinesOf("Floor"), Lines{"Floor collision-enter Ball"});
    EXPECT_EQ(LinesOf("Zone"), Lines{"Zone trigger-enter Ball"});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsSwitchTest,
    ::testing::Values(
        SwitchCase{"DisabledCollider",
                   [](GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
                   [](GameObject& b) { b.GetComponent<Collider>()->SetEnabled(true); }},
        SwitchCase{"HiddenObject", [](GameObject& b) { b.SetActive(false); },
                   [](GameObject& b) { b.SetActive(true); }},
        SwitchCase{"HiddenParent",
                   [](GameObject& b) { b.transform().parent()->gameObject().SetActive(false); },
                   [](GameObject& b) { b.transform().parent()->gameObject().SetActive(true); }}),
    [](const auto& param) { return std::string(param.param.name); });

// A wheel laid out like the fortune wheel: eight trigger slices turning with a kinematic body
// under a fixed trigger pointer, pegs on the rim, and a sprung flap on a hinge that the pegs
// knock aside.
struct TurnCase {
    const char* name;
    // Positive speeds turn the wheel counter-clockwise. Together with degrees it sets the number
    // of frames: 360 degrees at 180 per second is 2 seconds, or 120 frames of 1/60 s.
    float degreesPerSecond;
    float degrees;
};

class KinematicWheelTest : public PhysicsTest, public ::testing::WithParamInterface<TurnCase> {
  protected:
    static constexpr int kSlices = 8;
    static constexpr float kRadius = 2;
    // Half a slice's angle in radians: a slice spans 360 / 8 = 45 degrees, so this is 22.5
    // degrees.
    static constexpr float kHalf = std::numbers::pi_v<float> / kSlices;

    void SetUp() override {
        PhysicsTest::SetUp();
        wheel = &Body("Wheel", RigidbodyType2D::Kinematic, {0, 0});
        for (int i = 0; i < kSlices; ++i) {
            GameObject& slice = Part("Slice" + std::to_string(i), wheel->transform(), {0, 0});
            // Slice i starts 45 × i degrees clockwise from the top, so a counter-clockwise turn by
            // that angle brings its middle under the pointer.
            slice.transform().localEulerAngles = {0, 0, -45.0f * static_cast<float>(i)};
            auto& wedge = slice.AddComponent<PolygonCollider>();
            // A triangle with its tip at the hub and its outer corners at about (±0.77, 1.85). The
            // straight outer edge lies at 1.85, beyond the pointer at 1.6, so the pointer is well
            // within a slice as it passes.
            wedge.points = {{0, 0},
                            {-kRadius * std::sin(kHalf), kRadius * std::cos(kHalf)},
                            {kRadius * std::sin(kHalf), kRadius * std::cos(kHalf)}};
            wedge.isTrigger = true;
            // The polygon is added without a fixture builder, so its recorder has to be attached
            // here; Box and Circle do this themselves.
            Record(slice);
            // On the slice's clockwise edge, just outside the slice.
            GameObject& peg = Part("Peg" + std::to_string(i), slice.transform(),
                                   {kRadius * std::sin(kHalf), kRadius * std::cos(kHalf) + 0.1f});
            // The peg's centre is about 2.09 from the hub, so it reaches out to 2.15 and catches
            // the flap, whose lower end hangs at 2.3 - 0.25 = 2.05.
            Circle(peg, 0.06f);
        }
        GameObject& pointer = Body("Pointer", RigidbodyType2D::Static, {0, 0.8f * kRadius});
        Circle(pointer, 0.05f, true);
        GameObject& flap = Body("Flap", RigidbodyType2D::Dynamic, {0, kRadius + 0.3f});
        Box(flap, {0.06f, 0.5f});
        auto& hinge = flap.AddComponent<HingeJoint2D>();
        hinge.connectedBody =
            Body("Post", RigidbodyType2D::Static, {0, kRadius + 0.55f}).GetComponent<Rigidbody2D>();
        // The anchor is the flap's upper end, at 2.3 + 0.25 = 2.55, which is where the post
        // stands. The post has no collider, so it adds no contacts of its own.
        hinge.anchor = {0, 0.25f};
        hinge.useSpring = true;
        hinge.spring = {20, 50, 0};
        hinge.useLimits = true;
        hinge.limits = {-70, 70};
    }
    // Turns the wheel by its transform every frame, as a spin does.
    void Turn(float degreesPerSecond, float degrees) {
        // Rounds instead of truncating, since the float divisions can land just below a whole
        // number and lose a frame.
        const int frames = static_cast<int>(std::lround(degrees / degreesPerSecond / kStep));
        for (int i = 1; i <= frames; ++i) {
            // Each angle is computed from the total, not added to the last one, so no rounding
            // error builds up and the final frame sets exactly the requested degrees.
            wheel->transform().localEulerAngles.z =
                degrees * static_cast<float>(i) / static_cast<float>(frames);
            Frames(1);
        }
    }
    GameObject* wheel = nullptr;
};

TEST_P(KinematicWheelTest, EverySliceAndPegReportsEachPassOnce) {
    const TurnCase turn = GetParam();
    Turn(turn.degreesPerSecond, turn.degrees);
    // Turning counter-clockwise, slice k is under the pointer from k × 45 − 22.5 degrees to
    // k × 45 + 22.5, and the peg on its clockwise edge passes the flap at k × 45 + 22.5.
    for (int k = 0; k < kSlices; ++k) {
        SCOPED_TRACE("slice " + std::to_string(k));
        const std::string slice = "Slice" + std::to_string(k);
        const float arrives = 45.0f * static_cast<float>(k) - 22.5f;
        const float leaves = 45.0f * static_cast<float>(k) + 22.5f;
        // Slice 0 gets -22.5 here, so it is under the pointer from the start and its enter is
        // expected in both cases.
        Lines expected;
        if (arrives < turn.degrees) expected.push_back(slice + " trigger-enter Pointer");
        if (leaves < turn.degrees) expected.push_back(slice + " trigger-exit Pointer");
        // Only a turn past 337.5 degrees brings slice 0 under the pointer a second time. In the 50
        // degree case slice 0 enters and leaves, slice 1 enters at 22.5, and the rest stay silent.
        if (k == 0 && turn.degrees > 337.5f) expected.push_back(slice + " trigger-enter Pointer");
        EXPECT_EQ(LinesOf(slice), expected);

        const std::string peg = "Peg" + std::to_string(k);
        const float passes = 45.0f * static_cast<float>(k) + 22.5f;
        // The 10 degrees leave a peg room to clear the flap, so that its exit is logged too. After
        // 50 degrees peg 0, passing at 22.5, is expected and peg 1, at 67.5, is not; after 360
        // even peg 7, at 337.5, counts.
        const Lines knocked = passes < turn.degrees - 10 ? Lines{peg + " collision-enter Flap",
                                                                 peg + " collision-exit Flap"}
                                                         : Lines{};
        EXPECT_EQ(LinesOf(peg), knocked);
    }
    // The wheel's body ends exactly where its transform was put.
    EXPECT_NEAR(wheel->GetComponent<Rigidbody2D>()->rotation(), turn.degrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, KinematicWheelTest,
                         ::testing::Values(TurnCase{"FullTurnInTwoSeconds", 180, 360},
                                           // Below Box2D's sleep threshold of 2 degrees/s.
                                           TurnCase{"CreepingPastOnePeg", 1.5f, 50}),
                         [](const auto& param) { return std::string(param.param.name); });

struct DestroyCase {
    const char* name;
    bool trigger;
    // Chooses whose callback does the destroying, the ground's or the ball's; the object destroyed
    // is the ball either way.
    bool byTheStaticSide;
    bool immediately;
};

class PhysicsDestroyTest : public PhysicsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(PhysicsDestroyTest, AnObjectDestroyedInACallbackGetsNoMoreCallbacks) {
    const DestroyCase c = GetParam();
    GameObject& ground = Body("Ground", RigidbodyType2D::Static, {0, 0});
    Box(ground, {10, 1}, c.trigger);
    GameObject& ball = Body("Ball", RigidbodyType2D::Dynamic, {0, 2});
    Circle(ball, 0.25f);
    // The reference becomes empty once the ball is gone, which lets the callback and the final
    // check ask about it without touching a dead object.
    Ref<GameObject> doomed = &ball;
    auto destroy = [&, doomed](Collider&) {
        GameObject* object = doomed.get();
        if (object == nullptr) return;
        if (c.immediately) {
            DestroyImmediate(object);
        } else {
            Destroy(object);
        }
    };
    // Box and Circle have already attached recorders, so Record returns the existing one. It
    // writes its line before it runs onEnter, so the destroying callback itself still appears in
    // the log.
    Record(c.byTheStaticSide ? ground : ball).onEnter = destroy;
    Frames(120);
    EXPECT_FALSE(doomed);
    const std::string kind = c.trigger ? "trigger-enter" : "collision-enter";
    // The static side's serial is lower, so it hears of the contact first.
    Lines expected{"Ground " + kind + " Ball"};
    // When the ground destroys the ball, the ball's own enter is dropped, even if the destruction
    // is deferred. Comparing the whole log also shows that neither side gets an exit.
    if (!c.byTheStaticSide) expected.push_back("Ball " + kind + " Ground");
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsDestroyTest,
    ::testing::Values(DestroyCase{"TriggerDestroysTheOther", true, true, false},
                      DestroyCase{"TriggerDestroysTheOtherAtOnce", true, true, true},
                      DestroyCase{"BallInATriggerDestroysItself", true, false, false},
                      DestroyCase{"BallInATriggerDestroysItselfAtOnce", true, false, true},
                      DestroyCase{"FloorDestroysTheBall", false, true, false},
                      DestroyCase{"FloorDestroysTheBallAtOnce", false, true, true},
                      DestroyCase{"BallDestroysItselfOnTheFloor", false, false, false},
                      DestroyCase{"BallDestroysItselfOnTheFloorAtOnce", false, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

namespace {
// Notes the frame of a contact callback and the frame of the first Update that sees it.
struct FrameWitness : Behaviour {
    long contactFrame = -1;
    long seenFrame = -1;
    void OnCollisionEnter2D(Collider& /*other*/) override { contactFrame = Time::frameCount(); }
    void Update() override {
        // Keeps the first sighting only. If contacts were delivered after the updates, this would
        // be one frame later than contactFrame.
        if (contactFrame >= 0 && seenFrame < 0) seenFrame = Time::frameCount();
    }
};
}  // namespace

TEST_F(PhysicsTest, ContactCallbacksComeBeforeTheUpdatesOfTheirFrame) {
    Box(Body("Floor", RigidbodyType2D::Static, {0, 0}), {10, 1});
    GameObject& ball = Body("Ball", RigidbodyType2D::Dynamic, {0, 1});
    Circle(ball, 0.25f);
    auto& witness = ball.AddComponent<FrameWitness>();
    Frames(60);
    // Without a landing both fields would still be -1 and the comparison below would pass with
    // nothing tested.
    ASSERT_GE(witness.contactFrame, 0);
    EXPECT_EQ(witness.seenFrame, witness.contactFrame);
}
