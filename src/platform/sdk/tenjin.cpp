#include "platform/sdk/tenjin.h"

#include <memory>

#include "platform/debug.h"

namespace {
struct Installed {
    std::unique_ptr<LoggedTenjin> standIn = std::make_unique<LoggedTenjin>();
    TenjinAttribution* service = nullptr;
};

Installed& TheService() {
    static Installed installed;
    return installed;
}
}  // namespace

TenjinInstance& LoggedTenjin::GetInstance(const std::string& apiKey) {
    apiKey_ = apiKey;
    return *this;
}

void LoggedTenjin::Connect() {
    ++connects_;
    Debug::Log(apiKey_.empty() ? "Tenjin: connect without an API key" : "Tenjin: connected");
}

TenjinAttribution& Tenjin() {
    Installed& installed = TheService();
    return installed.service != nullptr ? *installed.service : *installed.standIn;
}

void SetTenjin(TenjinAttribution* service) {
    Installed& installed = TheService();
    installed.service = service;
    if (service == nullptr) installed.standIn = std::make_unique<LoggedTenjin>();
}
