/*
 * Sets the engine's time scale from the quick-spin setting every frame, and back to 1 on
 * destruction.
 */
#include "options/quick_spin_clock.h"

#include "options/player_settings.h"
#include "platform/time.h"

void QuickSpinClock::Awake() {
    Update();
}

void QuickSpinClock::Update() {
    Time::SetTimeScale(PlayerSettings::Get().quickSpin ? kTimeScale : 1);
}

void QuickSpinClock::OnDestroy() {
    Time::SetTimeScale(1);
}
