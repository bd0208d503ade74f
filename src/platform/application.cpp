#include "platform/application.h"

#include <algorithm>

namespace {
struct RunState {
    bool quitRequested = false;
    int exitStatus = 0;
    bool headless = true;
};

RunState& State() {
    static RunState state;
    return state;
}
}  // namespace

void Application::Quit(int status) {
    State().quitRequested = true;
    State().exitStatus = std::max(State().exitStatus, status);
}

bool Application::isHeadless() {
    return State().headless;
}

void Application::BeginRun(bool headless) {
    State() = RunState{};
    State().headless = headless;
}

bool Application::quitRequested() {
    return State().quitRequested;
}

int Application::exitStatus() {
    return State().exitStatus;
}
