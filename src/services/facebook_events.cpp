#include "services/facebook_events.h"

#include "platform/debug.h"

void FacebookEvents::Awake() {
    onInitComplete_ = [] {
        if (Facebook().IsInitialized()) {
            Facebook().ActivateApp();
        } else {
            Debug::LogError("Failed to Initialize the Facebook SDK");
        }
    };
    Activate();
}

void FacebookEvents::OnApplicationPause(bool paused) {
    if (!paused) Activate();
}

void FacebookEvents::Activate() {
    if (Facebook().IsInitialized()) {
        Facebook().ActivateApp();
    } else {
        Facebook().Init(onInitComplete_);
    }
}

FacebookAppEvents::Parameters FacebookEvents::LogScreenEvent(const std::string& screenName) const {
    return {{"ScreenName", screenName}};
}
