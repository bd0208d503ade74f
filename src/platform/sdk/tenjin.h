#pragma once

#include <string>

// The Tenjin attribution service as the game drives it: an instance is got for the API key and
// told to connect, which reports the install (or the app's opening) for attribution.
class TenjinInstance {
  public:
    virtual ~TenjinInstance() = default;
    virtual void Connect() = 0;
};

class TenjinAttribution {
  public:
    virtual ~TenjinAttribution() = default;
    virtual TenjinInstance& GetInstance(const std::string& apiKey) = 0;
};

// The desktop stand-in: connects are logged and counted, the key never; nothing is sent.
class LoggedTenjin : public TenjinAttribution, private TenjinInstance {
  public:
    TenjinInstance& GetInstance(const std::string& apiKey) override;

    int connectCount() const { return connects_; }
    // The key of the latest instance.
    const std::string& apiKey() const { return apiKey_; }

  private:
    void Connect() override;

    std::string apiKey_;
    int connects_ = 0;
};

// The service the game calls: the stand-in unless another one was installed.
TenjinAttribution& Tenjin();
// Installs a service (not owned); nullptr puts a fresh stand-in back.
void SetTenjin(TenjinAttribution* service);
