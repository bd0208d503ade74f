#include "slots/vegas_slots.h"

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time.h"
#include "profile/machine_origin.h"
#include "profile/user_data.h"
#include "slots/pay_rules.h"
#include "slots/strip_rules.h"
#include "statistics/statistics_store.h"

namespace {
// Reel speeds in world units per second; fixed, whatever the editor's spinSpeed
// says.
constexpr float kSpinSpeed = 60;
constexpr float kSlowSpinSpeed = 15;
constexpr double kSpinDelay = 0.4;
// Below this balance a spin press shows the out-of-money offer.
constexpr float kLowBalance = 10;
}  // namespace

Routine VegasSlots::Spin(float Deduction) {
    if (!userData) co_return;
    userData->counterBonus += 1;
    if (userData->coins < kLowBalance && isOutofMoney) isOutofMoney->SetActive(true);
    if (userData->winDoubleBet) setDefaultButtonLeaderBoard();
    if (userData->doubleWinEnabled && !userData->doubleWinPayout) {
        userData->counterDoubleWin += 1;
        if (userData->counterDoubleWin >= userData->nextDoubleWinPopup) {
            if (DoubleWinPanel) DoubleWinPanel->SetActive(true);
            userData->counterDoubleWin = 0;
            co_return;
        }
    }
    slowSpeed = false;
    if (spinning || userData->inBonusGame || userData->scatterSpinning ||
        Deduction > userData->coins) {
        co_return;
    }
    effectsTimer = 0;
    totalPayout = 0;
    displayWinningEffects = false;
    SetCoinShowerEmission(false);
    DarkenButtons();
    if (bigWin) bigWin->SetActive(false);
    UpdateText();
    spinsAudioCounter = Random::Range(0, static_cast<int>(spinsAudio.size()));
    if (AudioInfo* sound = Sound(slots::SoundEntry::Spin)) {
        if (spinsAudioCounter < static_cast<int>(spinsAudio.size())) {
            sound->audioClip = spinsAudio[spinsAudioCounter];
        }
        auto* source = GetComponent<AudioSource>();
        if (sound->audioClip && source) {
            source->clip = sound->audioClip;
            source->volume = sound->audioVolume;
            source->loop = false;
            source->Play();
        }
    }
    spinning = true;
    spinDeduction_ = Deduction;

    co_await ::Wait(kSpinDelay);

    if (!userData) co_return;
    // The result is fixed here: the debit, the experience and the unfinished spin are one
    // commit, after the statistics have the spin.
    GenerateNewReels();
    CalculatePayout();
    Statistics::SpinFixed(SpinRecordNow(Deduction));
    userData->DebitSpin(Deduction, SpinWin(), tempBonusState > 0);
    const AudioInfo* reelStop = Sound(slots::SoundEntry::ReelStop);
    const float reelVolume = reelStop ? reelStop->audioVolume : 1.0f;
    for (ReelInfo& reel : reelInfo) {
        reel.spinning = true;
        if (!reel.reel) continue;
        if (auto* source = reel.reel->GetComponent<AudioSource>()) source->volume = reelVolume;
    }
}

void VegasSlots::MoveReels() {
    curSpinSpeed = slowSpeed ? kSlowSpinSpeed : kSpinSpeed;
    for (int r = 0; r < static_cast<int>(reelInfo.size()); ++r) {
        ReelInfo& reel = reelInfo[r];
        if (!reel.spinning || !reel.reel) continue;
        const float stop = reel.targetPosition - static_cast<float>(reboundAmount);
        // Compared against the value written, not the one read back through the
        // parent.
        const float height = Mathf::MoveTowards(reel.reel->transform().position().y, stop,
                                                curSpinSpeed * Time::deltaTime());
        RepositionReel(r, height);
        if (height != stop) continue;
        StopReel(r);
        if (r == 2) StartRoutine("HideAnimacijaBonusSpin");
        if (r == 1 && longSpin) {
            slowSpeed = true;
            if (animacijaBonusSpin) animacijaBonusSpin->SetActive(true);
        }
    }
}

void VegasSlots::ReboundReels() {
    const float fraction = static_cast<float>(reboundSpeed) * Time::deltaTime();
    for (int r = 0; r < static_cast<int>(reelInfo.size()); ++r) {
        const ReelInfo& reel = reelInfo[r];
        if (reel.spinning || !reel.reel) continue;
        const float height = reel.reel->transform().position().y;
        if (height < reel.targetPosition) {
            RepositionReel(r, Mathf::Lerp(height, reel.targetPosition, fraction));
        }
    }
}

void VegasSlots::StopReel(int key) {
    ReelInfo& reel = reelInfo[key];
    reel.spinning = false;
    const AudioInfo* stop = Sound(slots::SoundEntry::ReelStop);
    if (stop && stop->audioClip && reel.reel) {
        if (auto* source = reel.reel->GetComponent<AudioSource>()) {
            source->clip = stop->audioClip;
            source->Play();
        }
    }
    for (int i = 0; i < lineCount && i < static_cast<int>(linesInfo.lineInfo.size()); ++i) {
        const LineInfo& line = linesInfo.lineInfo[i];
        if (static_cast<int>(line.lineNumbers.size()) <= key) continue;
        const float value = CellValue(i, key);
        if (value == static_cast<float>(bonusIconID) && tempBonusCounter >= key) {
            if (bonusSymbolAudio) bonusSymbolAudio->Play();
            tempBonusCounter += 1;
        }
    }
    if (key + 1 != numOfReels) return;
    EndOfSpin();
}

void VegasSlots::EndOfSpin() {
    spinning = false;
    curSpinSpeed = 0;
    if (auto* source = GetComponent<AudioSource>()) source->Stop();
    tempBonusCounter = 0;

    for (LineInfo& line : linesInfo.lineInfo) {
        if (line.winningValue == 0 && userData && userData->counterBonus >= userData->nextBonus &&
            BonusSpinPanel) {
            BonusSpinPanel->SetActive(true);
        }
        if (line.winner) MarkWinningCells(line);
    }
    const float total = SpinWin();
    // The credit ends the unfinished spin, and a bonus trip it starts is stored in the same
    // commit, so a drawn bonus is never lost between them.
    Statistics::SpinPaid();
    if (userData) {
        userData->ledger().Together([&] {
            userData->ledger().CreditSpin(spinDeduction_, total);
            if (tempBonusState > 0) CallBonus();
        });
    }
    if (total > 0) AddCoins(total, true);
    if (slots::IsBigWin(total, LineBet())) displayWinningEffects = true;
    ArmWinBet(total > 0);
    CollectScatters();
    if (userData && userData->scattersLeft == 0) {
        if (BonusSpinPanel && BonusSpinPanel->activeSelf()) {
            DarkenButtons();
        } else {
            LightenButtons();
        }
    }
    if (displayWinningEffects) {
        // An earlier banner's timer must not hide this one.
        StopRoutine("ShowBigWin");
        StartRoutine(ShowBigWin(total), "ShowBigWin");
    }
    for (int r = 0; r < static_cast<int>(reelInfo.size()); ++r) {
        const int length = static_cast<int>(reelInfo[r].slotOrder.size());
        for (int row = 0; row < slots::kRowsPerReel; ++row) {
            StartRoutine(CheckForAnimatedIcons(r, slots::FaceCellIndex(length, row)),
                         "CheckForAnimatedIcons");
        }
    }
    UpdateText();
}

void VegasSlots::MarkWinningCells(const LineInfo& line) {
    for (int k = 0; k < static_cast<int>(line.winningIconIDs.size()); ++k) {
        const int r = payoutOrder == PayoutOrder::fromLeft ? k : numOfReels - 1 - k;
        if (r < 0 || r >= static_cast<int>(reelInfo.size())) continue;
        auto& strip = reelInfo[r].slotOrder;
        // Row 4 lands below the face and never animates.
        const int s = static_cast<int>(strip.size()) - 1 - line.winningIconIDs[k];
        if (s >= 0 && s < static_cast<int>(strip.size())) strip[s].canAnimate = true;
    }
}

// A win turns button entry 5 into the blinking win-bet button; a spin without one leaves none
// pending.
void VegasSlots::ArmWinBet(bool won) {
    if (!won) {
        if (userData) userData->winDoubleBet = false;
        return;
    }
    if (userData) userData->winDoubleBet = true;
    ButtonInfo* winBet = Button(slots::ButtonEntry::WinBet);
    if (!winBet) return;
    tempButtonUp = winBet->buttonUp;
    tempButtonDown = winBet->buttonDown;
    winBet->buttonDown = winBetButtonDown;
    // One blink at a time, even when the next win comes within a blink period.
    StopRoutine("BlinkWinBet");
    StartRoutine("BlinkWinBet");
}

void VegasSlots::CollectScatters() {
    if (tempScatter <= 0 || !userData) return;
    scatterTimer = 2;
    userData->scattersLeft += tempScatter;
    tempScatter = 0;
    const AudioInfo* sound = Sound(slots::SoundEntry::Scatter);
    if (tempBonusState == 0 && specialAudio && sound) {
        if (specialAudio->isPlaying()) specialAudio->Stop();
        specialAudio->PlayOneShot(sound->audioClip, sound->audioVolume);
    }
}

SpinRecord VegasSlots::SpinRecordNow(float bet) const {
    SpinRecord spin;
    spin.machine = MachineOrigin::Scene();
    spin.lines = lineCount;
    spin.bet = bet;
    spin.face = faceIcons;
    for (const float blank : blankReel) spin.blankStops.push_back(blank != 0);
    spin.win = SpinWin();
    return spin;
}

float VegasSlots::SpinWin() const {
    float total = 0;
    for (const LineInfo& line : linesInfo.lineInfo) {
        if (line.winningValue > 0) total += line.winningValue;
    }
    return total;
}

Routine VegasSlots::CheckForAnimatedIcons(int r, int s) {
    if (r < 0 || r >= static_cast<int>(reelInfo.size())) co_return;
    if (s < 0 || s >= static_cast<int>(reelInfo[r].slotOrder.size())) co_return;
    const SlotInfo& cell = reelInfo[r].slotOrder[s];
    if (!cell.canAnimate || cell.ID < 0 || cell.ID >= static_cast<int>(iconInfo.size())) {
        co_return;
    }
    // The strips may be rebuilt while this runs: keep what is needed, and check
    // the cell by Ref.
    const Ref<GameObject> object = cell.sprite;
    const std::vector<const Sprite*> frames = iconInfo[cell.ID].spriteAnimation;
    const float frameTime = iconInfo[cell.ID].animatedFramesPerSecond;
    for (size_t i = 0; i < frames.size(); ++i) {
        ShowImage(object, frames[i]);
        if (spinning) continue;
        co_await ::Wait(frameTime);
        if (spinning || i + 1 != frames.size()) continue;
        ShowImage(object, frames[0]);
        if (s < static_cast<int>(reelInfo[r].slotOrder.size()) &&
            reelInfo[r].slotOrder[s].sprite == object) {
            reelInfo[r].slotOrder[s].canAnimate = false;
        }
    }
}

Routine VegasSlots::HideAnimacijaBonusSpin() {
    co_await ::Wait(1.0);
    if (animacijaBonusSpin) animacijaBonusSpin->SetActive(false);
}

bool VegasSlots::checkLongSpin(int a, int symbol) {
    const float wanted = static_cast<float>(symbol - 1);
    return CellValue(a, 0) == wanted && CellValue(a, 1) == wanted;
}

Routine VegasSlots::Wait(float second) {
    co_await ::Wait(second);
}

void VegasSlots::ShowWinningEffects() {
    if (userData && coinShower) {
        const bool counting = userData->fluxCoins != userData->coins;
        if (counting && !*coinShowerEmission) SetCoinShowerEmission(true);
        if (!counting && *coinShowerEmission) SetCoinShowerEmission(false);
    }
    for (LineInfo& line : linesInfo.lineInfo) {
        if (line.winner && line.lineParent) line.lineParent->SetActive(true);
    }
}
