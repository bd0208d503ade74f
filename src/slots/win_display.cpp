#include "slots/vegas_slots.h"

#include "platform/game_object.h"
#include "platform/render/text_label.h"
#include "profile/profile_rules.h"
#include "profile/user_data.h"

namespace {
constexpr double kBlinkSeconds = 0.3;
// The banner stays 1.9 s and a second more for every 500 coins won.
constexpr float kShownSeconds = 1.9f;
constexpr float kCoinsPerExtraSecond = 500;
}  // namespace

Routine VegasSlots::ShowBigWin(float payout) {
    if (bigWinText) bigWinText->text = ProfileRules::WholeNumber(0);
    if (userData) userData->oldCoins = userData->coins - payout;
    if (bigWin) bigWin->SetActive(true);
    co_await ::Wait(payout / kCoinsPerExtraSecond + kShownSeconds);
    if (bigWin) bigWin->SetActive(false);
}

// Counts with the coin display: the banner shows what has been counted up so
// far.
void VegasSlots::UpdateBigWinText() {
    if (!bigWin || !bigWin->activeSelf() || !bigWinText) return;
    bigWinText->text = ProfileRules::WholeNumber(userData->fluxCoins - userData->oldCoins);
}

Routine VegasSlots::BlinkWinBet() {
    while (userData && userData->winDoubleBet) {
        ButtonInfo* button = Button(slots::ButtonEntry::WinBet);
        if (!button) co_return;
        button->buttonUp = winBetButtonLight ? winBetButtonUpLight : winBetButtonUp;
        ShowImage(button->sprite, button->buttonUp);
        winBetButtonLight = !winBetButtonLight;
        co_await ::Wait(kBlinkSeconds);
    }
}

void VegasSlots::setDefaultButtonLeaderBoard() {
    // A profile coming from another scene may still carry the flag while this
    // machine has saved no images yet.
    ButtonInfo* button = Button(slots::ButtonEntry::WinBet);
    if (button && tempButtonUp != nullptr) {
        button->buttonUp = tempButtonUp;
        button->buttonDown = tempButtonDown;
        ShowImage(button->sprite, tempButtonUp);
    }
    if (userData) userData->winDoubleBet = false;
}
