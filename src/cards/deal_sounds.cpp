#include "cards/deal_sounds.h"

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"

void DealSounds::LateUpdate() {
    auto* source = GetComponent<AudioSource>();
    if (source == nullptr || !table) return;
    const auto& row = table->m_dealer;
    // A new game starts the row again.
    if (row.size() < dealt_) dealt_ = 0;
    if (row.size() > dealt_) {
        dealt_ = row.size();
        source->PlayOneShot(deal);
        landing_ = row.back();
    }
    if (landing_ && !landing_->m_flying) {
        source->PlayOneShot(flip);
        landing_ = nullptr;
    }
}
