/*
 * Builds the machine's pop-up panels and the camera that shows the quit confirmation. Panels
 * returns a table whose rows hold a panel's art, texts, buttons and the machine field it belongs
 * to; Panel turns one row into a tree of game objects. BuildPanels walks the table, hides each
 * finished tree and stores it in the field its row names. A press on a button then runs the member
 * function of VegasSlots that the row gives. Positions are pixels of kMachineView.
 */
#include <cctype>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/machine_parts.h"
#include "slots/vegas_slots.h"

namespace MachineScene {
namespace {
using namespace SceneParts;

// Panels are centred here, so one 420 px high covers y 270 to 690 and one 480 px high covers 240
// to 720.
constexpr float kPanelCentreY = 480;
constexpr float kPanelWidth = 500;
// panel.svg is 500 × 420 with its title band 32 px below the top edge, 64 px high.
constexpr float kArtHeight = 420;
constexpr float kButtonWidth = 180;
constexpr float kCaption = 0.36f;
constexpr float kSmallCaption = 0.3f;

using Action = void (VegasSlots::*)();

struct ButtonPart {
    const char* name;
    const char* caption;
    const char* art;
    float px, py;
    // Called without a null check, so each row has to name a member function.
    Action action;
    float width = kButtonWidth;
    float captionHeight = kCaption;
};

struct PicturePart {
    const char* art;
    float px, py;
};

struct TextPart {
    const char* text;
    float px, py;
    float height = 0.38f;
};

// Where a panel lies: its drawing order and its plane, its buttons one unit nearer, and the layer
// of the camera that shows it.
struct Depth {
    // The first of four consecutive orders: the dim, the frame, the texts and pictures, the
    // buttons. For kPanelDepth that is 30 to 33, still under the paytable at 40.
    int order;
    float z;
    int layer;
};
constexpr Depth kPanelDepth{kPanel, kPanelZ, 0};
// Orders 100 to 103 with the buttons at z -6; layer 7 keeps the panel out of the machine's camera,
// which masks that layer off.
constexpr Depth kTopmost{kQuitPanel, kQuitPanelZ, kQuitLayer};

struct PanelArt {
    const char* name;
    // Pointer to the member that receives the finished panel, which lets one loop fill a different
    // field for each row.
    Ref<GameObject> VegasSlots::*field;
    Depth depth;
    float height;
    // Owned text, since two titles are put together from the machine's name at run time; the plain
    // pointers elsewhere in the row refer to string literals.
    std::string title;
    std::vector<PicturePart> pictures;
    std::vector<TextPart> texts;
    std::vector<ButtonPart> buttons;
};

constexpr const char* kGreen = "art/panels/button_green.svg";
constexpr const char* kRed = "art/panels/button_red.svg";
constexpr const char* kGold = "art/panels/button_gold.svg";

// The panels that name the machine take its name in capitals.
std::vector<PanelArt> Panels(const std::string& machineName) {
    // Coordinates are absolute in the view and not offsets from the panel. Changing a row's height
    // moves the frame's edges and the title but leaves the pictures, texts and buttons where they
    // are.
    return {
        {"DoubleWinPanel",
         &VegasSlots::DoubleWinPanel,
         kPanelDepth,
         480,
         "DOUBLE PAYOUT",
         {{"art/panels/icon_double.svg", 300, 405}},
         {{"Watch a short video and every\nwin pays double for 5 minutes!", 300, 495}},
         {{"WatchNow", "WATCH NOW", kGreen, 190, 585, &VegasSlots::watchnow},
          {"NotNow", "NOT NOW", kRed, 410, 585, &VegasSlots::notnow},
          {"DontOfferAgain", "DON'T OFFER AGAIN", kGold, 300, 660, &VegasSlots::dontofferagain, 280,
           kSmallCaption}}},
        {"isOutofMoney",
         &VegasSlots::isOutofMoney,
         kPanelDepth,
         420,
         "OUT OF COINS",
         {{"art/panels/icon_coins.svg", 300, 425}},
         {{"Your balance is running low.\nTake 1000 free coins!", 300, 515}},
         {{"GetCoins", "GET 1000 COINS", kGreen, 300, 615, &VegasSlots::Getcoins, 260}}},
        {"BonusSpinPanel",
         &VegasSlots::BonusSpinPanel,
         kPanelDepth,
         420,
         "BONUS SPIN",
         {{"art/panels/icon_more_bonus.svg", 300, 425}},
         {{"Thirty spins played!\nYour bonus game is waiting.", 300, 515}},
         {{"BonusSpinWin", "PLAY BONUS", kGreen, 300, 615, &VegasSlots::BonusSpinWin, 220}}},
        {"QuitPanel",
         &VegasSlots::QuitPanel,
         kTopmost,
         480,
         "LEAVE " + machineName + "?",
         {},
         {{"Do you really want\nto quit the game?", 300, 430, 0.42f}},
         {{"YesQuit", "QUIT", kRed, 190, 550, &VegasSlots::YesQuit},
          {"NoQuit", "STAY", kGreen, 410, 550, &VegasSlots::NoQuit},
          {"PrivacyPolicy", "PRIVACY POLICY", kGold, 300, 650, &VegasSlots::PrivacyPolicy, 260,
           kSmallCaption}}},
        {"rateus",
         &VegasSlots::rateus,
         kPanelDepth,
         420,
         "ENJOYING " + machineName + "?",
         {{"art/panels/icon_star.svg", 180, 420},
          {"art/panels/icon_star.svg", 240, 420},
          {"art/panels/icon_star.svg", 300, 420},
          {"art/panels/icon_star.svg", 360, 420},
          {"art/panels/icon_star.svg", 420, 420}},
         {{"Rate us and tell\nyour friends!", 300, 510}},
         {{"RateNow", "RATE NOW", kGreen, 190, 615, &VegasSlots::rateuson},
          {"RateLater", "LATER", kRed, 410, 615, &VegasSlots::rateusoff}}},
        {"boostPanel",
         &VegasSlots::boostPanel,
         kPanelDepth,
         480,
         "BOOSTS",
         {{"art/panels/icon_double.svg", 190, 400}, {"art/panels/icon_more_bonus.svg", 410, 400}},
         {{"Every win pays\ndouble for 5 min", 190, 485, 0.32f},
          {"More bonus symbols\nfor 2 minutes", 410, 485, 0.32f},
          {"Each boost plays a short video.", 300, 605, 0.28f}},
         {{"DoublePayout", "DOUBLE WIN", kGreen, 190, 550, &VegasSlots::Doublepayout},
          {"MoreBonus", "MORE BONUS", kGreen, 410, 550, &VegasSlots::Morebonus},
          {"CloseBoost", "CLOSE", kRed, 300, 660, &VegasSlots::quitboostpanel, 200}}},
        {"NoInternetPanel",
         &VegasSlots::NoInternetPanel,
         kPanelDepth,
         420,
         "NO CONNECTION",
         {{"art/panels/icon_wifi_off.svg", 300, 425}},
         {{"Videos need an internet\nconnection. Try again later.", 300, 515}},
         {{"CloseInternet", "OK", kGold, 300, 615, &VegasSlots::CloseInternetPanel}}},
    };
}

// Builds one row of the table as a tree under a new root and returns the root still active.
// Children get view points of their own, so nothing here is worked out from the root's position.
GameObject& Panel(const PanelArt& art, VegasSlots& machine) {
    const int order = art.depth.order;
    const float z = art.depth.z;
    GameObject& root = CreateGameObject(art.name);
    root.transform().SetPosition(kMachineView.Point(300, kPanelCentreY));
    // The backdrop darkens the machine and takes every press that misses the buttons.
    SpriteRenderer& dim = Picture("Dim", "art/panels/dim.svg", kMachineView.Point(300, 512, z),
                                  order, &root.transform());
    dim.drawSize = ViewSize();
    // The collider fills the view at the panel's z, and the buttons at z - 1 are met before it; at
    // the same z a press could stop at the backdrop.
    dim.gameObject().AddComponent<BoxCollider>().size = ViewSize();

    SpriteRenderer& frame =
        Picture("Frame", "art/panels/panel.svg", kMachineView.Point(300, kPanelCentreY, z),
                order + 1, &root.transform());
    frame.drawSize = Vector2(Pixels(kPanelWidth), Pixels(art.height));
    const float top = kPanelCentreY - art.height / 2;
    // The band's centre is 32 + 64 / 2 = 64 px down in art 420 px high and scales with the
    // stretch: at 420 it lies at 270 + 64 = 334, at 480 at 240 + 73.1 = 313.1.
    const float bandCentre = top + 64 * art.height / kArtHeight;
    TextLabel& title = Label("Title", kMachineView.Point(300, bandCentre, z), 0.5f, FontStyle::Bold,
                             order + 2, &root.transform());
    title.text = art.title;
    title.color = Color::FromHex("#fff2c0");
    title.outline = true;

    for (const PicturePart& picture : art.pictures) {
        Picture("Icon", picture.art, kMachineView.Point(picture.px, picture.py, z), order + 2,
                &root.transform());
    }
    for (const TextPart& text : art.texts) {
        TextLabel& label = Label("Message", kMachineView.Point(text.px, text.py, z), text.height,
                                 FontStyle::Regular, order + 2, &root.transform());
        label.text = text.text;
        label.color = Color::FromHex("#fff8e6");
    }
    for (const ButtonPart& button : art.buttons) {
        // The action is copied into the handler because the table row is a temporary that is gone
        // once BuildPanels ends. The machine is held as a Ref and tested at each press, so a press
        // with an empty Ref does nothing.
        CaptionButton(button.name, button.art, button.caption,
                      kMachineView.Point(button.px, button.py, z - 1), button.width,
                      button.captionHeight, order + 3, &root.transform(),
                      [slots = Ref<VegasSlots>(&machine), action = button.action] {
                          if (slots) (slots.get()->*action)();
                      });
    }
    // Comes after the children are made, so that the whole tree lies on the layer its camera
    // draws.
    SetLayer(root, art.depth.layer);
    return root;
}

// Above the overlay the full-screen ads draw on (Camera::kOverlayDepth), so the quit
// confirmation shows, and takes the presses, over an ad too.
void BuildQuitCamera() {
    Camera& camera = ViewCamera("QuitCamera", kMachineView);
    camera.aspect = kViewAspect;
    camera.depth = Camera::kOverlayDepth + 10;
    camera.clearFlags = CameraClearFlags::Nothing;
    camera.cullingMask = 1 << kQuitLayer;
}

}  // namespace

void BuildPanels(VegasSlots& machine, const std::string& machineName) {
    BuildQuitCamera();
    // The GUI pass's offer box shows only when a scene starts the machine with it on.
    machine.doubleWinImage = Sprite::Load("art/panels/panel.svg");
    std::string upper = machineName;
    // toupper takes only values of an unsigned char or EOF, hence the cast. It works byte by byte,
    // so a letter of several bytes is not raised as one character.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const PanelArt& art : Panels(upper)) {
        GameObject& panel = Panel(art, machine);
        panel.SetActive(false);
        machine.*art.field = &panel;
    }
}

}  // namespace MachineScene
