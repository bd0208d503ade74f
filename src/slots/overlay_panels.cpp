#include "platform/game_object.h"
#include "platform/input.h"
#include "profile/user_data.h"
#include "slots/vegas_slots.h"
#include "statistics/statistics_store.h"

namespace {
bool Shown(const Ref<GameObject>& panel) {
    return panel && panel->activeSelf();
}
}  // namespace

// The back key closes the top-most offer; with nothing open it asks whether to quit.
void VegasSlots::BackKey() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (Shown(DoubleWinPanel)) {
        DoubleWinPanel->SetActive(false);
    } else if (Shown(rateus)) {
        if (userData) userData->review = false;
        rateus->SetActive(false);
    } else if (Shown(boostPanel)) {
        boostPanel->SetActive(false);
    } else if (Shown(isOutofMoney)) {
        isOutofMoney->SetActive(false);
    } else if (Shown(BonusSpinPanel)) {
        BonusSpinWin();
    } else if (QuitPanel) {
        QuitPanel->SetActive(!QuitPanel->activeSelf());
    }
}

// No second bonus starts while one is on the screen: the offer waits until it is over.
void VegasSlots::BonusSpinWin() {
    if (userData && userData->inBonusGame) return;
    // A bonus owed to a spin cut short is the spin's; any other is the offer's gift.
    if (userData && !userData->bonusOwed()) Statistics::BonusGiven(GrantSource::Offer);
    tempBonusState = 3;
    CallBonus();
    if (BonusSpinPanel) BonusSpinPanel->SetActive(false);
    if (userData) {
        userData->counterBonus = 0;
        userData->ClearBonusOwed();
    }
    LightenButtons();
}
