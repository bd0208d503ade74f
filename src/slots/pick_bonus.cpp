#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/gui/gui.h"
#include "platform/math_types.h"
#include "platform/number_text.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/time.h"
#include "profile/bonus_rotation.h"
#include "profile/machine_origin.h"
#include "profile/profile_rules.h"
#include "profile/stored_trip.h"
#include "profile/user_data.h"
#include "slots/bonus_object_value.h"
#include "slots/overlay_rules.h"
#include "slots/vegas_slots.h"
#include "statistics/statistics_store.h"

namespace {
constexpr float kPickDistance = 100;
// Picks granted by the collect button and the bonus-spin offer.
constexpr int kGrantedPicks = 3;
constexpr double kBlinkSeconds = 0.3;
// The value labels' font size and box on the 480-pixel-wide reference screen.
constexpr float kValueFontSize = 24;
constexpr float kValueBoxWidth = 100;
constexpr float kValueBoxHeight = 80;
constexpr float kPickedFrameHeight = 40;
constexpr float kUnpickedOpacity = 0.5f;
// A value is legible a few tenths of a second after its chest opens.
constexpr float kValueFadeInRate = 6;
using slots::SoundEntry;

struct ItemParts {
    SpriteRenderer* renderer = nullptr;
    Collider* collider = nullptr;
    BonusObjectValue* value = nullptr;
};

ItemParts PartsOf(const BonusItemInfo& item) {
    if (!item.object) return {};
    return {item.object->GetComponent<SpriteRenderer>(), item.object->GetComponent<Collider>(),
            item.object->GetComponent<BonusObjectValue>()};
}

void SetItemLive(const BonusItemInfo& item, bool live) {
    const ItemParts parts = PartsOf(item);
    if (parts.renderer) parts.renderer->SetEnabled(live);
    if (parts.collider) parts.collider->SetEnabled(live);
}

AudioSource* SourceOn(const Ref<GameObject>& object) {
    return object ? object->GetComponent<AudioSource>() : nullptr;
}

void PlayAnimation(const Ref<GameObject>& object, std::string_view clip) {
    if (!object) return;
    if (auto* animation = object->GetComponent<Animation>()) animation->Play(clip);
}
}  // namespace

void VegasSlots::SetNextBonus() {
    if (userData) userData->bonusGame = BonusRotation::Next(userData->bonusGame);
}

void VegasSlots::CallBonus() {
    if (!userData) return;
    SetNextBonus();
    switch (static_cast<BonusKind>(userData->bonusGame)) {
        case BonusKind::PickBonus:
            // Stored with the rotation's step: a kill before the first chest offers it again.
            userData->AnnounceTrip(StoredTrip::Kind::PickBonus);
            picks = tempBonusState;
            StartRoutine("BonusFade");
            break;
        case BonusKind::Wheel:
            StartRoutine("Wheel");
            break;
        case BonusKind::Memory:
            StartRoutine("Memory");
            break;
        case BonusKind::Dice:
            StartRoutine("Dice");
            break;
        case BonusKind::HorceRace:
            StartRoutine("HorceRace");
            break;
    }
}

Routine VegasSlots::BonusFade() {
    userData->inBonusGame = true;
    if (scatterObject && scatterObject->activeSelf()) scatterObject->SetActive(false);
    if (bonusInfo.bonusAmountText) bonusInfo.bonusAmountText->text = std::to_string(tempBonusState);
    if (bonusInfo.bonusInfoParent) bonusInfo.bonusInfoParent->SetActive(true);
    RandomArrangement(bonusInfo.winningAmounts);
    if (auto* own = GetComponent<AudioSource>(); own && own->isPlaying()) own->Stop();
    if (const AudioInfo* sound = Sound(SoundEntry::BonusAnnounce); sound && specialAudio) {
        specialAudio->PlayOneShot(sound->audioClip);
    }
    PlayAnimation(bonusInfo.bonusText, "ShowBonusWord");
    co_await ::Wait(3.1);

    tempBonusState = 0;
    displayWinningEffects = false;
    SetCoinShowerEmission(false);
    for (LineInfo& line : linesInfo.lineInfo) {
        if (line.lineParent) line.lineParent->SetActive(false);
    }
    fadeValue = 0;
    if (userData) userData->fluxCoins = userData->coins;
    for (ReelInfo& reel : reelInfo) {
        if (reel.reel) reel.reel->SetActive(false);
    }
    if (const AudioInfo* sound = Sound(SoundEntry::BonusStart); sound && specialAudio) {
        specialAudio->PlayOneShot(sound->audioClip);
    }
    PlayAnimation(bonusInfo.bonusBackground, "BonusStart");
    const AudioInfo* musicEntry = Sound(SoundEntry::BonusMusic);
    if (AudioSource* music = SourceOn(bonusInfo.bonusBackground); music && musicEntry) {
        music->clip = musicEntry->audioClip;
        music->loop = true;
        music->Play();
    }
    const float lineBet = LineBet();
    const size_t items = std::min(bonusInfo.bonusItemInfo.size(), bonusInfo.winningAmounts.size());
    for (size_t k = 0; k < items; ++k) {
        SetItemLive(bonusInfo.bonusItemInfo[k], true);
        if (auto* value = PartsOf(bonusInfo.bonusItemInfo[k]).value) {
            value->Value = bonusInfo.winningAmounts[k] * lineBet;
            value->picked = false;
        }
    }
    co_await ::Wait(0.5);

    if (slotCamera) {
        if (auto* camera = slotCamera->GetComponent<Camera>()) camera->SetEnabled(false);
    }
}

// Machine art fades out and the bonus music in while the board is up, and back afterwards.
void VegasSlots::UpdateFade() {
    const float step = Time::deltaTime();
    for (const Ref<SpriteRenderer>& image : bonusInfo.fadeObjects) {
        if (image && image->color.a != fadeValue) {
            image->color.a = Mathf::MoveTowards(image->color.a, fadeValue, step);
        }
    }
    if (!userData || !userData->inBonusGame) return;
    if (AudioSource* music = SourceOn(bonusInfo.bonusBackground)) {
        music->volume = Mathf::MoveTowards(music->volume, 1 - fadeValue, step);
    }
}

void VegasSlots::ClickBonus(Vector3 position) {
    Camera* camera = bonusInfo.bonusCamera.get();
    if (camera == nullptr) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(position), hit, kPickDistance)) return;
    GameObject& item = hit.collider->gameObject();
    if (item.tag != "Item") return;
    if (const AudioInfo* sound = Sound(SoundEntry::Pick); sound && sound->audioClip) {
        if (auto* source = camera->GetComponent<AudioSource>()) {
            source->PlayOneShot(sound->audioClip, sound->audioVolume);
        }
    }
    if (auto* value = item.GetComponent<BonusObjectValue>()) {
        bonusWinnings += value->Value;
        value->displayValue = true;
        value->picked = true;
    }
    if (userData) userData->ledger().OwePickBonus(bonusWinnings);
    if (auto* renderer = item.GetComponent<SpriteRenderer>()) {
        closedChest = renderer->sprite;
        renderer->sprite = openChest;
    }
    hit.collider->SetEnabled(false);
    picks -= 1;
    if (bonusInfo.bonusAmountText) bonusInfo.bonusAmountText->text = std::to_string(picks);
    StartRoutine("CheckPicks");
}

Routine VegasSlots::CheckPicks() {
    if (picks != 0) co_return;
    co_await ::Wait(1);
    StartRoutine("EndBonusGame");
}

Routine VegasSlots::EndBonusGame() {
    if (endTextForChary) endTextForChary->SetActive(true);
    if (CharyScoreText) CharyScoreText->text = NumberText(bonusWinnings) + " COINS";
    picks = 0;
    if (userData && userData->winDoubleBet) setDefaultButtonLeaderBoard();
    if (bonusInfo.bonusInfoParent) bonusInfo.bonusInfoParent->SetActive(false);
    for (const BonusItemInfo& item : bonusInfo.bonusItemInfo) {
        SetItemLive(item, false);
        if (auto* value = PartsOf(item).value) value->displayValue = true;
    }
    co_await ::Wait(2);
    co_await ::Wait(0.3);
}

void VegasSlots::aCharyBack() {
    // The result's button answers only while a pick bonus waits for it.
    if (!userData || !userData->inBonusGame || picks > 0) return;
    if (bonusInfo.bonusBackground) {
        auto* animation = bonusInfo.bonusBackground->GetComponent<Animation>();
        if (animation && animation->clip("BonusEnd")) animation->Play("BonusEnd");
    }
    if (const AudioInfo* sound = Sound(SoundEntry::BonusEnd);
        sound && sound->audioClip && specialAudio) {
        specialAudio->PlayOneShot(sound->audioClip, sound->audioVolume);
    }
    userData->inBonusGame = false;
    for (const BonusItemInfo& item : bonusInfo.bonusItemInfo) {
        if (auto* value = PartsOf(item).value) value->displayValue = false;
    }
    if (endTextForChary) endTextForChary->SetActive(false);
    userData->winDoubleBet = false;

    if (slotCamera) {
        if (auto* camera = slotCamera->GetComponent<Camera>()) camera->SetEnabled(true);
    }
    fadeValue = 1;
    // The credit ends the opened chests' record: both or neither reach the store.
    userData->ledger().SettlePickBonus(bonusWinnings);
    AddCoins(bonusWinnings, true);
    // Counted once credited: a kill in between loses its count, never doubles it.
    Statistics::BonusPaid(MachineOrigin::Scene(), BonusKinds::kPick, bonusWinnings);
    displayWinningEffects = true;
    bonusWinnings = 0;
    UpdateText();

    if (AudioSource* music = SourceOn(bonusInfo.bonusBackground); music && music->isPlaying()) {
        music->Stop();
    }
    for (ReelInfo& reel : reelInfo) {
        if (reel.reel) reel.reel->SetActive(true);
    }
    CloseChest();

    userData->interstitialBonusCounter =
        ProfileRules::Increment(userData->interstitialBonusCounter);
    if (userData->interstitialBonusCounter > 0) {
        userData->interstitialBonusCounter = 0;
        InterstitialAfterPrize();
    }
}

void VegasSlots::CloseChest() {
    for (const BonusItemInfo& item : bonusInfo.bonusItemInfo) {
        if (auto* renderer = PartsOf(item).renderer) renderer->sprite = closedChest;
    }
}

void VegasSlots::RandomArrangement(std::vector<float>& values) {
    slots::RandomArrangement(values);
}

void VegasSlots::CollectBonus() {
    if (spinning || !userData || userData->inBonusGame || userData->scatterSpinning) return;
    userData->setLastFreeBonus();
    tempBonusState = kGrantedPicks;
    userData->freeBonusActive = false;
    Statistics::BonusGiven(GrantSource::FreeBonus);
    CallBonus();
    if (ButtonInfo* button = Button(slots::ButtonEntry::CollectBonus); button && button->sprite) {
        button->sprite->SetActive(false);
    }
}

Routine VegasSlots::ShowCollectBonus() {
    ButtonInfo* collect = Button(slots::ButtonEntry::CollectBonus);
    if (!collect) co_return;
    if (collect->sprite) collect->sprite->SetActive(true);
    while (userData && userData->freeBonusActive) {
        // Looked up again after every wait: the table may have changed meanwhile.
        ButtonInfo* button = Button(slots::ButtonEntry::CollectBonus);
        if (!button) co_return;
        ShowImage(button->sprite,
                  collectBonusButtonLight ? collectBonusButtonUpLight : button->buttonUp);
        collectBonusButtonLight = !collectBonusButtonLight;
        co_await ::Wait(kBlinkSeconds);
    }
}

// The value labels over the items, fading in the first time they show: cream on a dark outline,
// legible on the gold inside a chest. In the reveal the picked ones stand in a gold frame and the
// others are dimmed.
void VegasSlots::DrawBonusValues() {
    Camera* camera = bonusInfo.bonusCamera.get();
    if (camera == nullptr) return;
    const Vector2 screen = Display::ViewSize();
    const float scale = screen.x / native_width;
    GuiStyle& label = Gui::skin().label;
    label.fontSize = static_cast<int>(kValueFontSize * scale);
    label.fontStyle = FontStyle::Bold;
    label.alignment = TextAnchor::MiddleCenter;
    const bool reveal = picks == 0 && endTextForChary && endTextForChary->activeSelf();
    for (BonusItemInfo& item : bonusInfo.bonusItemInfo) {
        if (!item.object) continue;
        auto* value = item.object->GetComponent<BonusObjectValue>();
        if (value == nullptr || !value->displayValue) continue;
        const Vector3 at = camera->WorldToScreenPoint(item.object->transform().position());
        const Vector2 centre{at.x, screen.y - at.y};
        item.valueOpacity = Mathf::Lerp(item.valueOpacity, 1, kValueFadeInRate * Time::deltaTime());
        const float dim = reveal && !value->picked ? kUnpickedOpacity : 1;
        const float width = kValueBoxWidth * scale;
        const float height = kValueBoxHeight * scale;
        const Rect rect{centre.x - width / 2, centre.y - height / 2, width, height};
        Gui::color = Color(1, 1, 1, item.valueOpacity * dim);
        if (reveal && value->picked) {
            const float frame = kPickedFrameHeight * scale;
            GuiStyle box;
            box.backgroundColor = Color(0.25f, 0.08f, 0.02f, 0.85f);
            box.borderColor = Color::FromHex("#ffd040");
            Gui::Box({rect.x, centre.y - frame / 2, rect.width, frame}, "", box);
        }
        label.textColor =
            reveal && value->picked ? Color::FromHex("#ffd040") : Color::FromHex("#fff6d8");
        DrawOutline(rect, NumberText(value->Value), Color::black());
    }
    Gui::color = Color::white();
}

void VegasSlots::DrawOutline(Rect rect, std::string_view text, Color color) {
    const Color remembered = Gui::color;
    Gui::color = Color(color.r, color.g, color.b, color.a * remembered.a);
    for (const Vector2 offset : {Vector2{-2, 0}, Vector2{2, 0}, Vector2{0, -2}, Vector2{0, 2},
                                 Vector2{-1, -1}, Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}}) {
        Gui::Label({rect.x + offset.x, rect.y + offset.y, rect.width, rect.height}, text);
    }
    Gui::color = remembered;
    Gui::Label(rect, text);
}
