/*
 * Builds a machine's scene from its configuration file. BuildMachineScene loads the file, puts the
 * camera and the machine's components on one game object, gives VegasSlots its rules, and then
 * runs the builders. Several builders append to the machine's lists or set fields that later ones
 * read, so their order matters. Tables describe the buttons, displays and sounds, and compile-time
 * checks keep the buttons and sounds in the order of their entries. Autospin, the overlays and the
 * deck actions come last because they tie the finished parts together.
 */
#include "scenes/machine_scene.h"

#include <array>
#include <vector>

#include "options/overlay.h"
#include "options/quick_spin_clock.h"
#include "platform/application.h"
#include "platform/asset_folder.h"
#include "platform/audio/audio_source.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/motion.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene_manager.h"
#include "platform/ui/focusable.h"
#include "profile/lobby_machines.h"
#include "scenes/machine_overlays.h"
#include "scenes/machine_parts.h"
#include "scenes/profile_prefab.h"
#include "scenes/scene_lights.h"
#include "slots/autospin.h"
#include "slots/deck_button.h"
#include "slots/desktop_keys.h"
#include "slots/level_up_banner.h"
#include "slots/line_number_boxes.h"
#include "slots/machine_config.h"
#include "slots/machine_music.h"
#include "slots/machine_records.h"
#include "slots/paytable.h"
#include "slots/strip_rules.h"
#include "slots/vegas_slots.h"
#include "sounds/sound_bank.h"

using namespace MachineScene;
using namespace SceneParts;

namespace {

using slots::ButtonEntry;
using Function = ButtonInfo::FunctionType;

struct ButtonArt {
    ButtonEntry entry;
    const char* name;
    const char* up;
    const char* down;
    float px, py;
    Function type;
    // Of the art's size: the deck's second row holds the Settings button too.
    float scale = 1;
};

constexpr float kSecondRowScale = 0.8f;
// The round buttons of the second row are as large as the first row's − and +.
constexpr float kRoundButtonScale = 0.8f;
// GameButton places Settings and Auto with this; the second-row entries of kButtons write 935
// themselves and have to be changed along with it.
constexpr float kSecondRowY = 935;

// In the machine's entry order.
constexpr std::array<ButtonArt, slots::kButtonEntries> kButtons = {{
    {ButtonEntry::Spin, "Spin", "art/machine/button_spin_up.svg",
     "art/machine/button_spin_down.svg", 345, 935, Function::Spin},
    {ButtonEntry::LinesMinus, "LinesMinus", "art/machine/button_minus_up.svg",
     "art/machine/button_minus_down.svg", 50, 822, Function::DecreaseLines},
    {ButtonEntry::LinesPlus, "LinesPlus", "art/machine/button_plus_up.svg",
     "art/machine/button_plus_down.svg", 112, 822, Function::IncreaseLines},
    {ButtonEntry::BetMinus, "BetMinus", "art/machine/button_minus_up.svg",
     "art/machine/button_minus_down.svg", 196, 822, Function::DecreaseBet},
    {ButtonEntry::BetPlus, "BetPlus", "art/machine/button_plus_up.svg",
     "art/machine/button_plus_down.svg", 258, 822, Function::IncreaseBet},
    {ButtonEntry::WinBet, "PayTable", "art/machine/button_scores_up.svg",
     "art/machine/button_scores_down.svg", 373, 825, Function::PayTable},
    {ButtonEntry::MaxBet, "MaxBet", "art/machine/button_maxbet_up.svg",
     "art/machine/button_maxbet_down.svg", 192, 935, Function::MaxBet, kSecondRowScale},
    {ButtonEntry::Lobby, "Lobby", "art/machine/button_lobby_up.svg",
     "art/machine/button_lobby_down.svg", 48, 935, Function::Lobby, kRoundButtonScale},
    {ButtonEntry::CollectBonus, "CollectBonus", "art/machine/button_collect_up.svg",
     "art/machine/button_collect_down.svg", 515, 935, Function::CollectBonus},
    {ButtonEntry::Boost, "Boost", "art/machine/button_boost_up.svg",
     "art/machine/button_boost_down.svg", 519, 825, Function::Boost},
}};

// Tells at compile time whether the entry at position i has index i. If Spin and LinesMinus
// changed places, the first comparison would already fail and stop the build.
constexpr bool InEntryOrder() {
    for (size_t i = 0; i < kButtons.size(); ++i) {
        if (slots::Index(kButtons[i].entry) != i) return false;
    }
    return true;
}
// BuildButtons appends in table order, and other code here finds a button as
// buttonInfo[Index(entry)], so a row out of place would give that code the wrong button.
static_assert(InEntryOrder(), "the machine addresses its buttons by entry");
// These two entries get special handling: WinBet has replacement pictures and CollectBonus starts
// hidden, so entry and function have to agree.
static_assert(kButtons[slots::Index(ButtonEntry::WinBet)].type == Function::PayTable &&
              kButtons[slots::Index(ButtonEntry::CollectBonus)].type == Function::CollectBonus);

struct DisplayArt {
    const char* name;
    const char* label;
    float px;
    DisplayInfo::FunctionType type;
};

// The columns are 146 px apart, and the minus and plus buttons for lines and bet lie 31 px to
// either side of their display: 50 and 112 around 81, 196 and 258 around 227.
constexpr std::array<DisplayArt, 4> kDisplays = {{
    {"LineCountDisplay", "art/machine/label_lines.svg", 81, DisplayInfo::FunctionType::LineCount},
    {"BetAmountDisplay", "art/machine/label_bet.svg", 227, DisplayInfo::FunctionType::BetAmount},
    {"TotalBetDisplay", "art/machine/label_total_bet.svg", 373,
     DisplayInfo::FunctionType::TotalBet},
    {"TotalWinDisplay", "art/machine/label_win.svg", 519, DisplayInfo::FunctionType::TotalWin},
}};
constexpr float kDisplayLabelY = 699;
constexpr float kDisplayPlateY = 740;

// The cabinet art fades out while the pick board is up. A reel band stands behind the middle of
// each reel, where the machine places that reel's cells; the machine's name sits on the
// cabinet's marquee plate.
void BuildCabinet(VegasSlots& machine, const slots::MachineConfig& config) {
    // The first icon's width stands for all of them. Without icons the cell width is 0 and the
    // bands are still made.
    const Sprite* symbol = machine.iconInfo.empty() ? nullptr : machine.iconInfo.front().sprite;
    // The cell's width is the picture's, scaled by the configuration: 2 units at an iconSize of
    // 0.5 make 1.
    const float cellWidth = symbol ? symbol->worldSize().x * config.iconSize : 0;
    std::vector<SpriteRenderer*> art;
    for (int r = 0; r < slots::kNumReels; ++r) {
        const float x = slots::CellX(r, cellWidth, slots::kReelOffset, slots::kReelSpace);
        art.push_back(&Picture("ReelBand " + std::to_string(r), config.ThemeArt("reel_strip.svg"),
                               {x, slots::kReelOffsetY, 0}, kReelBand));
    }
    art.push_back(&Picture("ReelShade", config.ThemeArt("reel_shade.svg"),
                           kMachineView.Point(297, 450), kShade));
    art.push_back(&Picture("Cabinet", config.ThemeArt("cabinet.svg"), kMachineView.Point(300, 512),
                           kCabinet));
    art.push_back(&Picture("Marquee", config.ThemeArt("marquee.svg"), kMachineView.Point(300, 168),
                           kCabinet));
    // Everything collected above is registered for the fade; a cabinet part left out of art would
    // not take part in it.
    for (SpriteRenderer* renderer : art) machine.bonusInfo.fadeObjects.push_back(renderer);
}

// The marquee's bulbs, where the cabinet art has them: a row above and below the name.
void BuildMarqueeLights() {
    std::vector<Vector3> top;
    std::vector<Vector3> bottom;
    // Steps of whole numbers hit the end exactly: 52 + 16 × 31 = 548, so each row has 17 bulbs.
    // The rows lie 60 px above and below the marquee's centre at 168.
    for (float x = 52; x <= 548; x += 31) {
        top.push_back(kMachineView.Point(x, 108));
        bottom.push_back(kMachineView.Point(x, 228));
    }
    // One bulb in three: the frame is drawn every frame while the reels turn.
    SceneLights::Marquee("MarqueeTop", top, 3, 28, 0.45f, kCabinetLights);
    SceneLights::Marquee("MarqueeBottom", bottom, 3, 28, 0.45f, kCabinetLights);
}

// Creates the buttons of kButtons in order and fills machine.buttonInfo with them. The list has to
// be empty before, or the entries would no longer match their indexes.
void BuildButtons(VegasSlots& machine) {
    for (const ButtonArt& art : kButtons) {
        SpriteRenderer& picture =
            Picture(art.name, art.up, kMachineView.Point(art.px, art.py), kDeck);
        GameObject& button = picture.gameObject();
        const Sprite* up = Sprite::Load(art.up);
        // Scales the drawn picture and, through drawSize, the hit area set next: a button at 0.8
        // also takes presses over only 0.8 of its width and height.
        picture.drawSize = up->worldSize() * art.scale;
        button.AddComponent<BoxCollider>().size = *picture.drawSize;
        // A pad's A spins unless its focus was moved.
        button.AddComponent<Focusable>().preferred = art.type == Function::Spin;
        ButtonInfo info;
        info.sprite = &button;
        info.buttonUp = up;
        info.buttonDown = Sprite::Load(art.down);
        info.functionType = art.type;
        machine.buttonInfo.push_back(info);
    }
    // Shown only while a free bonus waits.
    machine.buttonInfo[slots::Index(ButtonEntry::CollectBonus)].sprite->SetActive(false);
    // Entry 5 goes to the leaderboard ("SCORES") and, while it blinks after a win, to the card
    // gamble ("DOUBLE").
    machine.winBetButtonUpLight = Sprite::Load("art/machine/button_double_lit.svg");
    machine.winBetButtonUp = Sprite::Load("art/machine/button_double_up.svg");
    machine.winBetButtonDown = Sprite::Load("art/machine/button_double_down.svg");
    machine.collectBonusButtonUpLight = Sprite::Load("art/machine/button_collect_lit.svg");
}

// Under reduced motion a winning symbol holds its first win frame, and the blinking buttons show
// their unlit picture; the machine changes the frames on time as before.
void HoldFlashesSteady(const VegasSlots& machine) {
    for (const IconInfo& icon : machine.iconInfo) {
        // The still image, then the win frames over and over.
        if (icon.spriteAnimation.size() < 2) continue;
        const Sprite* held = icon.spriteAnimation[1];
        for (const Sprite* frame : icon.spriteAnimation) {
            // For the frames still, a, b, a, b the held one is a: b is shown as a, while still and
            // a are skipped. Mapping the still image too would show the symbol as winning at rest.
            if (frame != icon.sprite && frame != held) Motion::SetSteadyFrame(frame, held);
        }
    }
    // Lit pictures map to their unlit ones, so BuildButtons must have loaded both pairs before
    // this runs.
    Motion::SetSteadyFrame(machine.winBetButtonUpLight, machine.winBetButtonUp);
    Motion::SetSteadyFrame(machine.collectBonusButtonUpLight,
                           machine.buttonInfo[slots::Index(ButtonEntry::CollectBonus)].buttonUp);
}

// A deck button of the game's own, with its pressed picture.
DeckButton& GameButton(VegasSlots& machine, const char* name, const char* up, const char* down,
                       float px, float scale) {
    SpriteRenderer& picture = Picture(name, up, kMachineView.Point(px, kSecondRowY), kDeck);
    picture.drawSize = picture.sprite->worldSize() * scale;
    picture.gameObject().AddComponent<BoxCollider>().size = *picture.drawSize;
    picture.gameObject().AddComponent<Focusable>();
    auto& button = picture.gameObject().AddComponent<DeckButton>();
    button.machine = &machine;
    // Pairs the picture shown now with its pressed one. A button that can show another picture
    // needs another pair, as Auto does.
    button.pressedImages.emplace_back(picture.sprite, Sprite::Load(down));
    return button;
}

// The buttons whose press the machine leaves to the game, and the game's own: Settings next to
// the Lobby button, and Auto in the free bonus's Collect button's place, which it gives up while
// that button shows.
void BuildDeckActions(VegasSlots& machine, Autospin& autospin, const Overlays& overlays) {
    // Only an entry with the Lobby function gets a DeckButton here; the machine's other buttons
    // stay as BuildButtons made them.
    for (const ButtonInfo& button : machine.buttonInfo) {
        if (button.functionType != ButtonInfo::FunctionType::Lobby || !button.sprite) continue;
        auto& lobby = button.sprite->AddComponent<DeckButton>();
        lobby.machine = &machine;
        lobby.guarded = true;
        lobby.onPress = [] { SceneManager::LoadScene("Lobby"); };
    }
    DeckButton& settings =
        GameButton(machine, "Settings", "art/machine/button_settings_up.svg",
                   "art/machine/button_settings_down.svg", 110, kRoundButtonScale);
    // The handler keeps its own Ref, because the Overlays it comes from is a local of
    // BuildMachineScene and is gone by the time of a press.
    settings.onPress = [panel = overlays.settings] {
        if (panel) panel->Show();
    };

    // Auto takes its x from the Collect row, so moving Collect moves Auto along.
    const ButtonArt& collect = kButtons[slots::Index(ButtonEntry::CollectBonus)];
    DeckButton& autoButton = GameButton(machine, "Auto", "art/machine/button_auto_up.svg",
                                        "art/machine/button_auto_down.svg", collect.px, 1);
    const Sprite* running = Sprite::Load("art/machine/button_auto_on_up.svg");
    // The second pair, for the picture worn while a series runs; without it that state would have
    // no pressed picture.
    autoButton.pressedImages.emplace_back(running,
                                          Sprite::Load("art/machine/button_auto_on_down.svg"));
    autoButton.onPress = [series = Ref<Autospin>(&autospin)] {
        if (series) series->Press();
    };
    autospin.button = autoButton.GetComponent<SpriteRenderer>();
    // Read while the renderer still holds the idle picture it was made with.
    autospin.idleImage = autospin.button->sprite;
    autospin.runningImage = running;
    TextLabel& caption = Label("Caption", kMachineView.Point(collect.px, kSecondRowY + 2), 0.42f,
                               FontStyle::Bold, kDeckText, &autoButton.transform());
    caption.text = "AUTO";
    caption.outline = true;
    autospin.caption = &caption;
    // BuildButtons must have run by now. It left this object switched off, so Auto starts with the
    // place to itself.
    autospin.givesWayTo = machine.buttonInfo[slots::Index(ButtonEntry::CollectBonus)].sprite;
}

// Each display is a caption picture, a plate and a label over the plate. Only the label goes to
// the machine, with the type that tells which number it shows.
void BuildDisplays(VegasSlots& machine) {
    for (const DisplayArt& art : kDisplays) {
        Picture(std::string(art.name) + " Label", art.label,
                kMachineView.Point(art.px, kDisplayLabelY), kDeck);
        Picture(std::string(art.name) + " Plate", "art/machine/display_plate.svg",
                kMachineView.Point(art.px, kDisplayPlateY), kDeck);
        TextLabel& text = Label(art.name, kMachineView.Point(art.px, kDisplayPlateY), 0.55f,
                                FontStyle::Digital, kDeckText);
        text.color = Color::FromHex("#ffcf4a");
        machine.displayInfo.push_back({&text, art.type});
    }
}

// Gives each payline of the configuration a drawing object and a numbered box. The boxes hang
// under one object whose LineNumberBoxes component holds the lit and unlit pictures.
void BuildPaylines(VegasSlots& machine) {
    GameObject& boxes = CreateGameObject("LineNumbers");
    auto& lit = boxes.AddComponent<LineNumberBoxes>();
    lit.machine = &machine;
    lit.unlit = Sprite::Load("art/machine/number_box.svg");
    lit.lit = Sprite::Load("art/machine/number_box_lit.svg");
    // The list comes from LinesInfoFrom, so linesInfo must be set before; with no lines, only the
    // LineNumbers object is made.
    for (int i = 0; i < static_cast<int>(machine.linesInfo.lineInfo.size()); ++i) {
        LineInfo& line = machine.linesInfo.lineInfo[i];
        const std::string number = std::to_string(i + 1);
        GameObject& drawing = CreateGameObject("Line " + number);
        drawing.AddComponent<LineRenderer>().sortingOrder = kLines;
        // Three child renderers in addition to the drawing's own, each on the order of the lines:
        // above the cells at 0 and under the cabinet at 10.
        for (int k = 0; k < 3; ++k) {
            GameObject& segment =
                CreateGameObject("Segment " + std::to_string(k), &drawing.transform());
            segment.AddComponent<LineRenderer>().sortingOrder = kLines;
        }
        line.lineParent = &drawing;

        SpriteRenderer& box = Picture("LineBox " + number, "art/machine/number_box.svg",
                                      line.lineBoxPosition, kDeck, &boxes.transform());
        // Added in line order, so box i belongs to lineInfo[i] although its label reads i + 1.
        lit.boxes.push_back(&box);
        Label("Number", line.lineBoxPosition, 0.42f, FontStyle::Bold, kDeckText, &box.transform())
            .text = number;
    }
}

void BuildEffects(VegasSlots& machine) {
    GameObject& shower = CreateGameObject("CoinShower");
    shower.transform().SetPosition(kMachineView.Point(300, 230));
    auto& coins = shower.AddComponent<ParticleSystem>();
    coins.sprite = Sprite::Load("art/machine/coin.svg");
    coins.sortingOrder = kCoins;
    // 40 coins a second living 2.2 s make about 88 at a time in steady flow, well under
    // maxParticles.
    coins.emission.rateOverTime = 40;
    coins.startLifetime = 2.2f;
    coins.startSpeedMin = 1;
    coins.startSpeedMax = 4;
    coins.startSize = 0.7f;
    // Gravity soon turns the upward start into a fall: a coin going straight up at 4 stops rising
    // after 4 / 9, about 0.44 s of its 2.2.
    coins.gravity = 9;
    coins.rotationSpeedMin = -360;
    coins.rotationSpeedMax = 360;
    coins.direction = Vector3(0, 1, 0);
    coins.spreadAngle = 40;
    coins.shapeSize = Vector2(7, 0.5f);
    coins.maxParticles = 300;
    machine.coinShower = &coins;

    GameObject& anticipation = Picture("animacijaBonusSpin", "art/machine/anticipation.svg",
                                       kMachineView.Point(450, 450), kAnticipation)
                                   .gameObject();
    anticipation.SetActive(false);
    machine.animacijaBonusSpin = &anticipation;

    GameObject& banner =
        Picture("bigWin", "art/machine/big_win.svg", kMachineView.Point(300, 450), kBanner)
            .gameObject();
    // A child of the banner, so it appears and disappears with it.
    TextLabel& amount = Label("BigWinText", kMachineView.Point(300, 525), 0.75f, FontStyle::Digital,
                              kBannerText, &banner.transform());
    amount.color = Color::FromHex("#fff2a8");
    banner.SetActive(false);
    machine.bigWin = &banner;
    machine.bigWinText = &amount;

    GameObject& scatter = CreateGameObject("ScatterSpins");
    scatter.transform().SetPosition(kMachineView.Point(300, 230));
    TextLabel& count = Label("ScatterCount", kMachineView.Point(300, 230), 0.5f, FontStyle::Digital,
                             kBannerText, &scatter.transform());
    // Unlike the banner, this object is left active; its label has no text yet.
    machine.scatterObject = &scatter;
    machine.scatterCountObject = &count;
}

// The two boosts over the marquee: the bonus boost's countdown plate and the double-payout
// badge, each with the time it has left.
void BuildBoostDisplays(VegasSlots& machine) {
    GameObject& timer = Picture("BonusTimer", "art/panels/boost_timer.svg",
                                kMachineView.Point(300, 112), kBannerText)
                            .gameObject();
    Picture("BonusTimerIcon", "art/panels/icon_more_bonus.svg", kMachineView.Point(236, 112),
            kBannerText, &timer.transform())
        .transform()
        .localScale = Vector3(0.45f, 0.45f, 1);
    // Only the plate is stored in the machine; this label is reached through it as its child.
    TextLabel& left = Label("BonusTimerText", kMachineView.Point(312, 113), 0.42f,
                            FontStyle::Digital, kBannerText + 1, &timer.transform());
    left.color = Color::FromHex("#ffcf4a");
    timer.SetActive(false);
    machine.bonusTimerObject = &timer;

    GameObject& indicator = Picture("DoubleWinIndicator", "art/panels/icon_double.svg",
                                    kMachineView.Point(545, 150), kBannerText)
                                .gameObject();
    TextLabel& time = Label("DoubleWinTimerText", kMachineView.Point(545, 196), 0.34f,
                            FontStyle::Digital, kBannerText + 1, &indicator.transform());
    time.color = Color::FromHex("#fff2a8");
    time.outline = true;
    indicator.SetActive(false);
    machine.doubleWinIdicator = &indicator;
}

void BuildSounds(VegasSlots& machine) {
    using slots::SoundEntry;
    struct Entry {
        SoundEntry entry;
        const char* clip;
        float volume;
    };
    // In the machine's entry order; entry 0's clip is replaced by one of the spin sounds at each
    // spin.
    static constexpr std::array<Entry, slots::kSoundEntries> kTable = {{
        {SoundEntry::Spin, "spin1", 0.7f},
        {SoundEntry::ReelStop, "reel_stop", 0.8f},
        {SoundEntry::Scatter, "scatter", 0.8f},
        {SoundEntry::BonusAnnounce, "bonus_announce", 0.9f},
        {SoundEntry::BonusStart, "bonus_start", 0.9f},
        {SoundEntry::BonusMusic, "bonus_music", 0.6f},
        {SoundEntry::Pick, "pick", 0.8f},
        {SoundEntry::BonusEnd, "bonus_end", 0.9f},
    }};
    // The lambda runs during compilation and can read kTable without capturing it, since kTable is
    // static.
    static_assert(
        [] {
            for (size_t i = 0; i < kTable.size(); ++i) {
                if (slots::Index(kTable[i].entry) != i) return false;
            }
            return true;
        }(),
        "the machine addresses its sounds by entry");
    for (const Entry& entry : kTable) {
        // Appended in table order, which the check above ties to the entries, so audioInfo has to
        // be empty before the loop.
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

void BuildMusic(VegasSlots& machine) {
    GameObject& object = CreateGameObject("MachineMusic");
    auto& source = object.AddComponent<AudioSource>();
    // Nothing plays on its own: the source is handed to MachineMusic, which has the machine to go
    // by.
    source.playOnAwake = false;
    source.clip = &SoundBank::Get("machine_music");
    auto& music = object.AddComponent<MachineMusic>();
    music.machine = &machine;
    music.source = &source;
}

void BuildLevelUpBanner(VegasSlots& machine) {
    GameObject& object = CreateGameObject("LevelUpBanner");
    auto& sound = object.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    sound.clip = &SoundBank::Get("level_up");
    auto& banner = object.AddComponent<LevelUpBanner>();
    banner.machine = &machine;
    banner.sound = &sound;
    // The list of lobby machines falls back to an empty one, so a file that cannot be read does
    // not keep the machine from opening.
    banner.machines = DesignerFile::LoadOr(AssetFolder::Of("lobby/machines.json"),
                                           ReadLobbyMachines, std::vector<LevelInfo>{});
}

}  // namespace

// Runs in three stages: load and check the configuration, set up the camera object with its
// components and rules, then build the parts. The camera object's components are added before the
// builders run, except Autospin, and the rules are set before the builders that read them.
void BuildMachineScene(const std::string& machinePath) {
    const slots::MachineConfigResult loaded = slots::LoadMachineConfig(machinePath);
    // Nothing has been created yet at this point, so a bad file gets no half-built machine. Quit
    // is followed by return because the code below needs the configuration.
    if (!loaded.config) {
        Debug::LogError("the machine file " + machinePath + " cannot be used: " + loaded.error);
        Application::Quit(2);
        return;
    }
    // Refers into loaded, which lives until the function returns; nothing that outlasts the build
    // may keep this reference.
    const slots::MachineConfig& config = *loaded.config;

    Camera& camera = ViewCamera("SlotCamera", kMachineView);
    GameObject& slotCamera = camera.gameObject();
    slotCamera.tag = "MainCamera";
    camera.aspect = kViewAspect;
    camera.backgroundColor = Color::FromHex("#1a0f0a");
    // The profile's top bar and the pick board have their own cameras.
    camera.cullingMask = ~((1 << kProfileLayer) | (1 << kBoardLayer) | (1 << kQuitLayer));
    slotCamera.AddComponent<AudioSource>().playOnAwake = false;
    auto& paytable = slotCamera.AddComponent<Paytable>();
    // Before the machine, so that it reads the keys first.
    auto& keys = slotCamera.AddComponent<DesktopKeys>();
    slotCamera.AddComponent<QuickSpinClock>();
    auto& machine = slotCamera.AddComponent<VegasSlots>();
    // The keys were added before the machine existed, so they get their pointer to it afterwards.
    keys.machine = &machine;
    keys.machineName = config.name;

    machine.prefabUserData = ProfilePrefab();
    machine.payoutOrder = config.payoutOrder;
    machine.iconsPerReel = config.iconsPerReel;
    machine.iconsPerReelDifference = config.iconsPerReelDifference;
    machine.iconSize = config.iconSize;
    machine.reboundAmount = config.reboundAmount;
    machine.reboundSpeed = config.reboundSpeed;
    machine.maxBet = config.maxBet;
    machine.lineBets = config.lineBets;
    machine.pays = config.pays;
    // BuildCabinet measures the first icon and HoldFlashesSteady walks the win frames, so the
    // icons have to be set before both.
    machine.iconInfo = slots::IconInfoFrom(config);
    machine.linesInfo = slots::LinesInfoFrom(config);
    machine.bonusInfo.winningAmounts = config.winningAmounts;
    machine.bonusIconID = config.BonusIconID();

    BuildCabinet(machine, config);
    BuildMarqueeLights();
    BuildButtons(machine);
    HoldFlashesSteady(machine);
    BuildDisplays(machine);
    BuildPaylines(machine);
    BuildEffects(machine);
    BuildBoostDisplays(machine);
    BuildPickBoard(machine);
    BuildPanels(machine, config.name);
    BuildPaytable(paytable, config);
    BuildSounds(machine);
    BuildLevelUpBanner(machine);
    BuildMusic(machine);
    // Created before the overlays, which are built with it, and only then given the chooser that
    // is one of them.
    auto& autospin = slotCamera.AddComponent<Autospin>();
    autospin.machine = &machine;
    const Overlays overlays = BuildOverlays(machine, autospin, config);
    autospin.chooser = overlays.autospin;
    // The full list of five goes to both Autospin and the keys, and single screens are also handed
    // over by name.
    autospin.overlays = overlays.all();
    keys.overlays = overlays.all();
    keys.statistics = overlays.statistics;
    keys.settings = overlays.settings;
    keys.help = overlays.help;
    keys.autospin = &autospin;
    // Comes last: it needs the Lobby and Collect buttons, the autospin and the settings overlay to
    // exist.
    BuildDeckActions(machine, autospin, overlays);
}
