#include <optional>
#include <string>

#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/number_text.h"
#include "platform/scene_manager.h"
#include "profile/bonus_rotation.h"
#include "profile/coin_carriers.h"
#include "profile/coin_ledger.h"
#include "profile/machine_origin.h"
#include "profile/profile_rules.h"
#include "profile/scene_names.h"
#include "profile/stored_trip.h"
#include "profile/user_data.h"
#include "slots/vegas_slots.h"
#include "statistics/statistics_store.h"

// A trip out of the machine to a scene of its own, the scene's prize coming back in a carrier.
// A stored trip's scene and carrier are its kind's (profile/stored_trip.h).
struct VegasSlots::SceneTrip {
    // The trip whose flag tells the next machine where the player has been, stored with it so
    // that a quit or kill inside the scene is settled too (none for the leaderboard).
    std::optional<StoredTrip::Kind> kind = std::nullopt;
    // The leaderboard's scene and carrier, as it is no stored trip.
    std::string_view scene = {};
    double* carrier = nullptr;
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

    std::string_view Scene() const { return kind ? StoredTrip::InfoOf(*kind).scene : scene; }
    double* Carrier() const { return kind ? StoredTrip::InfoOf(*kind).carrier : carrier; }
};

namespace {
using SceneTrip = VegasSlots::SceneTrip;
using slots::SoundEntry;
using TripKind = StoredTrip::Kind;

// The announcement lasts 3.1 s; the scene loads 0.9 s after it.
constexpr double kAnnouncementSeconds = 3.1;
constexpr double kTripSeconds = 4;
// The card gamble asks for an interstitial on every third return.
constexpr int kCardGamblesPerInterstitial = 3;

constexpr SceneTrip kWheelTrip{.kind = TripKind::Wheel, .waitsForScatters = true};
constexpr SceneTrip kMemoryTrip{.kind = TripKind::Memory};
constexpr SceneTrip kDiceTrip{.kind = TripKind::Dice};
constexpr SceneTrip kRaceTrip{.kind = TripKind::HorceRace, .clearsBetGame = true};
constexpr SceneTrip kCardGambleTrip{
    .kind = TripKind::CardGamble, .postsBalance = true, .takesStake = true, .hidesDisplays = false};
constexpr SceneTrip kLeaderboardTrip{.scene = SceneNames::kLeaderboard,
                                     .carrier = &BetScore::coins,
                                     .postsBalance = true,
                                     .hidesDisplays = false};

// What a returning machine credits after the card gamble, in this order: each flag once, though
// the memory match and the dice share theirs.
constexpr TripKind kBonusReturns[] = {TripKind::Wheel, TripKind::Memory, TripKind::HorceRace};

// The memory match and the dice share their return; the rotation's stored position is the bonus
// last started, so it tells them apart, also when the trip outlived a restart.
std::string_view PlayedKind(TripKind kind, int bonusGame) {
    if (kind == TripKind::Memory && bonusGame == static_cast<int>(BonusKind::Dice)) {
        return StoredTrip::InfoOf(TripKind::Dice).statistics;
    }
    return StoredTrip::InfoOf(kind).statistics;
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
    if (!SceneReady(trip.Scene())) co_return;
    if (spinning || !userData || userData->inBonusGame) co_return;
    if (trip.waitsForScatters && userData->scatterSpinning) co_return;
    // Stored from the announcement on, with the rotation's step: a kill before the scene loads
    // offers this bonus again.
    if (trip.kind) userData->AnnounceTrip(*trip.kind);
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
    if (!SceneReady(trip.Scene())) return;
    if (cardGamble) userData->winDoubleBet = false;
    Depart(trip, totalPayout);
}

// The one place every trip leaves from: what it hands over and stores, then the scene load.
void VegasSlots::Depart(const SceneTrip& trip, double carried) {
    if (trip.postsBalance) Score::coins = userData->coins;
    if (double* carrier = trip.Carrier()) *carrier = carried;
    if (trip.clearsBetGame) BetScore::isBetGame = false;
    SaveData();
    // The trip's flag, and the trip stored with what it carries (the card gamble's stake leaves
    // the balance in the same commit).
    if (trip.kind) {
        userData->EnterTrip(*trip.kind, carried, trip.takesStake);
    } else {
        Debug::Log("Trip to " + std::string(trip.Scene()) + " carrying " + NumberText(carried));
    }
    if (trip.hidesDisplays) HideUserData();
    SceneManager::LoadScene(trip.Scene());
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
// stands, a negative one too: the wheel's counter can end below zero. The ledger's credit ends
// the stored trip in the same commit, so a kill can neither pay it twice nor lose it; a trip cut
// short in an earlier run is settled here the same way.
void VegasSlots::SettleBonusScene() {
    if (!userData) return;
    if (userData->isDoubleWinScene) {
        userData->SettleTrip(TripKind::CardGamble, BetScore::coins);
        AddCoins(BetScore::coins, true);
        displayWinningEffects = true;
        userData->isDoubleWinScene = false;
        userData->interstitialCounter = ProfileRules::Increment(userData->interstitialCounter);
        if (userData->interstitialCounter >= kCardGamblesPerInterstitial) {
            userData->interstitialCounter = 0;
            InterstitialAfterPrize();
        }
    }
    userData->winDoubleBet = false;
    userData->isDoubleWinScene = false;
    for (const TripKind kind : kBonusReturns) {
        const StoredTrip::Info& trip = StoredTrip::InfoOf(kind);
        if (!((*userData).*trip.flag)) continue;
        const double credited = *trip.carrier;
        userData->SettleTrip(kind, credited);
        AddCoins(credited, true);
        EndExternalBonusGame();
        (*userData).*trip.flag = false;
        // Counted once credited: a kill in between loses its count, never doubles it.
        Statistics::BonusPaid(MachineOrigin::Scene(), PlayedKind(kind, userData->bonusGame),
                              credited);
    }
}
