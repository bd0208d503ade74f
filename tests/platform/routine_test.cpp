#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/world.h"

namespace {
class Waiter : public Behaviour {
  public:
    std::vector<std::string> log;

    Routine Sleep(double seconds) {
        co_await Wait(seconds);
        log.push_back("woke at frame " + std::to_string(Time::frameCount()));
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer after inner");
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await NextFrame();
        log.push_back("inner end");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine Caller() {
        log.push_back("caller start");
        co_await Nap();
        log.push_back("caller after nap");
    }
    Routine Nap() {
        log.push_back("nap start");
        co_await Wait(0.5);
        log.push_back("nap end");
    }
    Routine Starter() {
        log.push_back("starter begins");
        co_await NextFrame();
        StartRoutine(Echo());
        log.push_back("starter went on");
        co_await NextFrame();
        log.push_back("starter again");
    }
    Routine Echo() {
        log.push_back("echo begins");
        co_await NextFrame();
        log.push_back("echo again");
    }
    Routine CreateRoutine(std::string_view name) override {
        if (name == "Forever") return Forever();
        return {};
    }
};
}  // namespace

class RoutineTest : public EngineTest {};

TEST_F(RoutineTest, WakesAfterItsWaitAndNotBefore) {
    auto& waiter = CreateGameObject("w").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Sleep(0.2));
    Frames(11);  // 0.183 s
    EXPECT_TRUE(waiter.log.empty());
    Frames(1);  // 0.2 s
    ASSERT_EQ(waiter.log.size(), 1u);
    EXPECT_EQ(waiter.log[0], "woke at frame 12");
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
    auto& waiter = CreateGameObject("w").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Outer());
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(2);
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"outer start", "inner start", "inner end",
                                                    "outer after inner"}));
}

TEST_F(RoutineTest, StopsByNameAndUnknownNamesDoNothing) {
    auto& waiter = CreateGameObject("w").AddComponent<Waiter>();
    waiter.StartRoutine("Forever");
    waiter.StartRoutine("NoSuchRoutine");
    Frames(3);
    EXPECT_TRUE(waiter.IsRoutineRunning("Forever"));
    waiter.StopRoutine("Forever");
    const auto ticks = waiter.log.size();
    Frames(3);
    EXPECT_EQ(waiter.log.size(), ticks);
    EXPECT_FALSE(waiter.IsRoutineRunning("Forever"));
}

TEST_F(RoutineTest, DiesWithItsObject) {
    GameObject& object = CreateGameObject("w");
    auto& waiter = object.AddComponent<Waiter>();
    waiter.StartRoutine("Forever");
    Frames(1);
    Ref<Waiter> ref(&waiter);
    Destroy(&object);
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    Frames(2);  // nothing resumes a freed routine, and the scheduler lets it go
    EXPECT_EQ(World::Get().routines().count(), 0u);
}

TEST_F(RoutineTest, StoppingAllEndsEveryRoutineOfTheBehaviourOnly) {
    auto& stopped = CreateGameObject("a").AddComponent<Waiter>();
    auto& other = CreateGameObject("b").AddComponent<Waiter>();
    stopped.StartRoutine("Forever");
    stopped.StartRoutine(stopped.Sleep(0.1));
    other.StartRoutine("Forever");
    Frames(2);
    stopped.StopAllRoutines();
    stopped.log.clear();
    other.log.clear();
    Frames(10);
    EXPECT_TRUE(stopped.log.empty());
    EXPECT_FALSE(stopped.IsRoutineRunning("Forever"));
    EXPECT_EQ(other.log.size(), 10u);
    EXPECT_EQ(World::Get().routines().count(), 1u);
    // Stopping is not a lasting state of the behaviour.
    stopped.StartRoutine("Forever");
    Frames(1);
    EXPECT_EQ(stopped.log, (std::vector<std::string>{"tick"}));
}

TEST_F(RoutineTest, StoppingARoutineEndsTheWaitingRoutineItAwaits) {
    auto& waiter = CreateGameObject("w").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Caller(), "Caller");
    Frames(10);  // the nap waits until 0.5 s
    waiter.StopRoutine("Caller");
    EXPECT_FALSE(waiter.IsRoutineRunning("Caller"));
    Frames(60);
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"caller start", "nap start"}));
    EXPECT_EQ(World::Get().routines().count(), 0u);
}

// The new routine runs up to its first wait inside the step that starts it, and is resumed from
// the next frame on, after the routines started before it.
TEST_F(RoutineTest, ARoutineStartedInsideAnotherRunsAtOnceThenResumesFromTheNextFrame) {
    auto& waiter = CreateGameObject("w").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Starter());
    Frames(1);
    EXPECT_EQ(waiter.log,
              (std::vector<std::string>{"starter begins", "echo begins", "starter went on"}));
    Frames(1);
    EXPECT_EQ(waiter.log,
              (std::vector<std::string>{"starter begins", "echo begins", "starter went on",
                                        "starter again", "echo again"}));
    EXPECT_EQ(World::Get().routines().count(), 0u);
}
