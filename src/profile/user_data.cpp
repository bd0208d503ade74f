#include "profile/user_data.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/number_text.h"
#include "platform/preference_store.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/time.h"
#include "profile/bonus_rotation.h"
#include "profile/machine_origin.h"
#include "profile/notification.h"
#include "profile/profile_keys.h"
#include "profile/profile_rules.h"
#include "profile/stored_values.h"
#include "statistics/statistics_store.h"

using namespace ProfileKeys;
using TripKind = StoredTrip::Kind;

namespace {
// The coin plate holds nine digits; more would run over the level star.
constexpr size_t kCoinTextRoom = 9;
std::string CoinText(double coins) {
    return ShortNumberText(std::round(coins), kCoinTextRoom);
}

void WriteStored(const std::string& key, const PreferenceStore::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        PlayerPrefs::SetInt(key, static_cast<int>(*number));
    } else if (const auto* real = std::get_if<double>(&value)) {
        PlayerPrefs::SetFloat(key, *real);
    } else {
        PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
}
}  // namespace

UserData::UserData()
    : ledger_(
          ledgerStore_, coins, [](const std::string& line) { Debug::Log(line); },
          [](const std::string& line) { Debug::LogWarning(line); }) {}

void UserData::OnDestroy() {
    if (CoinLedger::current() == &ledger_) CoinLedger::SetCurrent(nullptr);
}

void UserData::Awake() {
    CoinLedger::SetCurrent(&ledger_);
    doubleWinEnabled = true;
    betScore = BetScore{};
    wheelScore = WheelScore{};
    memoryScore = MemoryScore{};
    freeBonusPeriod = ProfileRules::kFreeBonusSeconds;
    notificationPeriod = ProfileRules::kNotificationSeconds;
    DontDestroyOnLoad(&gameObject());

    if (StoredValues::IsFirstRun(PlayerPrefs::Get)) {
        PlayerPrefs::Batch([] {
            for (const StoredValues::Stored& value : StoredValues::FirstRunValues()) {
                WriteStored(value.key, value.value);
            }
        });
    }
    LoadPrefs();
    SettleUnfinishedSpin();
    SettlePickBonus();
    RecoverTrip();
    bonusOwed_ = ledger_.bonusOwed();
    intervalTimer = ProfileRules::kFirstFreeBonusCheck;
    lastFreeBonusDate = GetTimePrefs(kLastFreeBonus);

    const auto counters =
        ProfileRules::CountLaunch(PlayerPrefs::GetInt(kReviewCounter),
                                  PlayerPrefs::GetInt(kRateUsCounter), rateusactive, NextrateUs);
    reviewCounter = counters.reviewCounter;
    counterrateUs = counters.counterrateUs;
    NextrateUs = counters.nextRateUs;
    if (counters.review) review = true;
    PlayerPrefs::SetInt(kRateUsCounter, counterrateUs);
    PlayerPrefs::SetInt(kReviewCounter, reviewCounter);

    level = PlayerPrefs::GetInt(kLevel);
    experience = PlayerPrefs::GetFloat(kExperience);
    lastLevelExperience = PlayerPrefs::GetFloat(kLastLevelExperience);
    experienceToLevel = PlayerPrefs::GetFloat(kExperienceToLevel);
    fluxCoins = coins;
    SetExperienceBar();
    UpdateUserInfo();
    SetNotification();
}

void UserData::Start() {
    nextDoubleWinPopup = ProfileRules::kDoubleWinPopupSpins;
    counterrateUs = NextrateUs - ProfileRules::kRatedPause;
    nextBonus = ProfileRules::kBonusSpinPresses;
    rateusactive = false;
}

void UserData::Update() {
    ShowSaving();
    CountUpCoins();
    CheckFreeBonus();
    CountDownDoubleWinPayout();
}

// The store may stop saving at any moment (another copy of the game takes its lock).
void UserData::ShowSaving() {
    const PreferenceStore::Saving saving = PlayerPrefs::saving();
    if (saving == shownSaving_) return;
    shownSaving_ = saving;
    const auto text = ProfileRules::NotSavingText(saving);
    if (!text.logLine.empty()) Debug::LogWarning(text.logLine);
    if (!saveNotice) return;
    if (auto* label = saveNotice->GetComponentInChildren<TextLabel>()) {
        label->text = std::string(text.notice);
    }
    saveNotice->SetActive(saving != PreferenceStore::Saving::Kept);
}

AudioSource* UserData::audioSource() const {
    return GetComponent<AudioSource>();
}

const AudioInfo* UserData::Sound(SoundEntry entry) const {
    const auto index = static_cast<size_t>(entry);
    return index < audioInfo.size() ? &audioInfo[index] : nullptr;
}

void UserData::PlayEndOfCount() {
    AudioSource* source = audioSource();
    if (source == nullptr) return;
    source->loop = false;
    const AudioInfo* end = Sound(SoundEntry::CountEnd);
    if (end == nullptr) return;
    source->clip = end->audioClip;
    source->volume = end->audioVolume;
    source->Play();
}

void UserData::CountUpCoins() {
    AudioSource* source = audioSource();
    if (fluxCoins < coins) {
        const auto next = ProfileRules::CountUpStep({fluxCoins, incrementMuliplier}, coins, fluxInc,
                                                    Time::deltaTime());
        fluxCoins = next.fluxCoins;
        incrementMuliplier = next.incrementMuliplier;
        if (coinText) coinText->text = CoinText(fluxCoins);
        if (source != nullptr && !source->isPlaying()) {
            const AudioInfo* loop = Sound(SoundEntry::CountLoop);
            if (loop != nullptr && source->clip != loop->audioClip) source->clip = loop->audioClip;
            source->loop = true;
            if (loop != nullptr) source->volume = loop->audioVolume;
            source->Play();
        }
    }
    // A debit shows at once: the display never claims more than the balance.
    if (coins < fluxCoins) {
        fluxCoins = coins;
        if (coinText) coinText->text = CoinText(fluxCoins);
    }
    if (coins == fluxCoins && source != nullptr && source->loop) PlayEndOfCount();
}

void UserData::CheckFreeBonus() {
    if (freeBonusActive) return;
    // Polls the wall clock in the player's time, whatever the game clock's speed.
    intervalTimer += Time::unscaledDeltaTime();
    if (intervalTimer <= ProfileRules::kFreeBonusCheckSeconds) return;
    intervalTimer = 0;
    const double elapsed = lastFreeBonusDate.SecondsUntil(DateTime::Now());
    if (elapsed <= freeBonusPeriod) return;
    freeBonusActive = true;
    if (GameObject* slotCamera = GameObject::Find("SlotCamera"))
        slotCamera->SendMessage("ShowCollectBonus");
}

void UserData::CountDownDoubleWinPayout() {
    if (!doubleWinPayout) return;
    // A boost lasts its minutes of the player's time, also while the machine plays faster.
    doubleWinPayoutTimer -= Time::unscaledDeltaTime();
    if (doubleWinPayoutTimer <= 0) ResetDoubleWinPayout();
}

void UserData::AddCoins(double amount, bool increment, int speed) {
    ledger_.Grant(amount);
    ShowCredit(amount, increment, speed);
}

void UserData::ShowCredit(double amount, bool increment, int speed) {
    fluxInc = ProfileRules::CountUpGrowth(amount);
    incrementMuliplier = ProfileRules::CountUpSpeed(speed);
    if (amount >= 0 && !increment) {
        fluxCoins = coins;
        PlayEndOfCount();
    }
    UpdateUserInfo();
}

// At most one level per call, however large the amount.
CoinLedger::Experience UserData::Gain(float amount) {
    experience += amount;
    const bool levelled = experienceToLevel <= experience;
    if (levelled) {
        level = ProfileRules::Increment(level);
        lastLevelExperience = experienceToLevel;
        experienceToLevel *= 2;
    }
    return {experience, level, lastLevelExperience, experienceToLevel, levelled};
}

void UserData::AddExperience(float amount) {
    ledger_.RecordExperience(Gain(amount));
    UpdateUserInfo();
    SetExperienceBar();
}

void UserData::DebitSpin(double bet, double win, bool bonus) {
    ledger_.DebitSpin(bet, win, bonus, Gain(static_cast<float>(bet)));
    // The coin display drops at once, without a count-down.
    fluxCoins = coins;
    UpdateUserInfo();
    SetExperienceBar();
}

void UserData::SetExperienceBar() {
    if (!expBar) return;
    expBar->transform().localScale.x =
        ProfileRules::ExperienceBarScale(experience, lastLevelExperience, experienceToLevel);
}

void UserData::UpdateUserInfo() {
    if (coinText) coinText->text = CoinText(fluxCoins);
    if (levelText) levelText->text = std::to_string(level);
    if (expText) expText->text = ProfileRules::ExperienceText(experience, experienceToLevel);
}

void UserData::SetDoubleWinPayout() {
    doubleWinPayout = true;
    doubleWinPayoutTimer = ProfileRules::kDoublePayoutSeconds;
}

void UserData::ResetDoubleWinPayout() {
    doubleWinPayout = false;
}

// The balance is not among them: the ledger stores it with every change.
void UserData::SavePrefs() {
    PlayerPrefs::SetFloat(kCurrentBet, currentBet);
    PlayerPrefs::SetInt(kBonusGame, bonusGame);
    PlayerPrefs::SetInt(kInterstitialCounter, interstitialCounter);
    PlayerPrefs::SetInt(kInterstitialBonusCounter, interstitialBonusCounter);
    SetBoolPrefs(kFreeBonusActive, freeBonusActive);
    SetBoolPrefs(kDoubleWinPayout, doubleWinPayout);
    PlayerPrefs::SetFloat(kDoubleWinPayoutTimer, doubleWinPayoutTimer);
    SetBoolPrefs(kIsMoreBonus, isMoreBonus);
    PlayerPrefs::SetInt(kTempBonusFrequency, tempBonusFrequency);
    PlayerPrefs::SetFloat(kMoreBonusTimer, moreBonusTimer);
    SetBoolPrefs(kIsMoreScatter, isMoreScatter);
    PlayerPrefs::SetInt(kTempScatterFrequency, tempScatterFrequency);
    PlayerPrefs::SetFloat(kMoreScatterTimer, moreScatterTimer);
    PlayerPrefs::Save();
}

void UserData::LoadPrefs() {
    CheckStoredValues();
    coins = PlayerPrefs::GetDouble(kCoins);
    currentBet = PlayerPrefs::GetFloat(kCurrentBet);
    bonusGame = PlayerPrefs::GetInt(kBonusGame);
    interstitialCounter = PlayerPrefs::GetInt(kInterstitialCounter);
    interstitialBonusCounter = PlayerPrefs::GetInt(kInterstitialBonusCounter);
    freeBonusActive = GetBoolPrefs(kFreeBonusActive);
    doubleWinPayoutTimer = PlayerPrefs::GetFloat(kDoubleWinPayoutTimer);
    doubleWinPayout = GetBoolPrefs(kDoubleWinPayout);
    isMoreBonus = GetBoolPrefs(kIsMoreBonus);
    tempBonusFrequency = PlayerPrefs::GetInt(kTempBonusFrequency);
    moreBonusTimer = PlayerPrefs::GetFloat(kMoreBonusTimer);
    isMoreScatter = GetBoolPrefs(kIsMoreScatter);
    tempScatterFrequency = PlayerPrefs::GetInt(kTempScatterFrequency);
    moreScatterTimer = PlayerPrefs::GetFloat(kMoreScatterTimer);
}

// The one place that checks what the store holds before the profile uses it.
void UserData::CheckStoredValues() {
    const auto repairs = StoredValues::Check(PlayerPrefs::Get, DateTime::Now());
    if (repairs.empty()) return;
    PlayerPrefs::Batch([&repairs] {
        for (const StoredValues::Repair& repair : repairs) WriteStored(repair.key, repair.value);
    });
    for (const StoredValues::Repair& repair : repairs) {
        if (!repair.logLine.empty()) Debug::LogWarning(repair.logLine);
    }
}

void UserData::SetBoolPrefs(const std::string& prefs, bool value) {
    PlayerPrefs::SetInt(prefs, ProfileRules::EncodeBool(value));
}

bool UserData::GetBoolPrefs(const std::string& prefs) {
    return ProfileRules::DecodeBool(PlayerPrefs::GetInt(prefs));
}

void UserData::SetTimePrefs(const std::string& prefs, const DateTime& value) {
    lastFreeBonus = ProfileRules::EncodeDateTime(value);
    PlayerPrefs::SetString(prefs, lastFreeBonus);
}

DateTime UserData::GetTimePrefs(const std::string& prefs) {
    lastFreeBonus = PlayerPrefs::GetString(prefs);
    if (lastFreeBonus.empty()) SetTimePrefs(prefs, DateTime::Now());
    // The loading check has already repaired text that is not a date-time.
    if (auto decoded = ProfileRules::DecodeDateTime(lastFreeBonus)) return *decoded;
    return DateTime::Now();
}

void UserData::setLastFreeBonus() {
    lastFreeBonusDate = DateTime::Now();
    SetTimePrefs(kLastFreeBonus, lastFreeBonusDate);
}

void UserData::SetNotification() {
    Notification::SetNotification(notificationPeriod);
}

void UserData::OnApplicationPause(bool paused) {
    if (paused) {
        SavePrefs();
    } else {
        LoadPrefs();
    }
    SetNotification();
}

// A spin cut short is paid at once: no count-up, no big win, no win-bet blink.
void UserData::SettleUnfinishedSpin() {
    if (!PlayerPrefs::HasKey(kUnfinishedSpinBet)) return;
    Statistics::SpinPaid();
    if (const auto spin = ledger_.SettleUnfinishedSpin(); spin && spin->bonus) bonusOwed_ = true;
    fluxCoins = coins;
    UpdateUserInfo();
}

void UserData::SettlePickBonus() {
    const std::optional<double> winnings = ledger_.SettleUnfinishedPickBonus();
    if (!winnings) return;
    fluxCoins = coins;
    // Counted once credited: a kill in between loses its count, never doubles it.
    Statistics::BonusPaid(MachineOrigin::Scene(), BonusKinds::kPick, *winnings);
    UpdateUserInfo();
}

void UserData::ClearBonusOwed() {
    if (!bonusOwed_) return;
    bonusOwed_ = false;
    ledger_.ClearBonusOwed();
}

void UserData::AnnounceTrip(TripKind kind) {
    trip_ = kind;
    tripRecovered_ = false;
    ledger_.AnnounceTrip(kind, bonusGame);
}

void UserData::EnterTrip(TripKind kind, double carried, bool takesStake) {
    trip_ = kind;
    tripRecovered_ = false;
    if (bool UserData::*flag = StoredTrip::InfoOf(kind).flag) this->*flag = true;
    ledger_.EnterTrip(kind, carried, takesStake);
    if (takesStake) ShowCredit(-carried, false, static_cast<int>(currentBet));
}

// The memory match and the dice share their flag, so a return names the trip under way.
void UserData::SettleTrip(TripKind kind, double credited) {
    const bool shared = trip_ && StoredTrip::InfoOf(*trip_).flag == StoredTrip::InfoOf(kind).flag;
    ledger_.SettleTrip(shared ? *trip_ : kind, credited, tripRecovered_);
    trip_.reset();
    tripRecovered_ = false;
}

// A trip whose scene was entered gets its flag and carrier back, and the machine's settlement
// credits them as on a return; one only announced is offered again by the ledger.
void UserData::RecoverTrip() {
    const std::optional<StoredTrip::Trip> trip = ledger_.RecoverTrip(bonusGame);
    if (!trip) return;
    const StoredTrip::Info& info = StoredTrip::InfoOf(trip->kind);
    trip_ = trip->kind;
    tripRecovered_ = true;
    if (info.flag) this->*info.flag = true;
    if (info.carrier) *info.carrier = trip->coins;
}

void UserData::OnApplicationQuit() {
    // A graceful quit mid-spin pays the spin before the quit's own steps.
    SettleUnfinishedSpin();
    SavePrefs();
    SetNotification();
}
