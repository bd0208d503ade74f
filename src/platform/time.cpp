#include "platform/time.h"

#include <algorithm>

namespace {
struct Clock {
    double time = 0;
    float delta = 0;
    double unscaledTime = 0;
    float unscaledDelta = 0;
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
double Time::unscaledTime() {
    return State().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDelta;
}
long Time::frameCount() {
    return State().frame;
}
float Time::timeScale() {
    return State().scale;
}
void Time::SetTimeScale(float scale) {
    State().scale = std::max(0.0f, scale);
}

void Time::Advance(double seconds) {
    auto& clock = State();
    clock.unscaledDelta = static_cast<float>(seconds);
    clock.unscaledTime += clock.unscaledDelta;
    clock.delta = clock.unscaledDelta * clock.scale;
    clock.time += clock.delta;
    ++clock.frame;
}

void Time::Reset() {
    State() = Clock{};
}
