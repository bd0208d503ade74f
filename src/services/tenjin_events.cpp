#include "services/tenjin_events.h"

#include "platform/sdk/tenjin.h"
#include "services/ad_keys.h"

void TenjinEvents::Start() {
    TenjinConnect();
}

void TenjinEvents::TenjinConnect() {
    Tenjin().GetInstance(TenjinKey::instance()).Connect();
}
