#include "effects/delay_destroy.h"

#include "platform/game_object.h"

void DelayDestroy::Start() {
    StartRoutine(DestroyLater(), "Start");
}

Routine DelayDestroy::DestroyLater() {
    co_await Wait(delay);
    Destroy(&gameObject());
}
