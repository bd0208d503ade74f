#pragma once

#include <functional>
#include <string>

#include "platform/behaviour.h"
#include "platform/sdk/facebook.h"

// Tells Facebook's app-events service that the application runs: an activation when the
// component is created and each time the application comes back to the foreground, initialising
// the SDK first when it is not yet.
class FacebookEvents : public Behaviour {
  public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // The parameter set of a screen event; nothing is sent (nothing in the game logs screens).
    FacebookAppEvents::Parameters LogScreenEvent(const std::string& screenName) const;

  private:
    void Activate();

    // Kept for the SDK's initialisation to call back.
    std::function<void()> onInitComplete_;
};
