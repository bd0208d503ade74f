/*
 * Checks that forcing the network offline overrides a probe that reports a connection, and that
 * lifting it restores the probe's answer; teardown clears both static settings for the next test.
 */
#include <gtest/gtest.h>

#include "platform/network.h"

namespace {

class NetworkTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Network::SetProbe(nullptr);
        Network::ForceOffline(false);
    }
};

TEST_F(NetworkTest, ForcedOfflineWinsOverAnyInterface) {
    Network::SetProbe([] { return true; });
    EXPECT_TRUE(Network::IsReachable());
    Network::ForceOffline(true);
    EXPECT_FALSE(Network::IsReachable());
    Network::ForceOffline(false);
    EXPECT_TRUE(Network::IsReachable());
}

}  // namespace
