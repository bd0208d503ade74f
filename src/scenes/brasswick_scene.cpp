#include "scenes/brasswick_scene.h"

#include <array>

#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "scenes/profile_prefab.h"
#include "slots/desktop_keys.h"
#include "slots/line_number_boxes.h"
#include "slots/machine_config.h"
#include "slots/machine_records.h"
#include "slots/panel_button.h"
#include "slots/paytable.h"
#include "slots/strip_rules.h"
#include "slots/vegas_slots.h"
#include "sounds/sound_bank.h"

namespace {

// The camera shows the 600 × 1024 view at 64 px per world unit, placed so that
// the middle row of the resting reels sits at view y 450.
constexpr float kPixelsPerUnit = 64;
constexpr float kCameraY = -2.07f;
constexpr float kCameraZ = -10;

// Drawing order, back to front.
enum Order : int {
    kReelBand = -10,
    kCells = 0,
    kShade = 5,
    kLines = 6,
    kCabinet = 10,
    kDeck = 12,
    kDeckText = 13,
    kAnticipation = 14,
    kCoins = 16,
    kBanner = 18,
    kBannerText = 19,
    kPanel = 30,
};

// A point of the view (pixels from the top-left) in world units, on the z = 0
// plane.
Vector3 ViewPoint(float px, float py) {
    return {(px - 300) / kPixelsPerUnit, kCameraY + (512 - py) / kPixelsPerUnit, 0};
}

GameObject& SpriteObject(const std::string& name, const char* art, Vector3 at, int order,
                         Transform* parent = nullptr) {
    GameObject& object = CreateGameObject(name, parent);
    object.transform().SetPosition(at);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Load(art);
    renderer.sortingOrder = order;
    return object;
}

TextLabel& Label(const std::string& name, Vector3 at, float height, FontStyle style, int order,
                 Transform* parent = nullptr) {
    GameObject& object = CreateGameObject(name, parent);
    object.transform().SetPosition(at);
    auto& label = object.AddComponent<TextLabel>();
    label.fontSize = height;
    label.style = style;
    label.alignment = TextAlignment::Center;
    label.anchor = TextAnchor::MiddleCenter;
    label.sortingOrder = order;
    return label;
}

struct ButtonArt {
    const char* name;
    const char* up;
    const char* down;
    float px, py;
    ButtonInfo::FunctionType type;
};

// Entry 5 is the win-bet button and entry 8 the collect-bonus button: the
// machine addresses them by index.
constexpr std::array<ButtonArt, 10> kButtons = {{
    {"Spin", "art/machine/button_spin_up.svg", "art/machine/button_spin_down.svg", 345, 935,
     ButtonInfo::FunctionType::Spin},
    {"LinesMinus", "art/machine/button_minus_up.svg", "art/machine/button_minus_down.svg", 50, 822,
     ButtonInfo::FunctionType::DecreaseLines},
    {"LinesPlus", "art/machine/button_plus_up.svg", "art/machine/button_plus_down.svg", 112, 822,
     ButtonInfo::FunctionType::IncreaseLines},
    {"BetMinus", "art/machine/button_minus_up.svg", "art/machine/button_minus_down.svg", 196, 822,
     ButtonInfo::FunctionType::DecreaseBet},
    {"BetPlus", "art/machine/button_plus_up.svg", "art/machine/button_plus_down.svg", 258, 822,
     ButtonInfo::FunctionType::IncreaseBet},
    {"PayTable", "art/machine/button_paytable_up.svg", "art/machine/button_paytable_down.svg", 373,
     825, ButtonInfo::FunctionType::PayTable},
    {"MaxBet", "art/machine/button_maxbet_up.svg", "art/machine/button_maxbet_down.svg", 165, 935,
     ButtonInfo::FunctionType::MaxBet},
    {"Lobby", "art/machine/button_lobby_up.svg", "art/machine/button_lobby_down.svg", 48, 935,
     ButtonInfo::FunctionType::Lobby},
    {"CollectBonus", "art/machine/button_collect_up.svg", "art/machine/button_collect_down.svg",
     515, 935, ButtonInfo::FunctionType::CollectBonus},
    {"Boost", "art/machine/button_boost_up.svg", "art/machine/button_boost_down.svg", 519, 825,
     ButtonInfo::FunctionType::Boost},
}};

struct DisplayArt {
    const char* name;
    const char* label;
    float px;
    DisplayInfo::FunctionType type;
};

constexpr std::array<DisplayArt, 4> kDisplays = {{
    {"LineCountDisplay", "art/machine/label_lines.svg", 81, DisplayInfo::FunctionType::LineCount},
    {"BetAmountDisplay", "art/machine/label_bet.svg", 227, DisplayInfo::FunctionType::BetAmount},
    {"TotalBetDisplay", "art/machine/label_total_bet.svg", 373,
     DisplayInfo::FunctionType::TotalBet},
    {"TotalWinDisplay", "art/machine/label_win.svg", 519, DisplayInfo::FunctionType::TotalWin},
}};
constexpr float kDisplayLabelY = 699;
constexpr float kDisplayPlateY = 740;

struct PanelText {
    const char* name;
    const char* title;
    const char* message;
};

constexpr std::array<PanelText, 7> kPanels = {{
    {"DoubleWinPanel", "DOUBLE PAYOUT", "Watch a short video\nand every win pays double!"},
    {"isOutofMoney", "OUT OF COINS", "Your balance is running low.\nTake 1000 free coins!"},
    {"BonusSpinPanel", "BONUS SPIN", "Thirty spins played!\nYour bonus game is waiting."},
    {"QuitPanel", "LEAVE BRASSWICK?", "Do you really want\nto quit the game?"},
    {"rateus", "ENJOYING BRASSWICK?", "Rate us and tell\nyour friends!"},
    {"boostPanel", "BOOSTS", "Double payouts or more bonuses\nfor watching a video."},
    {"NoInternetPanel", "NO CONNECTION", "Videos need an internet\nconnection. Try again later."},
}};

GameObject& Panel(const PanelText& text) {
    GameObject& root = CreateGameObject(text.name);
    root.transform().SetPosition(ViewPoint(300, 512));
    GameObject& dim =
        SpriteObject("Dim", "art/panels/dim.svg", ViewPoint(300, 512), kPanel, &root.transform());
    dim.GetComponent<SpriteRenderer>()->drawSize =
        Vector2(600 / kPixelsPerUnit, 1024 / kPixelsPerUnit);
    SpriteObject("Frame", "art/panels/panel.svg", ViewPoint(300, 480), kPanel + 1,
                 &root.transform());
    Label("Title", ViewPoint(300, 316), 0.55f, FontStyle::Bold, kPanel + 2, &root.transform())
        .text = text.title;
    Label("Message", ViewPoint(300, 470), 0.4f, FontStyle::Regular, kPanel + 2, &root.transform())
        .text = text.message;
    return root;
}

void BuildCabinet() {
    for (int r = 0; r < 3; ++r) {
        const float x = slots::CellX(r, 2, 0.15f, 0.4f);
        SpriteObject("ReelBand " + std::to_string(r), "art/machine/reel_strip.svg", {x, -1.1f, 0},
                     kReelBand);
    }
    SpriteObject("ReelShade", "art/machine/reel_shade.svg", ViewPoint(297, 450), kShade);
    SpriteObject("Cabinet", "art/machine/cabinet.svg", ViewPoint(300, 512), kCabinet);
}

void BuildButtons(VegasSlots& machine) {
    for (const ButtonArt& art : kButtons) {
        GameObject& button = SpriteObject(art.name, art.up, ViewPoint(art.px, art.py), kDeck);
        const Sprite* up = Sprite::Load(art.up);
        auto& collider = button.AddComponent<BoxCollider>();
        collider.size = up->worldSize();
        ButtonInfo info;
        info.sprite = &button;
        info.buttonUp = up;
        info.buttonDown = Sprite::Load(art.down);
        info.functionType = art.type;
        machine.buttonInfo.push_back(info);
    }
    // Shown only while a free bonus waits.
    machine.buttonInfo[8].sprite->SetActive(false);
    machine.winBetButtonUpLight = Sprite::Load("art/machine/button_paytable_lit.svg");
    machine.winBetButtonUp = Sprite::Load("art/machine/button_paytable_up.svg");
    machine.winBetButtonDown = Sprite::Load("art/machine/button_paytable_down.svg");
    machine.collectBonusButtonUpLight = Sprite::Load("art/machine/button_collect_lit.svg");
}

void BuildDisplays(VegasSlots& machine) {
    for (const DisplayArt& art : kDisplays) {
        SpriteObject(std::string(art.name) + " Label", art.label, ViewPoint(art.px, kDisplayLabelY),
                     kDeck);
        SpriteObject(std::string(art.name) + " Plate", "art/machine/display_plate.svg",
                     ViewPoint(art.px, kDisplayPlateY), kDeck);
        TextLabel& text = Label(art.name, ViewPoint(art.px, kDisplayPlateY), 0.55f,
                                FontStyle::Digital, kDeckText);
        text.color = Color::FromHex("#ffcf4a");
        machine.displayInfo.push_back({&text, art.type});
    }
}

void BuildPaylines(VegasSlots& machine) {
    GameObject& boxes = CreateGameObject("LineNumbers");
    auto& lit = boxes.AddComponent<LineNumberBoxes>();
    lit.machine = &machine;
    lit.unlit = Sprite::Load("art/machine/number_box.svg");
    lit.lit = Sprite::Load("art/machine/number_box_lit.svg");
    for (int i = 0; i < static_cast<int>(machine.linesInfo.lineInfo.size()); ++i) {
        LineInfo& line = machine.linesInfo.lineInfo[i];
        const std::string number = std::to_string(i + 1);
        GameObject& drawing = CreateGameObject("Line " + number);
        drawing.AddComponent<LineRenderer>().sortingOrder = kLines;
        for (int k = 0; k < 3; ++k) {
            GameObject& segment =
                CreateGameObject("Segment " + std::to_string(k), &drawing.transform());
            segment.AddComponent<LineRenderer>().sortingOrder = kLines;
        }
        line.lineParent = &drawing;

        GameObject& box = SpriteObject("LineBox " + number, "art/machine/number_box.svg",
                                       line.lineBoxPosition, kDeck, &boxes.transform());
        lit.boxes.push_back(box.GetComponent<SpriteRenderer>());
        Label("Number", line.lineBoxPosition, 0.42f, FontStyle::Bold, kDeckText, &box.transform())
            .text = number;
    }
}

void BuildEffects(VegasSlots& machine) {
    GameObject& shower = CreateGameObject("CoinShower");
    shower.transform().SetPosition(ViewPoint(300, 230));
    auto& coins = shower.AddComponent<ParticleSystem>();
    coins.sprite = Sprite::Load("art/machine/coin.svg");
    coins.sortingOrder = kCoins;
    coins.emission.rateOverTime = 40;
    coins.startLifetime = 2.2f;
    coins.startSpeedMin = 1;
    coins.startSpeedMax = 4;
    coins.startSize = 0.7f;
    coins.gravity = 9;
    coins.rotationSpeedMin = -360;
    coins.rotationSpeedMax = 360;
    coins.direction = Vector3(0, 1, 0);
    coins.spreadAngle = 40;
    coins.shapeSize = Vector2(7, 0.5f);
    coins.maxParticles = 300;
    machine.coinShower = &coins;

    GameObject& anticipation = SpriteObject("animacijaBonusSpin", "art/machine/anticipation.svg",
                                            ViewPoint(450, 450), kAnticipation);
    anticipation.SetActive(false);
    machine.animacijaBonusSpin = &anticipation;

    GameObject& banner =
        SpriteObject("bigWin", "art/machine/big_win.svg", ViewPoint(300, 450), kBanner);
    TextLabel& amount = Label("BigWinText", ViewPoint(300, 525), 0.75f, FontStyle::Digital,
                              kBannerText, &banner.transform());
    amount.color = Color::FromHex("#fff2a8");
    banner.SetActive(false);
    machine.bigWin = &banner;
    machine.bigWinText = &amount;

    GameObject& scatter = CreateGameObject("ScatterSpins");
    scatter.transform().SetPosition(ViewPoint(300, 230));
    TextLabel& count = Label("ScatterCount", ViewPoint(300, 230), 0.5f, FontStyle::Digital,
                             kBannerText, &scatter.transform());
    machine.scatterObject = &scatter;
    machine.scatterCountObject = &count;

    GameObject& board = CreateGameObject("BonusBoard");
    board.SetActive(false);
    machine.bonusInfo.bonusInfoParent = &board;

    GameObject& timer =
        SpriteObject("BonusTimer", "art/panels/boost_timer.svg", ViewPoint(300, 112), kDeck);
    timer.SetActive(false);
    machine.bonusTimerObject = &timer;
    GameObject& indicator = SpriteObject("DoubleWinIndicator", "art/panels/icon_double.svg",
                                         ViewPoint(560, 130), kDeck);
    indicator.SetActive(false);
    machine.doubleWinIdicator = &indicator;
}

// The offer's accept button; the other panels' buttons come with their offers.
void AddAcceptButton(GameObject& panel, VegasSlots& machine) {
    GameObject& button = SpriteObject("BonusSpinWin", "art/panels/button_green.svg",
                                      ViewPoint(300, 600), kPanel + 2, &panel.transform());
    button.AddComponent<BoxCollider>().size =
        Sprite::Load("art/panels/button_green.svg")->worldSize();
    button.AddComponent<PanelButton>().onPress = [slots = Ref<VegasSlots>(&machine)] {
        if (slots) slots->BonusSpinWin();
    };
    Label("Caption", ViewPoint(300, 598), 0.45f, FontStyle::Bold, kPanel + 3, &button.transform())
        .text = "PLAY BONUS";
}

void BuildPanels(VegasSlots& machine) {
    std::array<Ref<GameObject>*, kPanels.size()> fields = {
        &machine.DoubleWinPanel, &machine.isOutofMoney, &machine.BonusSpinPanel, &machine.QuitPanel,
        &machine.rateus,         &machine.boostPanel,   &machine.NoInternetPanel};
    for (size_t i = 0; i < kPanels.size(); ++i) {
        GameObject& panel = Panel(kPanels[i]);
        if (fields[i] == &machine.BonusSpinPanel) AddAcceptButton(panel, machine);
        panel.SetActive(false);
        *fields[i] = &panel;
    }
}

void BuildSounds(VegasSlots& machine) {
    struct Entry {
        const char* clip;
        float volume;
    };
    // Entry 0's clip is replaced by one of the spin sounds at each spin.
    constexpr std::array<Entry, 8> kTable = {{{"spin1", 0.7f},
                                              {"reel_stop", 0.8f},
                                              {"scatter", 0.8f},
                                              {"bonus_announce", 0.9f},
                                              {"bonus_start", 0.9f},
                                              {"bonus_music", 0.6f},
                                              {"pick", 0.8f},
                                              {"bonus_end", 0.9f}}};
    for (const Entry& entry : kTable) {
        machine.audioInfo.push_back({entry.clip, entry.volume, &SoundBank::Get(entry.clip)});
    }
    machine.spinsAudio = {&SoundBank::Get("spin1"), &SoundBank::Get("spin2"),
                          &SoundBank::Get("spin3")};

    GameObject& special = CreateGameObject("SpecialAudio");
    special.AddComponent<AudioSource>().playOnAwake = false;
    machine.specialAudio = special.GetComponent<AudioSource>();
    GameObject& landing = CreateGameObject("BonusSymbolAudio");
    auto& source = landing.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = &SoundBank::Get("bonus_land");
    source.volume = 0.9f;
    machine.bonusSymbolAudio = &source;
}

}  // namespace

void BuildBrasswickScene() {
    BuildBrasswickScene(slots::DefaultMachinePath());
}

void BuildBrasswickScene(const std::string& machinePath) {
    const slots::MachineConfigResult loaded = slots::LoadMachineConfig(machinePath);
    if (!loaded.config) {
        Debug::LogError("the machine file " + machinePath + " cannot be used: " + loaded.error);
        Application::Quit(2);
        return;
    }
    const slots::MachineConfig& config = *loaded.config;

    GameObject& slotCamera = CreateGameObject("SlotCamera");
    slotCamera.tag = "MainCamera";
    slotCamera.transform().SetPosition({0, kCameraY, kCameraZ});
    auto& camera = slotCamera.AddComponent<Camera>();
    camera.orthographicSize = 8;
    camera.aspect = 0.5859375f;
    camera.backgroundColor = Color::FromHex("#1a0f0a");
    // The profile's top bar has its own camera.
    camera.cullingMask = ~(1 << kProfileLayer);
    slotCamera.AddComponent<AudioSource>().playOnAwake = false;
    slotCamera.AddComponent<Paytable>();
    auto& machine = slotCamera.AddComponent<VegasSlots>();
    slotCamera.AddComponent<DesktopKeys>().machine = &machine;

    machine.prefabUserData = ProfilePrefab();
    machine.payoutOrder = config.payoutOrder;
    machine.iconsPerReel = config.iconsPerReel;
    machine.iconsPerReelDifference = config.iconsPerReelDifference;
    machine.iconSize = config.iconSize;
    machine.reboundAmount = config.reboundAmount;
    machine.reboundSpeed = config.reboundSpeed;
    machine.maxBet = config.maxBet;
    machine.iconInfo = slots::IconInfoFrom(config);
    machine.linesInfo = slots::LinesInfoFrom(config);
    machine.bonusInfo.winningAmounts = config.winningAmounts;
    machine.bonusIconID = config.BonusIconID();

    BuildCabinet();
    BuildButtons(machine);
    BuildDisplays(machine);
    BuildPaylines(machine);
    BuildEffects(machine);
    BuildPanels(machine);
    BuildSounds(machine);
}
