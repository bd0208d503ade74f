#include "platform/time.h"

namespace {
struct Clock {
    double time = 0;
    float delta = 0;
    long frame = 0;
    float scale = 1;
};

Clock& State() {
    static Clock clock;
    return clock;
}
}  // namespace

double Time::time() {
    return State().time;
}
float Time::deltaTime() {
    return State().delta;
}
long Time::frameCount() {
    return State().frame;
}
float Time::timeScale() {
    return State().scale;
}
void Time::SetTimeScale(float scale) {
    State().scale = scale;
}

void Time::Advance(double seconds) {
    auto& clock = State();
    clock.delta = static_cast<float>(seconds) * clock.scale;
    clock.time += clock.delta;
    ++clock.frame;
}

void Time::Reset() {
    State() = Clock{};
}
