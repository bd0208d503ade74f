#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace {
class Sleeper : public Behaviour {
  public:
    long wokeAt = -1;
    Routine Sleep(double seconds) {
        co_await Wait(seconds);
        wokeAt = Time::frameCount();
    }
};

using TimeTest = EngineTest;

// A scaled clock plays every wait faster, while the frame's own step stays the player's time.
TEST_F(TimeTest, WaitsFollowTheScaledClockAndTheUnscaledOneFollowsTheStep) {
    Time::SetTimeScale(2);
    auto& sleeper = CreateGameObject("Sleeper").AddComponent<Sleeper>();
    sleeper.StartRoutine(sleeper.Sleep(1.0));
    Frames(29);
    EXPECT_EQ(sleeper.wokeAt, -1);
    Frames(1);
    EXPECT_EQ(sleeper.wokeAt, 30);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 0.5, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 2 * kStep, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), kStep, 1e-6);
}

TEST_F(TimeTest, AScaleOfZeroStopsTheGameClockButNotThePlayers) {
    Time::SetTimeScale(0);
    Frames(6);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_NEAR(Time::unscaledTime(), 6 * kStep, 1e-6);
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
