// Class-level values outlive a test as they outlive a scene load, and tests share a process when
// run together: every test of the game starts with them at their defaults.
#include <gtest/gtest.h>

#include "profile/coin_carriers.h"

namespace {
class ClassValuesReset : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        BetScore::coins = 0;
        BetScore::isBetGame = false;
        WheelScore::coins = 0;
        MemoryScore::coins = 0;
        Score::coins = 0;
    }
};

[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClassValuesReset);
    return true;
}();
}  // namespace
