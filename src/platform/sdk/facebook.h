#pragma once

#include <functional>
#include <map>
#include <string>

// Facebook's app-events service as the game drives it: the SDK is initialised once (with a
// handler for when that has finished) and told each time the application becomes active.
class FacebookAppEvents {
  public:
    // Event parameters by name.
    using Parameters = std::map<std::string, std::string>;

    virtual ~FacebookAppEvents() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
};

// The desktop stand-in: initialisation finishes at once; each call is logged and counted, and
// nothing is sent.
class LoggedFacebook : public FacebookAppEvents {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

    int initCount() const { return inits_; }
    int activationCount() const { return activations_; }

  private:
    bool initialized_ = false;
    int inits_ = 0;
    int activations_ = 0;
};

// The service the game calls: the stand-in unless another one was installed.
FacebookAppEvents& Facebook();
// Installs a service (not owned); nullptr puts a fresh stand-in back.
void SetFacebook(FacebookAppEvents* service);
