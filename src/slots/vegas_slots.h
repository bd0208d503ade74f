#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/prefab.h"
#include "platform/ref.h"
#include "profile/coin_carriers.h"
#include "slots/machine_entries.h"
#include "slots/pay_rules.h"
#include "slots/slot_records.h"
#include "sounds/audio_info.h"

class AudioClip;
class AudioSource;
class Paytable;
class ParticleSystem;
class UserData;
struct SpinRecord;

// The three-reel slot machine on "SlotCamera". One class split by concern:
// creation and scene start here, the strips in reel_strips.cpp, the spin in
// spin_cycle.cpp, the evaluation in payout.cpp, the line drawings in
// paylines.cpp, the buttons and displays in machine_controls.cpp, the big win
// and the win-bet blink in win_display.cpp, the pick bonus in pick_bonus.cpp,
// the boosts in boosts.cpp, the panels in overlay_panels.cpp and offers.cpp, the trips to
// the bonus scenes in bonus_trips.cpp.
class VegasSlots : public Behaviour {
  public:
    // Designer values and run-time state, in the machine's declared order.
    Prefab prefabUserData;
    Ref<ParticleSystem> coinShower;
    Ref<AudioSource> specialAudio;
    Ref<GameObject> BonusSpinPanel;
    Ref<AudioSource> bonusSymbolAudio;
    Ref<GameObject> scatterObject;
    Ref<TextLabel> scatterCountObject;
    const Sprite* payTableImage = nullptr;
    PayoutOrder payoutOrder = PayoutOrder::fromLeft;
    int iconsPerReel = 0;
    int iconsPerReelDifference = 0;
    float iconSize = 0;
    float spinSpeed = 0;
    int reboundAmount = 0;
    int reboundSpeed = 0;
    int scatterSize = 0;
    int maxBet = 0;
    // The machine file's line bets, which betAmounts takes at creation.
    std::vector<float> lineBets = {1, 2, 3};
    std::vector<float> betAmounts;
    // What the machine file's pay rules pay.
    slots::PayTable pays;
    std::vector<IconInfo> iconInfo;
    std::vector<AudioInfo> audioInfo;
    LinesInfo linesInfo;
    std::vector<ButtonInfo> buttonInfo;
    std::vector<DisplayInfo> displayInfo;
    BonusInfo bonusInfo;
    std::vector<ReelInfo> reelInfo;
    Ref<GameObject> lines;
    int tempBonusState = 0;
    int tempScatter = 0;
    bool spinning = false;
    Ref<UserData> userData;
    std::vector<Vector3> linePositions;
    bool displayWinningEffects = false;
    bool generatingLine = false;
    bool showPayTable = false;
    bool iconsSet = false;
    int prevIconCount = 0;
    float bonusWinnings = 0;
    int lineCount = 0;
    std::vector<int> prevFaceIcons;
    std::vector<int> faceIcons;
    std::vector<int> faceSprites;
    float curSpinSpeed = 0;
    float scatterTimer = 0;
    float effectsTimer = 0;
    double totalPayout = 0;
    float targetPos = 0;
    float fadeValue = 0;
    int picks = 0;
    bool touching = false;
    bool mouseButtonDown = false;
    int numOfReels = 0;
    float reelOffsetY = 0;
    float reelOffset = 0;
    float reelSpace = 0;
    int blankOffset = 0;
    float curSymbol = 0;
    std::vector<float> blankReel;
    // Of the panels' pictures only doubleWinImage is drawn; the others are the design's, unread.
    const Sprite* doubleWinImage = nullptr;
    const Sprite* reviewImage = nullptr;
    const Sprite* boostImage = nullptr;
    const Sprite* outOfMoneyImage = nullptr;
    const Sprite* WatchNow = nullptr;
    const Sprite* NotNow = nullptr;
    const Sprite* DontOfferAgain = nullptr;
    const Sprite* RateItNow = nullptr;
    const Sprite* NoThanks = nullptr;
    const Sprite* DoublePayout = nullptr;
    const Sprite* MoreBonus = nullptr;
    const Sprite* MoreScatters = nullptr;
    const Sprite* GetCoins = nullptr;
    float native_width = 0;
    float native_height = 0;
    bool doubleWin = false;
    Ref<GameObject> doubleWinIdicator;
    Ref<GameObject> endTextForChary;
    Ref<TextLabel> CharyScoreText;
    Ref<GameObject> rateus;
    Ref<GameObject> DoubleWinPanel;
    Ref<GameObject> isOutofMoney;
    Ref<GameObject> boostPanel;
    const Sprite* tempButtonUp = nullptr;
    const Sprite* tempButtonDown = nullptr;
    const Sprite* winBetButtonUpLight = nullptr;
    const Sprite* winBetButtonUp = nullptr;
    const Sprite* winBetButtonDown = nullptr;
    bool winBetButtonLight = false;
    const Sprite* collectBonusButtonUpLight = nullptr;
    bool collectBonusButtonLight = false;
    Score score;
    std::vector<const AudioClip*> spinsAudio;
    int spinsAudioCounter = 0;
    Ref<GameObject> slotCamera;
    const Sprite* openChest = nullptr;
    const Sprite* closedChest = nullptr;
    Ref<GameObject> bigWin;
    Ref<TextLabel> bigWinText;
    // The design's flags, unread: the out-of-money panel is isOutofMoney.
    bool isBoost = false;
    bool isOutOfMoney = false;
    Ref<GameObject> bonusTimerObject;
    bool longSpin = false;
    bool slowSpeed = false;
    Ref<GameObject> animacijaBonusSpin;
    int tempBonusCounter = 0;
    Ref<Paytable> paytable;
    Ref<GameObject> QuitPanel;
    Ref<GameObject> NoInternetPanel;
    int bonusIconID = 0;
    // The emission switch of coinShower (null without a coin shower).
    bool* coinShowerEmission = nullptr;

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    bool ReceiveMessage(std::string_view name) override;
    Routine CreateRoutine(std::string_view name) override;

    // Reel strips (reel_strips.cpp).
    void GenerateNewReels();
    void StorePreviousFaceIcons();
    void RemovePreviousReels();
    void UpdateAmountOfReels();
    void UpdateIconsPerReel();
    void PopulateFaceIcons();
    void RepositionReel(int ID, float yPos);

    // Spin cycle (spin_cycle.cpp).
    Routine Spin(float Deduction);
    void StopReel(int key);
    Routine CheckForAnimatedIcons(int r, int s);
    Routine HideAnimacijaBonusSpin();
    bool checkLongSpin(int a, int symbol);
    Routine Wait(float second);

    // Payout evaluation (payout.cpp).
    int numOfSymbols(int a, int symbol);
    int strictNumOfSymbols(int a, int symbol);
    int anyCherry(int a);
    int anyBar(int a);
    int any7(int a);
    int anyBlank(int a, int bonSymb);
    int position(int a);
    void testPayout(int a);
    void CalculatePayout();
    void AddCoins(double amount, bool increment);
    void AddExperience(float amount);
    void EngageScatters();

    // Paylines (paylines.cpp).
    void GenerateLineInfo();
    void LineVisuals(int ID);
    void ReverseLineVisuals(int ID);
    void CreateLine();
    void GenerateNewLine();

    // Bets, lines and controls (machine_controls.cpp).
    // A press at a screen position, as the per-frame input takes it (panels and
    // bonus state decide whether the machine's buttons or the pick board get it).
    void DispatchPress(Vector3 position);
    void Click(Vector3 position);
    void ButtonsUp();
    void DarkenButtons();
    void LightenButtons();
    void IncreaseLines();
    void DecreaseLines();
    void SetVisuals();
    void IncreaseBet();
    void DecreaseBet();
    void MaxBet();
    // What one line bets (betAmounts at the bet index; 0 outside the table) and what a spin
    // costs: the active lines times the line bet. The one place either is computed.
    float LineBet() const;
    float TotalBet() const;
    void UpdateText();
    void UpdateLineCount(TextLabel& text);
    void UpdateBetAmount(TextLabel& text);
    void UpdateTotalBet(TextLabel& text);
    void UpdateTotalWin(TextLabel& text);

    // Big win and win-bet button (win_display.cpp).
    Routine ShowBigWin(float payout);
    Routine BlinkWinBet();
    void setDefaultButtonLeaderBoard();

    // Overlays (overlay_panels.cpp): the back key and the bonus-spin offer's accept button.
    void BackKey();
    void BonusSpinWin();

    // Pick bonus and collect-bonus button (pick_bonus.cpp).
    void CallBonus();
    void SetNextBonus();
    Routine BonusFade();
    void ClickBonus(Vector3 position);
    Routine CheckPicks();
    Routine EndBonusGame();
    void aCharyBack();
    void CloseChest();
    void RandomArrangement(std::vector<float>& values);
    void CollectBonus();
    Routine ShowCollectBonus();
    void DrawOutline(Rect rect, std::string_view text, Color color);

    // Trips to the bonus scenes and their settlement on return (bonus_trips.cpp).
    struct SceneTrip;
    Routine Wheel();
    Routine Memory();
    Routine Dice();
    Routine HorceRace();
    Routine ExternalBonusFade();
    // Button entry 5: the leaderboard, or the card gamble while a win waits.
    void PayTable();
    void SaveData();
    // Stored saves are kept by the profile itself: there is nothing to read back.
    void GetSavedData() {}
    void HideUserData();
    void ShowUserData();
    void EndExternalBonusGame();
    // Credits what the bonus scene just left put in its carrier.
    void SettleBonusScene();

    // Boosts (boosts.cpp).
    void Boost();
    void Doublepayout();
    void Morebonus();
    void quitboostpanel();
    void SetMoreBonus();
    void SetBonusFrequency();
    void ReSetMoreBonus();
    void setDisplayedTimer(GameObject& object, float timer);

    // Offers, ads and the GUI pass (offers.cpp).
    void OnGUI() override;
    void watchnow();
    void notnow();
    void dontofferagain();
    void Getcoins();
    void rateuson();
    void rateusoff();
    void PrivacyPolicy();
    void CloseInternetPanel();
    void YesQuit();
    void NoQuit();
    void VideoAds();
    void InterstitialAds();

  private:
    // An operation reached by name: a plain one, or a routine.
    struct NamedOperation {
        std::string_view name;
        void (VegasSlots::*operation)() = nullptr;
        Routine (VegasSlots::*routine)() = nullptr;
    };
    static std::span<const NamedOperation> NamedOperations();
    static const NamedOperation* FindOperation(std::string_view name);

    // A trip checks its scene first: one not in this build leaves the machine as it was.
    Routine BonusTrip(const SceneTrip& trip);
    static bool SceneReady(std::string_view scene);
    void Depart(const SceneTrip& trip, double carried);
    // An interstitial due after a prize waits until the prize's count-up has finished, so the
    // player sees what was won.
    void InterstitialAfterPrize();
    Routine InterstitialAfterCountUp();

    // Machine-side helpers shared by the files of this class.
    // The designer's entry, or null when the table is shorter.
    ButtonInfo* Button(slots::ButtonEntry entry);
    AudioInfo* Sound(slots::SoundEntry entry);
    int BetIndex() const;
    float CellValue(int line, int reel) const;
    int StripLength(int reel) const;
    void SetCoinShowerEmission(bool on);
    void ShowImage(const Ref<GameObject>& object, const Sprite* image);
    bool ControlsFree() const;
    void UpdateBigWinText();
    template <class Matches>
    int CountCells(int a, Matches matches);
    void UpdateInput();
    void MoveReels();
    void ReboundReels();
    void ShowWinningEffects();
    void EndOfSpin();
    void MarkWinningCells(const LineInfo& line);
    void ArmWinBet(bool won);
    void CollectScatters();
    // What the spin's lines pay in all.
    float SpinWin() const;
    // The player's record of the spin whose result was just fixed.
    SpinRecord SpinRecordNow(float bet) const;
    void UpdateFade();
    void UpdateBoosts();
    void DrawBonusValues();
    void DrawDoubleWinOffer();

    // What the spin in progress costs, for the end-of-spin audit line.
    float spinDeduction_ = 0;
};
