/*
 * Builds the pick bonus: the announcement over the reels, the board of chests with its camera, and
 * the result panel. The board lies apart from the machine on kBoardLayer, which the camera made
 * here draws. Each builder hands its objects to the machine, partly through bonusInfo, and leaves
 * what would show invisible, inactive or disabled until the bonus runs. BuildBackdrop goes before
 * BuildBoard, whose objects hang below the backdrop.
 */
#include <array>

#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/focusable.h"
#include "scenes/machine_parts.h"
#include "slots/bonus_object_value.h"
#include "slots/vegas_slots.h"

namespace MachineScene {
namespace {
using namespace SceneParts;

// The nine chests in three rows, clear of the result panel below them.
constexpr std::array<float, 3> kChestColumns = {150, 300, 450};
// Filled left to right, then down: Chest 1 stands at (150, 345), Chest 4 at (150, 485), Chest 9 at
// (450, 625).
constexpr std::array<float, 3> kChestRows = {345, 485, 625};
constexpr float kResultY = 815;

// A scale apart from Order: the board has its own camera, so these values matter only against each
// other. The result panel also uses kResult + 1 and + 2.
enum BoardOrder : int { kBackdrop = 0, kChests = 2, kPlate = 4, kPlateText = 5, kResult = 8 };

// The backdrop and the picks counter on the board fade together, so the counter does not show
// over the machine before the board takes the screen.
AnimationClip Fade(const char* name, float from, float to, float seconds) {
    AnimationClip clip(name, seconds);
    const AnimationCurve curve = AnimationCurve::Linear(0, from, seconds, to);
    // An empty path means the object that holds the Animation, here the backdrop. The others go
    // through child names, so they must match the names BuildBoard gives; a renamed child would no
    // longer fade.
    clip.SetCurve("", AnimatedProperty::ColorAlpha<SpriteRenderer>(), curve);
    clip.SetCurve("BonusBoard/PicksPlate", AnimatedProperty::ColorAlpha<SpriteRenderer>(), curve);
    clip.SetCurve("BonusBoard/PickHeading", AnimatedProperty::ColorAlpha<TextLabel>(), curve);
    clip.SetCurve("BonusBoard/PicksLeft", AnimatedProperty::ColorAlpha<TextLabel>(), curve);
    return clip;
}

// The announcement pops in over the reels, holds and fades as the board takes over.
void BuildAnnouncement(VegasSlots& machine) {
    SpriteRenderer& renderer = Picture("BonusWord", "art/machine/bonus_word.svg",
                                       kMachineView.Point(300, 450), kBonusWord);
    renderer.color.a = 0;
    GameObject& word = renderer.gameObject();
    AnimationClip show("ShowBonusWord", 3.1f);
    show.SetCurve("", AnimatedProperty::ColorAlpha<SpriteRenderer>(),
                  AnimationCurve({{0, 0}, {0.25f, 1}, {2.6f, 1}, {3.1f, 0}}));
    // The word grows from 0.3 past full size to 1.15, settles at 1 by 0.6 s, then swells to 1.3
    // while its alpha falls to 0. Both curves end at 3.1 s, the clip's length, and have to be
    // retimed together with it.
    show.SetCurve("", AnimatedProperty::UniformScale(),
                  AnimationCurve({{0, 0.3f}, {0.35f, 1.15f}, {0.6f, 1}, {2.6f, 1}, {3.1f, 1.3f}},
                                 AnimationCurve::Interpolation::Smooth));
    auto& animation = word.AddComponent<Animation>();
    animation.playAutomatically = false;
    animation.AddClip(std::move(show));
    machine.bonusInfo.bonusText = &word;
}

void BuildCamera(VegasSlots& machine) {
    Camera& camera = ViewCamera("BonusCamera", kBoardView);
    camera.aspect = kViewAspect;
    // Over the machine and under the profile's top bar; it draws nothing until the board shows.
    camera.depth = 10;
    // The machine's picture stays underneath, so the backdrop's alpha can blend the board in over
    // it.
    camera.clearFlags = CameraClearFlags::Nothing;
    camera.cullingMask = 1 << kBoardLayer;
    camera.gameObject().AddComponent<AudioSource>().playOnAwake = false;
    machine.bonusInfo.bonusCamera = &camera;
}

GameObject& BuildBackdrop(VegasSlots& machine) {
    SpriteRenderer& renderer =
        Picture("BonusBackground", "art/bonus/board.svg", kBoardView.Point(300, 512), kBackdrop);
    renderer.color.a = 0;
    GameObject& backdrop = renderer.gameObject();
    auto& animation = backdrop.AddComponent<Animation>();
    animation.playAutomatically = false;
    animation.AddClip(Fade("BonusStart", 0, 1, 0.5f));
    animation.AddClip(Fade("BonusEnd", 1, 0, 0.6f));
    auto& music = backdrop.AddComponent<AudioSource>();
    music.playOnAwake = false;
    music.volume = 0;
    machine.bonusInfo.bonusBackground = &backdrop;
    return backdrop;
}

void BuildBoard(VegasSlots& machine, GameObject& backdrop) {
    // Parented to the backdrop for the fade's child paths and for the SetLayer call below, which
    // starts at the backdrop.
    GameObject& board = CreateGameObject("BonusBoard", &backdrop.transform());
    board.transform().SetPosition(kBoardView.Point(300, 512));
    TextLabel& heading = Label("PickHeading", kBoardView.Point(300, 160), 0.5f, FontStyle::Bold,
                               kPlateText, &board.transform());
    heading.text = "PICK A CHEST";
    // The last two digits are the alpha: 00 starts the text transparent, and BonusStart raises it
    // with the backdrop.
    heading.color = Color::FromHex("#ffe08a00");
    Picture("PicksPlate", "art/bonus/picks_plate.svg", kBoardView.Point(300, 215), kPlate,
            &board.transform())
        .color.a = 0;
    TextLabel& picks = Label("PicksLeft", kBoardView.Point(300, 215), 0.6f, FontStyle::Digital,
                             kPlateText, &board.transform());
    picks.color = Color::FromHex("#ffcf4a00");
    machine.bonusInfo.bonusAmountText = &picks;

    const Sprite* closed = Sprite::Load("art/bonus/chest_closed.svg");
    int number = 1;
    for (const float py : kChestRows) {
        for (const float px : kChestColumns) {
            SpriteRenderer& renderer =
                Picture("Chest " + std::to_string(number++), "art/bonus/chest_closed.svg",
                        kBoardView.Point(px, py), kChests, &board.transform());
            GameObject& chest = renderer.gameObject();
            chest.tag = "Item";
            auto& collider = chest.AddComponent<BoxCollider>();
            collider.size = closed->worldSize();
            chest.AddComponent<BonusObjectValue>();
            chest.AddComponent<Focusable>();
            // Live only while a pick bonus runs.
            renderer.SetEnabled(false);
            collider.SetEnabled(false);
            // Entry i belongs to chest i + 1. Entries are appended, so a second run on the same
            // machine would add nine more.
            machine.bonusInfo.bonusItemInfo.push_back({&chest, 0});
        }
    }
    SetLayer(backdrop, kBoardLayer);
    // Only the board is switched off: the backdrop stays active with alpha 0, since it carries the
    // Animation and the music.
    board.SetActive(false);
    machine.bonusInfo.bonusInfoParent = &board;
    machine.openChest = Sprite::Load("art/bonus/chest_open.svg");
    machine.closedChest = closed;
}

// result_panel.svg is 460 × 260 with its amount plate at (70, 106), 320 × 80.
void BuildResult(VegasSlots& machine) {
    // A root of its own and not a child of the board, so switching the board off does not hide the
    // result.
    GameObject& result = CreateGameObject("BonusResult");
    result.transform().SetPosition(kBoardView.Point(300, kResultY));
    Picture("Panel", "art/bonus/result_panel.svg", kBoardView.Point(300, kResultY), kResult,
            &result.transform());
    // Half of the panel's 260 px above its centre: 815 - 130 = 685. The amount then lies at 685 +
    // 106 + 40 = 831, the middle of its 80 px plate.
    const float top = kResultY - 130;
    TextLabel& heading = Label("Heading", kBoardView.Point(300, top + 60), 0.5f, FontStyle::Bold,
                               kResult + 1, &result.transform());
    heading.text = "BONUS WIN";
    heading.color = Color::FromHex("#fff2c0");
    heading.outline = true;
    TextLabel& amount = Label("CharyScoreText", kBoardView.Point(300, top + 106 + 40), 0.55f,
                              FontStyle::Digital, kResult + 1, &result.transform());
    amount.color = Color::FromHex("#ffcf4a");
    CaptionButton("CollectChests", "art/panels/button_green.svg", "COLLECT",
                  kBoardView.Point(300, kResultY + 165, kPanelButtonZ), 200, 0.4f, kResult + 2,
                  &result.transform(), [slots = Ref<VegasSlots>(&machine)] {
                      if (slots) slots->aCharyBack();
                  });
    SetLayer(result, kBoardLayer);
    result.SetActive(false);
    machine.endTextForChary = &result;
    machine.CharyScoreText = &amount;
}

}  // namespace

void BuildPickBoard(VegasSlots& machine) {
    BuildAnnouncement(machine);
    BuildCamera(machine);
    BuildBoard(machine, BuildBackdrop(machine));
    BuildResult(machine);
}

}  // namespace MachineScene
