/*
 * Turns changes of the enabled flag into OnEnable and OnDisable, and forwards routines and delayed
 * calls to the world, which holds them keyed by this behaviour.
 */
#include "platform/behaviour.h"

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/world.h"

void Behaviour::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    // Before Awake, or under an inactive object, only the flag changes and no callback runs.
    if (!awoken_ || !gameObject().activeInHierarchy()) return;
    if (value) {
        BecomeEnabled();
    } else {
        BecomeDisabled();
    }
}

void Behaviour::BecomeEnabled() {
    if (enabledState_) return;
    // Set before the callback, so a nested call from OnEnable does not run it twice.
    enabledState_ = true;
    OnEnable();
}

void Behaviour::BecomeDisabled() {
    if (!enabledState_) return;
    enabledState_ = false;
    OnDisable();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void Behaviour::StartRoutine(Routine routine, std::string name) {
    World::Get().routines().Start(std::move(routine), lifeToken(), this, std::move(name));
}

void Behaviour::StartRoutine(std::string_view name) {
    StartRoutine(CreateRoutine(name), std::string(name));
}

void Behaviour::StopRoutine(std::string_view name) {
    World::Get().routines().Stop(this, name);
}

void Behaviour::StopAllRoutines() {
    World::Get().routines().StopAll(this);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
    return World::Get().routines().IsRunning(this, name);
}

void Behaviour::Invoke(std::string_view name, float delay) {
    // The delay becomes an absolute game time here, so the world stores a due moment.
    World::Get().AddInvoke(*this, std::string(name), Time::time() + delay);
}

void Behaviour::CancelInvoke() {
    World::Get().CancelInvokes(*this);
}

// Pending work refers to this object, so it is dropped before the object is freed.
void Behaviour::OnRemoved() {
    World::Get().routines().StopAll(this);
    World::Get().CancelInvokes(*this);
}
