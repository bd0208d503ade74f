#include "profile/user_data.h"

#include "platform/audio/audio_source.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/number_text.h"
#include "platform/preference_store.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/time.h"
#include "profile/notification.h"
#include "profile/profile_rules.h"
#include "profile/stored_values.h"
#include "services/ads.h"

using ProfileRules::WholeNumber;

namespace {
// The unfinished spin: its bet, its line win and whether it drew a bonus.
constexpr const char* kSpinBet = "UnfinishedSpinBet";
constexpr const char* kSpinWin = "UnfinishedSpinWin";
constexpr const char* kSpinBonus = "UnfinishedSpinBonus";
constexpr const char* kPickBonus = "UnfinishedPickBonus";
constexpr const char* kBonusOwed = "BonusOwed";

void WriteStored(const std::string& key, const PreferenceStore::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        PlayerPrefs::SetInt(key, static_cast<int>(*number));
    } else if (const auto* real = std::get_if<double>(&value)) {
        PlayerPrefs::SetFloat(key, static_cast<float>(*real));
    } else {
        PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
}
}  // namespace

void UserData::Awake() {
    doubleWinEnabled = true;
    betScore = BetScore{};
    wheelScore = WheelScore{};
    memoryScore = MemoryScore{};
    freeBonusPeriod = 10800;
    notificationPeriod = 172800;
    ads = &gameObject().AddComponent<Ads>();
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
    bonusOwed_ = GetBoolPrefs(kBonusOwed);
    // The first free-bonus check then comes about 0.4 s after launch.
    intervalTimer = 4.6f;
    lastFreeBonusDate = GetTimePrefs("LastFreeBonus");

    const auto counters =
        ProfileRules::CountLaunch(PlayerPrefs::GetInt("ReviewCounter"),
                                  PlayerPrefs::GetInt("rateUsCounter"), rateusactive, NextrateUs);
    reviewCounter = counters.reviewCounter;
    counterrateUs = counters.counterrateUs;
    NextrateUs = counters.nextRateUs;
    if (counters.review) review = true;
    PlayerPrefs::SetInt("rateUsCounter", counterrateUs);
    PlayerPrefs::SetInt("ReviewCounter", reviewCounter);

    level = PlayerPrefs::GetInt("Level");
    experience = PlayerPrefs::GetFloat("Experience");
    lastLevelExperience = PlayerPrefs::GetFloat("LastLevelExperience");
    experienceToLevel = PlayerPrefs::GetFloat("ExperienceToLevel");
    fluxCoins = coins;
    SetExperienceBar();
    UpdateUserInfo();
    SetNotification();
}

void UserData::Start() {
    nextDoubleWinPopup = 300;
    counterrateUs = NextrateUs - 100;
    nextBonus = 30;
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

void UserData::PlayEndOfCount() {
    AudioSource* source = audioSource();
    if (source == nullptr) return;
    source->loop = false;
    if (audioInfo.size() < 2) return;
    source->clip = audioInfo[1].audioClip;
    source->volume = audioInfo[1].audioVolume;
    source->Play();
}

void UserData::CountUpCoins() {
    AudioSource* source = audioSource();
    if (fluxCoins < coins) {
        const auto next = ProfileRules::CountUpStep({fluxCoins, incrementMuliplier}, coins, fluxInc,
                                                    Time::deltaTime());
        fluxCoins = next.fluxCoins;
        incrementMuliplier = next.incrementMuliplier;
        if (coinText) coinText->text = WholeNumber(fluxCoins);
        if (source != nullptr && !source->isPlaying()) {
            if (!audioInfo.empty() && source->clip != audioInfo[0].audioClip) {
                source->clip = audioInfo[0].audioClip;
                source->volume = audioInfo[0].audioVolume;
            }
            source->loop = true;
            if (!audioInfo.empty()) source->volume = audioInfo[0].audioVolume;
            source->Play();
        }
    }
    if (coins < fluxCoins) fluxCoins = coins;
    if (coins == fluxCoins && source != nullptr && source->loop) PlayEndOfCount();
}

void UserData::CheckFreeBonus() {
    if (freeBonusActive) return;
    // Polls the wall clock in the player's time, whatever the game clock's speed.
    intervalTimer += Time::unscaledDeltaTime();
    if (intervalTimer <= 5) return;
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

void UserData::AddCoins(float amount, bool increment, int speed) {
    coins += amount;
    PlayerPrefs::SetFloat("Coins", coins);
    fluxInc = amount / 500 + 4;
    incrementMuliplier = speed * 10;
    if (amount >= 0 && !increment) {
        fluxCoins = coins;
        PlayEndOfCount();
    }
    UpdateUserInfo();
}

void UserData::AddExperience(float amount) {
    experience += amount;
    PlayerPrefs::SetFloat("Experience", experience);
    // At most one level per call, however large the amount.
    if (experienceToLevel <= experience) {
        level = ProfileRules::Increment(level);
        lastLevelExperience = experienceToLevel;
        experienceToLevel *= 2;
        PlayerPrefs::SetInt("Level", level);
        PlayerPrefs::SetFloat("LastLevelExperience", lastLevelExperience);
        PlayerPrefs::SetFloat("ExperienceToLevel", experienceToLevel);
    }
    UpdateUserInfo();
    SetExperienceBar();
}

void UserData::SetExperienceBar() {
    if (!expBar) return;
    expBar->transform().localScale.x =
        ProfileRules::ExperienceBarScale(experience, lastLevelExperience, experienceToLevel);
}

void UserData::UpdateUserInfo() {
    if (coinText) coinText->text = WholeNumber(fluxCoins);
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

void UserData::SavePrefs() {
    PlayerPrefs::SetFloat("Coins", coins);
    PlayerPrefs::SetFloat("CurrentBet", currentBet);
    PlayerPrefs::SetInt("BonusGame", bonusGame);
    PlayerPrefs::SetInt("InterstitialCounter", interstitialCounter);
    PlayerPrefs::SetInt("interstitialBonusCounter", interstitialBonusCounter);
    SetBoolPrefs("FreeBonusActive", freeBonusActive);
    SetBoolPrefs("DoubleWinPayout", doubleWinPayout);
    PlayerPrefs::SetFloat("DoubleWinPayoutTimer", doubleWinPayoutTimer);
    SetBoolPrefs("IsMoreBonus", isMoreBonus);
    PlayerPrefs::SetInt("TempBonusFrequency", tempBonusFrequency);
    PlayerPrefs::SetFloat("MoreBonusTimer", moreBonusTimer);
    SetBoolPrefs("IsMoreScatter", isMoreScatter);
    PlayerPrefs::SetInt("TempScatterFrequency", tempScatterFrequency);
    PlayerPrefs::SetFloat("MoreScatterTimer", moreScatterTimer);
    PlayerPrefs::Save();
}

void UserData::LoadPrefs() {
    CheckStoredValues();
    coins = PlayerPrefs::GetFloat("Coins");
    currentBet = PlayerPrefs::GetFloat("CurrentBet");
    bonusGame = PlayerPrefs::GetInt("BonusGame");
    interstitialCounter = PlayerPrefs::GetInt("InterstitialCounter");
    interstitialBonusCounter = PlayerPrefs::GetInt("interstitialBonusCounter");
    freeBonusActive = GetBoolPrefs("FreeBonusActive");
    doubleWinPayoutTimer = PlayerPrefs::GetFloat("DoubleWinPayoutTimer");
    doubleWinPayout = GetBoolPrefs("DoubleWinPayout");
    isMoreBonus = GetBoolPrefs("IsMoreBonus");
    tempBonusFrequency = PlayerPrefs::GetInt("TempBonusFrequency");
    moreBonusTimer = PlayerPrefs::GetFloat("MoreBonusTimer");
    isMoreScatter = GetBoolPrefs("IsMoreScatter");
    tempScatterFrequency = PlayerPrefs::GetInt("TempScatterFrequency");
    moreScatterTimer = PlayerPrefs::GetFloat("MoreScatterTimer");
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
    SetTimePrefs("LastFreeBonus", lastFreeBonusDate);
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
    if (!PlayerPrefs::HasKey(kSpinBet)) return;
    const float bet = PlayerPrefs::GetFloat(kSpinBet);
    const float win = PlayerPrefs::GetFloat(kSpinWin);
    const bool bonus = GetBoolPrefs(kSpinBonus);
    coins += win;
    fluxCoins = coins;
    PlayerPrefs::Batch([&] {
        Debug::Log("Unfinished spin recovered, total bet " + NumberText(bet) + " total win " +
                   NumberText(win));
        PlayerPrefs::SetFloat("Coins", coins);
        ClearUnfinishedSpin();
        if (bonus) SetBoolPrefs(kBonusOwed, true);
    });
    if (bonus) bonusOwed_ = true;
    UpdateUserInfo();
}

void UserData::SettlePickBonus() {
    if (!PlayerPrefs::HasKey(kPickBonus)) return;
    const float winnings = PlayerPrefs::GetFloat(kPickBonus);
    coins += winnings;
    fluxCoins = coins;
    PlayerPrefs::Batch([&] {
        Debug::Log("Unfinished pick bonus recovered, total win " + NumberText(winnings));
        PlayerPrefs::SetFloat("Coins", coins);
        ClearPickBonus();
    });
    UpdateUserInfo();
}

void UserData::RecordUnfinishedSpin(float bet, float win, bool bonus) {
    PlayerPrefs::Batch([&] {
        PlayerPrefs::SetFloat("Coins", coins);
        PlayerPrefs::SetFloat(kSpinBet, bet);
        PlayerPrefs::SetFloat(kSpinWin, win);
        SetBoolPrefs(kSpinBonus, bonus);
    });
}

void UserData::ClearUnfinishedSpin() {
    PlayerPrefs::Batch([] {
        PlayerPrefs::DeleteKey(kSpinBet);
        PlayerPrefs::DeleteKey(kSpinWin);
        PlayerPrefs::DeleteKey(kSpinBonus);
    });
}

void UserData::RecordPickBonus(float winnings) {
    PlayerPrefs::SetFloat(kPickBonus, winnings);
}

void UserData::ClearPickBonus() {
    PlayerPrefs::DeleteKey(kPickBonus);
}

void UserData::ClearBonusOwed() {
    if (!bonusOwed_) return;
    bonusOwed_ = false;
    PlayerPrefs::DeleteKey(kBonusOwed);
}

void UserData::OnApplicationQuit() {
    // A graceful quit mid-spin pays the spin before the quit's own steps.
    SettleUnfinishedSpin();
    SavePrefs();
    SetNotification();
}
