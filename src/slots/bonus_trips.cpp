#include <string>

#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/number_text.h"
#include "platform/preference_store.h"
#include "platform/scene_manager.h"
#include "profile/bonus_rotation.h"
#include "profile/coin_carriers.h"
#include "profile/profile_rules.h"
#include "profile/scene_names.h"
#include "profile/user_data.h"
#include "slots/vegas_slots.h"
#include "statistics/statistics_store.h"

// A trip out of the machine to a scene of its own, the scene's prize coming back in a carrier.
struct VegasSlots::SceneTrip {
    std::string_view scene;
    // Tells the next machine where the player has been (none for the leaderboard).
    bool UserData::*flag = nullptr;
    // The class-level coins the scene fills (or the card gamble takes as its stake).
    float* carrier = nullptr;
    // The wheel is not left for while scatter spins run.
    bool waitsForScatters = false;
    // The race reads its carrier as a stake only when told to.
    bool clearsBetGame = false;
    // The win-bet button's trips: the balance as the score to post, and the card gamble's stake
    // taken off the balance before the table opens.
    bool postsBalance = false;
    bool takesStake = false;
    // The bonus scenes have no use for the profile's displays.
    bool hidesDisplays = true;
};

namespace {
using SceneTrip = VegasSlots::SceneTrip;
using slots::SoundEntry;

// The announcement lasts 3.1 s; the scene loads 0.9 s after it.
constexpr double kAnnouncementSeconds = 3.1;
constexpr double kTripSeconds = 4;
// The card gamble asks for an interstitial on every third return.
constexpr int kCardGamblesPerInterstitial = 3;

constexpr SceneTrip kWheelTrip{.scene = SceneNames::kWheel,
                               .flag = &UserData::isWheelScene,
                               .carrier = &WheelScore::coins,
                               .waitsForScatters = true};
constexpr SceneTrip kMemoryTrip{
    .scene = SceneNames::kMemory, .flag = &UserData::isMemoryScene, .carrier = &MemoryScore::coins};
constexpr SceneTrip kDiceTrip{
    .scene = SceneNames::kDice, .flag = &UserData::isMemoryScene, .carrier = &MemoryScore::coins};
constexpr SceneTrip kRaceTrip{.scene = SceneNames::kHorseRace,
                              .flag = &UserData::isHorceRace,
                              .carrier = &BetScore::coins,
                              .clearsBetGame = true};
constexpr SceneTrip kCardGambleTrip{.scene = SceneNames::kCardGamble,
                                    .flag = &UserData::isDoubleWinScene,
                                    .carrier = &BetScore::coins,
                                    .postsBalance = true,
                                    .takesStake = true,
                                    .hidesDisplays = false};
constexpr SceneTrip kLeaderboardTrip{.scene = SceneNames::kLeaderboard,
                                     .carrier = &BetScore::coins,
                                     .postsBalance = true,
                                     .hidesDisplays = false};

// What a returning machine credits, in the order it settles them: each flag once, though the
// memory match and the dice share theirs.
struct TripReturn {
    std::string_view name;
    bool UserData::*flag;
    float* carrier;
    // The bonus's kind in the player's statistics.
    std::string_view kind;
};
constexpr TripReturn kBonusReturns[] = {
    {"wheel", &UserData::isWheelScene, &WheelScore::coins, BonusKinds::kWheel},
    {"memory or dice", &UserData::isMemoryScene, &MemoryScore::coins, BonusKinds::kMemory},
    {"horse race", &UserData::isHorceRace, &BetScore::coins, BonusKinds::kRace},
};

// The memory match and the dice share their return; the rotation's stored position is the bonus
// last started, so it tells them apart, also when the trip outlived a restart.
std::string_view PlayedKind(const TripReturn& trip, int bonusGame) {
    if (trip.flag == &UserData::isMemoryScene && bonusGame == static_cast<int>(BonusKind::Dice)) {
        return BonusKinds::kDice;
    }
    return trip.kind;
}

void PlayAnnouncement(const Ref<GameObject>& object) {
    if (!object) return;
    if (auto* animation = object->GetComponent<Animation>()) animation->Play("ShowBonusWord");
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

Routine VegasSlots::Wheel() {
    return BonusTrip(kWheelTrip);
}

Routine VegasSlots::Memory() {
    return BonusTrip(kMemoryTrip);
}

Routine VegasSlots::Dice() {
    return BonusTrip(kDiceTrip);
}

Routine VegasSlots::HorceRace() {
    return BonusTrip(kRaceTrip);
}

Routine VegasSlots::BonusTrip(const SceneTrip& trip) {
    if (!SceneReady(trip.scene)) co_return;
    if (spinning || !userData || userData->inBonusGame) co_return;
    if (trip.waitsForScatters && userData->scatterSpinning) co_return;
    StartRoutine("ExternalBonusFade");
    co_await ::Wait(kTripSeconds);
    Depart(trip, 0);
}

Routine VegasSlots::ExternalBonusFade() {
    if (!userData) co_return;
    userData->inBonusGame = true;
    userData->inExternalBonusGame = true;
    if (auto* own = GetComponent<AudioSource>(); own && own->isPlaying()) own->Stop();
    if (const AudioInfo* sound = Sound(SoundEntry::BonusAnnounce); sound && specialAudio) {
        specialAudio->PlayOneShot(sound->audioClip);
    }
    PlayAnnouncement(bonusInfo.bonusText);
    co_await ::Wait(kAnnouncementSeconds);
    tempBonusState = 0;
    if (const AudioInfo* sound = Sound(SoundEntry::BonusStart); sound && specialAudio) {
        specialAudio->PlayOneShot(sound->audioClip);
    }
}

void VegasSlots::PayTable() {
    if (!ControlsFree()) return;
    // The button blinks while a win waits to be gambled.
    const bool cardGamble = userData->winDoubleBet;
    const SceneTrip& trip = cardGamble ? kCardGambleTrip : kLeaderboardTrip;
    if (!SceneReady(trip.scene)) return;
    if (cardGamble) userData->winDoubleBet = false;
    Depart(trip, totalPayout);
}

// The one place every trip leaves from: what it hands over and stores, then the scene load.
void VegasSlots::Depart(const SceneTrip& trip, float carried) {
    PlayerPrefs::Batch([&] {
        if (trip.postsBalance) Score::coins = userData->coins;
        if (trip.carrier) *trip.carrier = carried;
        if (trip.clearsBetGame) BetScore::isBetGame = false;
        SaveData();
        if (trip.flag) (*userData).*trip.flag = true;
        if (trip.takesStake) userData->AddCoins(-carried, false, BetIndex());
    });
    Debug::Log("Trip to " + std::string(trip.scene) + " carrying " + NumberText(carried));
    if (trip.hidesDisplays) HideUserData();
    SceneManager::LoadScene(trip.scene);
}

bool VegasSlots::SceneReady(std::string_view scene) {
    if (SceneManager::HasScene(scene)) return true;
    Debug::Log("Trip to " + std::string(scene) + " skipped: the scene is not in this build");
    return false;
}

void VegasSlots::SaveData() {
    if (userData) userData->dataSaved = true;
}

// By name: the displays travel with the profile and would show in the bonus scene.
void VegasSlots::HideUserData() {
    for (const char* name : {"CoinInfo", "ExpInfo", "LevelInfo"}) {
        if (GameObject* display = GameObject::Find(name)) display->SetActive(false);
    }
}

void VegasSlots::ShowUserData() {
    if (!userData) return;
    SetActive(userData->objCoinInfo, true);
    SetActive(userData->objExpInfo, true);
    SetActive(userData->objLevelInfo, true);
}

void VegasSlots::EndExternalBonusGame() {
    ShowUserData();
    displayWinningEffects = true;
    if (!userData) return;
    userData->inBonusGame = false;
    userData->inExternalBonusGame = false;
}

// What the scene just left hands back, settled in this order. A carrier is credited as it
// stands, a negative one too: the wheel's counter can end below zero.
void VegasSlots::SettleBonusScene() {
    if (!userData) return;
    if (userData->isDoubleWinScene) {
        Debug::Log("Card gamble returned " + NumberText(BetScore::coins));
        AddCoins(BetScore::coins, true);
        displayWinningEffects = true;
        userData->isDoubleWinScene = false;
        userData->interstitialCounter = ProfileRules::Increment(userData->interstitialCounter);
        if (userData->interstitialCounter >= kCardGamblesPerInterstitial) {
            userData->interstitialCounter = 0;
            InterstitialAds();
        }
    }
    userData->winDoubleBet = false;
    userData->isDoubleWinScene = false;
    for (const TripReturn& trip : kBonusReturns) {
        if (!((*userData).*trip.flag)) continue;
        Debug::Log("Bonus scene " + std::string(trip.name) + " returned " +
                   NumberText(*trip.carrier));
        AddCoins(*trip.carrier, true);
        EndExternalBonusGame();
        (*userData).*trip.flag = false;
        // Counted once credited: a kill in between loses its count, never doubles it.
        Statistics::BonusPaid(PlayedKind(trip, userData->bonusGame), *trip.carrier);
    }
}
