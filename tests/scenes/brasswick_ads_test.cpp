// The house ads over the real "Brasswick" scene: what they take from the machine and what stays
// the player's.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/screen.h"
#include "platform/sdk/house_ads.h"
#include "slots/vegas_slots_fixture.h"

class BrasswickAdsTest : public VegasSlotsTest {
  protected:
    void TearDown() override {
        VegasSlotsTest::TearDown();
        Screen::SetBottomInset(0);
    }
    bool Shown(const Ref<GameObject>& panel) const { return panel && panel->activeSelf(); }
    void Back() {
        PressKey(KeyCode::Escape);
        Frames(1);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
};

// Every press and key is the interstitial's; the back key that closes it, once its countdown
// has run, opens nothing; the next one is the machine's again.
TEST_F(BrasswickAdsTest, AnInterstitialTakesThePressesAndTheBackKeyBeforeTheMachine) {
    ASSERT_TRUE(HouseAds::Show(HouseAds::FullScreen::Interstitial, "AdMob"));
    TapAndStep("Spin");
    Frames(1);
    EXPECT_FALSE(machine->spinning);
    Back();
    EXPECT_FALSE(Shown(machine->QuitPanel));
    EXPECT_TRUE(HouseAds::fullScreenShown());
    Seconds(HouseAds::kInterstitialCountdown);
    Back();
    EXPECT_FALSE(HouseAds::fullScreenShown());
    Frames(1);
    EXPECT_FALSE(Shown(machine->QuitPanel));
    Back();
    EXPECT_TRUE(Shown(machine->QuitPanel));
}

// The quit confirmation draws above a full-screen ad, and its buttons answer there.
TEST_F(BrasswickAdsTest, TheQuitConfirmationStaysAboveAFullScreenAd) {
    Back();
    ASSERT_TRUE(Shown(machine->QuitPanel));
    ASSERT_TRUE(HouseAds::Show(HouseAds::FullScreen::RewardedVideo, "Appodeal"));
    Camera* quit = GameObject::Find("QuitCamera")->GetComponent<Camera>();
    Camera* ads = GameObject::Find("AdCamera")->GetComponent<Camera>();
    EXPECT_GT(quit->depth, ads->depth);
    TapAndStep("NoQuit");
    Frames(1);
    EXPECT_FALSE(Shown(machine->QuitPanel));
    EXPECT_TRUE(HouseAds::fullScreenShown());
}

// With a banner along the bottom the machine draws above it, its Spin button whole and working.
TEST_F(BrasswickAdsTest, UnderABannerTheMachineKeepsItsControlsAboveTheStrip) {
    const Vector2 before = ScreenPointOf("Spin");
    HouseAds::ShowBanner("Appodeal");
    const Vector2 after = ScreenPointOf("Spin");
    EXPECT_GT(after.y, HouseAds::kBannerHeight + 30);
    EXPECT_GT(after.y, before.y);
    ASSERT_TRUE(SpinToEnd());
}
