#include "platform/application.h"
#include "platform/build_settings.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/gui/gui.h"
#include "platform/network.h"
#include "platform/preference_store.h"
#include "platform/render/display.h"
#include "platform/sdk/house_ads.h"
#include "platform/url_opener.h"
#include "profile/machine_origin.h"
#include "profile/profile_keys.h"
#include "profile/profile_rules.h"
#include "profile/user_data.h"
#include "services/ads.h"
#include "slots/vegas_slots.h"
#include "statistics/statistics_figures.h"
#include "statistics/statistics_store.h"

namespace {
constexpr float kFreeCoins = 1000;
// Choosing to rate holds the prompt back for this many more launches.
constexpr int kRateUsPause = 10;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void VegasSlots::watchnow() {
    Show(DoubleWinPanel, false);
    if (!Network::IsReachable()) {
        Show(NoInternetPanel, true);
        return;
    }
    if (userData) userData->SetDoubleWinPayout();
    VideoAds();
}

void VegasSlots::notnow() {
    Show(DoubleWinPanel, false);
}

// Only for this run: the next profile offers it again.
void VegasSlots::dontofferagain() {
    Show(DoubleWinPanel, false);
    if (userData) userData->doubleWinEnabled = false;
}

// The coins come first; whether a video plays does not matter.
void VegasSlots::Getcoins() {
    Show(isOutofMoney, false);
    if (userData) userData->AddCoins(kFreeCoins, false, BetIndex());
    Statistics::Granted(MachineOrigin::Scene(), GrantSource::Offer, kFreeCoins);
    const std::string coins = StatisticsFigures::Coins(kFreeCoins);
    HouseAds::SetVideoReward(coins + " COINS",
                             "On the house: " + coins + " coins\nare in your balance");
    VideoAds();
}

void VegasSlots::rateuson() {
    if (!userData) return;
    userData->review = false;
    userData->counterrateUs = ProfileRules::Increment(userData->counterrateUs, kRateUsPause);
    userData->rateusactive = true;
    PlayerPrefs::SetInt(ProfileKeys::kRateUsCounter, userData->counterrateUs);
    Show(rateus, false);
    UrlOpener::OpenURL(BuildSettings::StorePageURL());
}

void VegasSlots::rateusoff() {
    if (userData) userData->review = false;
    Show(rateus, false);
}

void VegasSlots::PrivacyPolicy() {
    UrlOpener::OpenURL(BuildSettings::PrivacyPolicyURL());
}

void VegasSlots::CloseInternetPanel() {
    Show(NoInternetPanel, false);
}

// The loop ends after this frame and tells the game it quits, so the profile is saved.
void VegasSlots::YesQuit() {
    Application::Quit();
}

void VegasSlots::NoQuit() {
    Show(QuitPanel, false);
}

void VegasSlots::VideoAds() {
    Debug::Log("Rewarded video requested");
    if (userData && userData->ads) userData->ads->ShowVideo();
}

void VegasSlots::InterstitialAds() {
    Debug::Log("Interstitial requested");
    if (userData && userData->ads) userData->ads->ShowInterstitial();
}

void VegasSlots::InterstitialAfterPrize() {
    StartRoutine(InterstitialAfterCountUp(), "InterstitialAfterCountUp");
}

Routine VegasSlots::InterstitialAfterCountUp() {
    // The prize is credited when the scene starts, after the moment that asks for the ad.
    co_await NextFrame();
    while (userData && userData->fluxCoins < userData->coins) co_await NextFrame();
    InterstitialAds();
}

void VegasSlots::OnGUI() {
    Gui::skin().label.alignment = TextAnchor::MiddleCenter;
    Gui::skin().label.fontStyle = FontStyle::Bold;
    if (userData && userData->inBonusGame) DrawBonusValues();
    Gui::color = Color::white();
    if (doubleWin) DrawDoubleWinOffer();
}

// The offer box, laid out on a 480 × 800 reference screen. Its "Watch Now!" grants without a
// connection check.
void VegasSlots::DrawDoubleWinOffer() {
    const Vector2 screen = Display::ViewSize();
    const Matrix4x4 before = Gui::matrix;
    Gui::matrix = Matrix4x4::TRS({0, 0, 0}, {0, 0, 0},
                                 {screen.x / native_width, screen.y / native_height, 1});
    // The box's reference size and its buttons inside it.
    constexpr float kWidth = 480;
    constexpr float kHeight = 800;
    constexpr Rect kWatchNow{100, 400, 100, 50};
    constexpr Rect kNotNow{276, 400, 100, 50};
    constexpr Rect kDontOfferAgain{180, 487, 120, 50};
    Gui::BeginGroup({(native_width - kWidth) / 2, (native_height - kHeight) / 2, kWidth, kHeight},
                    "", Gui::skin().box);
    Gui::DrawTexture({0, 0, kWidth, kHeight}, doubleWinImage);
    if (Gui::Button(kWatchNow, "Watch Now!")) {
        doubleWin = false;
        if (userData) userData->SetDoubleWinPayout();
        VideoAds();
    }
    if (Gui::Button(kNotNow, "Not Now")) doubleWin = false;
    if (Gui::Button(kDontOfferAgain, "Don't Offer Again")) {
        if (userData) userData->doubleWinEnabled = false;
        doubleWin = false;
    }
    Gui::EndGroup();
    Gui::matrix = before;
}
