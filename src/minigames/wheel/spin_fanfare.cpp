#include "minigames/wheel/spin_fanfare.h"

#include "minigames/wheel/spin_wheel.h"
#include "minigames/wheel/spin_wheel_setup.h"
#include "minigames/wheel/ui_manager.h"
#include "minigames/wheel/wheel_rules.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace Rotafex {

void SpinFanfare::Update() {
    SpinWheel* spun = wheel.get();
    if (spun == nullptr) return;
    if (spun->spinning != wasSpinning_) {
        const AudioClip* clip = spun->spinning ? spinSound : prizeSound;
        if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
        if (!spun->spinning) ShowPrize();
    }
    wasSpinning_ = spun->spinning;
}

void SpinFanfare::ShowPrize() {
    const auto& items = SpinWheelSetup::Instance().rewarItem;
    const int won = wheel->SelectedReward();
    if (won < 0 || won >= static_cast<int>(items.size())) return;
    const RewardItem& item = items[won];
    if (UIImage* icon = prizeIcon.get()) icon->sprite = item.rewardSprite;
    UIManager* screen = UIManager::Instance();
    if (item.rewardType == RewardType::Coin || screen == nullptr) return;
    if (UIText* text = screen->collectText.get()) text->text = WheelRules::PrizeText(item);
}

}  // namespace Rotafex
