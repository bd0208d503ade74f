#include "scenes/machine_overlays.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "options/overlay.h"
#include "options/panel_slider.h"
#include "options/panel_toggle.h"
#include "options/settings_panel.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/focusable.h"
#include "profile/machine_origin.h"
#include "profile/user_data.h"
#include "scenes/machine_parts.h"
#include "slots/autospin.h"
#include "slots/machine_config.h"
#include "slots/panel_button.h"
#include "slots/par_sheet.h"
#include "slots/vegas_slots.h"
#include "statistics/statistics_screen.h"

namespace MachineScene {
namespace {
using namespace SceneParts;

// Each screen lies over the machine's panels and the pay table and under the quit confirmation,
// its controls a little nearer than its backdrop so that rays meet them first.
struct Layer {
    int order;
    float z;
};
constexpr Layer kAutospinLayer{45, -3.2f};
constexpr Layer kSettingsLayer{50, -3.5f};
constexpr Layer kStatisticsLayer{60, -4.0f};
constexpr Layer kHelpLayer{70, -4.3f};
constexpr Layer kConfirmLayer{80, -4.6f};
constexpr float kControlsNearer = 0.15f;

constexpr const char* kGreen = "art/panels/button_green.svg";
constexpr const char* kRed = "art/panels/button_red.svg";
constexpr const char* kGold = "art/panels/button_gold.svg";
const Color kCream = Color::FromHex("#fff8e6");
const Color kGoldText = Color::FromHex("#ffcf4a");
const Color kTitle = Color::FromHex("#fff2c0");

// panel_tall.svg is 500 × 760 and panel.svg 500 × 420, both with the title band 32 px below the
// top edge, 64 px high.
constexpr float kTallHeight = 760;
constexpr float kShortHeight = 420;
constexpr float kPanelCentreY = 500;

struct Builder {
    Layer layer;
    Transform* root;

    Vector3 At(float px, float py, bool control = false) const {
        return kMachineView.Point(px, py, layer.z - (control ? kControlsNearer : 0));
    }
    TextLabel& Text(const std::string& name, const std::string& text, float px, float py,
                    float heightPx, FontStyle style, Color color,
                    TextAnchor anchor = TextAnchor::MiddleCenter) const {
        TextLabel& label = Label(name, At(px, py), Pixels(heightPx), style, layer.order + 2, root);
        label.text = text;
        label.color = color;
        label.anchor = anchor;
        if (anchor == TextAnchor::MiddleLeft) label.alignment = TextAlignment::Left;
        if (anchor == TextAnchor::MiddleRight) label.alignment = TextAlignment::Right;
        return label;
    }
    GameObject& Button(const std::string& name, const char* art, const std::string& caption,
                       float px, float py, float widthPx, std::function<void()> action) const {
        return CaptionButton(name, art, caption, At(px, py, true), widthPx, 0.36f, layer.order + 3,
                             root, std::move(action));
    }
    // A backdrop that darkens what lies below and takes every press that misses the controls.
    void Dim() const {
        SpriteRenderer& dim = Picture("Dim", "art/panels/dim.svg", At(300, 512), layer.order, root);
        dim.drawSize = ViewSize();
        dim.gameObject().AddComponent<BoxCollider>().size = ViewSize();
    }
    void Frame(const char* art, float heightPx, const char* title) const {
        Picture("Frame", art, At(300, kPanelCentreY), layer.order + 1, root).drawSize =
            Vector2(Pixels(500), Pixels(heightPx));
        const float bandCentre = kPanelCentreY - heightPx / 2 + 64;
        Text("Title", title, 300, bandCentre, 32, FontStyle::Bold, kTitle).outline = true;
    }
};

Overlay& Root(const char* name, Layer layer) {
    GameObject& root = CreateGameObject(name);
    root.transform().SetPosition(kMachineView.Point(300, kPanelCentreY, layer.z));
    auto& overlay = root.AddComponent<Overlay>();
    overlay.order = layer.order;
    return overlay;
}

PanelSlider& Slider(const Builder& at, const std::string& name, float py, TextLabel& value) {
    constexpr float kTrackPx = 420;
    GameObject& track = Picture(name, "art/panels/slider_track.svg", at.At(300, py, true),
                                at.layer.order + 2, at.root)
                            .gameObject();
    // A taller grip than the groove, for fingers.
    track.AddComponent<BoxCollider>().size = Vector2(Pixels(kTrackPx + 20), Pixels(48));
    SpriteRenderer& fill =
        Picture("Fill", "art/panels/slider_fill.svg", at.At(300 - kTrackPx / 2 + 3, py - 1, true),
                at.layer.order + 3, &track.transform());
    fill.pivot = {0, 0.5f};
    fill.drawSize = Vector2(Pixels(kTrackPx - 6), Pixels(14));
    GameObject& knob = Picture("Knob", "art/panels/slider_knob.svg", at.At(300, py, true),
                               at.layer.order + 4, &track.transform())
                           .gameObject();
    auto& slider = track.AddComponent<PanelSlider>();
    slider.width = Pixels(kTrackPx - 6);
    slider.fill = &fill;
    slider.knob = &knob;
    slider.valueText = &value;
    return slider;
}

PanelToggle& Toggle(const Builder& at, const std::string& name, const std::string& caption,
                    float py) {
    at.Text(name + "Caption", caption, 92, py, 22, FontStyle::Bold, kCream, TextAnchor::MiddleLeft);
    SpriteRenderer& art = Picture(name, "art/panels/toggle_off.svg", at.At(470, py, true),
                                  at.layer.order + 2, at.root);
    art.gameObject().AddComponent<BoxCollider>().size = art.sprite->worldSize();
    art.gameObject().AddComponent<Focusable>();
    auto& toggle = art.gameObject().AddComponent<PanelToggle>();
    toggle.onImage = Sprite::Load("art/panels/toggle_on.svg");
    toggle.offImage = art.sprite;
    return toggle;
}

void BuildSettings(Overlay& overlay, const Overlays& overlays) {
    const Builder at{kSettingsLayer, &overlay.transform()};
    at.Dim();
    at.Frame("art/panels/panel_tall.svg", kTallHeight, "SETTINGS");
    auto& panel = overlay.gameObject().AddComponent<SettingsPanel>();
    at.Text("EffectsCaption", "SOUND EFFECTS", 92, 262, 22, FontStyle::Bold, kCream,
            TextAnchor::MiddleLeft);
    TextLabel& effects = at.Text("EffectsValue", "", 508, 262, 22, FontStyle::Digital, kGoldText,
                                 TextAnchor::MiddleRight);
    panel.effects = &Slider(at, "EffectsVolume", 300, effects);
    at.Text("MusicCaption", "MUSIC", 92, 352, 22, FontStyle::Bold, kCream, TextAnchor::MiddleLeft);
    TextLabel& music = at.Text("MusicValue", "", 508, 352, 22, FontStyle::Digital, kGoldText,
                               TextAnchor::MiddleRight);
    panel.music = &Slider(at, "MusicVolume", 390, music);
    panel.mute = &Toggle(at, "Mute", "MUTE ALL SOUND", 466);
    panel.quickSpin = &Toggle(at, "QuickSpin", "QUICK SPIN", 532);
    panel.reducedMotion = &Toggle(at, "ReducedMotion", "REDUCED MOTION", 598);
    panel.fullScreen = &Toggle(at, "FullScreen", "FULL SCREEN", 664);
    overlay.onShow = [panel = Ref<SettingsPanel>(&panel)] {
        if (panel) panel->Bind();
    };
    at.Button("OpenStatistics", kGold, "STATISTICS", 190, 752, 200,
              [statistics = overlays.statistics] {
                  if (statistics) statistics->Show();
              });
    at.Button("OpenHelp", kGold, "KEYS & HELP", 410, 752, 200, [help = overlays.help] {
        if (help) help->Show();
    });
    at.Button("CloseSettings", kRed, "CLOSE", 300, 830, 200, [settings = overlays.settings] {
        if (settings) settings->Hide();
    });
}

// The machine's name as a column caption: "VELVET CROWN".
std::string Uppercase(std::string name) {
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// statistics_background.svg: the figures' header band at 192 and fourteen 24 px rows from 212;
// the last spins' header band at 604, column captions at 630, seven 38 px rows from 644.
constexpr float kFiguresTitleY = 192;
constexpr float kFirstFigureTop = 212;
constexpr float kFigureHeight = 24;
constexpr int kFigureRows = 14;
// The figures' right edges: the machine's column, then all machines'.
constexpr float kMachineColumnX = 384, kTotalColumnX = 544;
constexpr float kSpinsTitleY = 604;
constexpr float kColumnsY = 630;
constexpr float kFirstSpinTop = 644;
constexpr float kSpinHeight = 38;
constexpr int kSpinRows = 7;
constexpr float kFaceX = 380;
constexpr float kFaceStep = 13;
constexpr float kFaceCell = 12;
constexpr float kTimeX = 100, kLinesX = 208, kBetX = 270, kWinX = 500;

void BuildStatistics(Overlay& overlay, VegasSlots& machine, const slots::MachineConfig& config,
                     const Overlays& overlays) {
    const Builder at{kStatisticsLayer, &overlay.transform()};
    SpriteRenderer& background = Picture("Background", "art/panels/statistics_background.svg",
                                         at.At(300, 512), kStatisticsLayer.order, at.root);
    background.gameObject().AddComponent<BoxCollider>().size = ViewSize();
    at.Text("Title", "STATISTICS", 300, 128, 35, FontStyle::Bold, kTitle).outline = true;
    auto& screen = overlay.gameObject().AddComponent<StatisticsScreen>();

    at.Text("FiguresTitle", "YOUR PLAY", 56, kFiguresTitleY, 15, FontStyle::Bold, kTitle,
            TextAnchor::MiddleLeft);
    at.Text("MachineColumn", Uppercase(config.name), kMachineColumnX, kFiguresTitleY, 15,
            FontStyle::Bold, kTitle, TextAnchor::MiddleRight);
    at.Text("TotalColumn", "ALL MACHINES", kTotalColumnX, kFiguresTitleY, 15, FontStyle::Bold,
            kTitle, TextAnchor::MiddleRight);
    for (int i = 0; i < kFigureRows; ++i) {
        const float y = kFirstFigureTop + kFigureHeight * static_cast<float>(i) + kFigureHeight / 2;
        const std::string row = std::to_string(i + 1);
        screen.figures.push_back({&at.Text("Figure" + row, "", 56, y, 16, FontStyle::Bold, kCream,
                                           TextAnchor::MiddleLeft),
                                  &at.Text("FigureMachine" + row, "", kMachineColumnX, y, 16,
                                           FontStyle::Bold, kGoldText, TextAnchor::MiddleRight),
                                  &at.Text("FigureTotal" + row, "", kTotalColumnX, y, 16,
                                           FontStyle::Bold, kGoldText, TextAnchor::MiddleRight)});
    }

    at.Text("SpinsTitle", "LAST SPINS", 300, kSpinsTitleY, 17, FontStyle::Bold, kTitle);
    screen.pageText = &at.Text("Page", "", 470, kSpinsTitleY, 15, FontStyle::Bold, kGoldText);
    for (auto [caption, x] :
         {std::pair{"TIME", kTimeX}, std::pair{"LINES", kLinesX}, std::pair{"BET", kBetX},
          std::pair{"FACE", kFaceX}, std::pair{"WIN", kWinX}}) {
        at.Text(std::string("Column") + caption, caption, x, kColumnsY, 12, FontStyle::Bold,
                Color::FromHex("#e8c26a"));
    }
    for (int i = 0; i < kSpinRows; ++i) {
        const float y = kFirstSpinTop + kSpinHeight * static_cast<float>(i) + kSpinHeight / 2;
        GameObject& row = CreateGameObject("Spin" + std::to_string(i + 1), at.root);
        const Builder in{kStatisticsLayer, &row.transform()};
        StatisticsScreen::SpinRow spin;
        spin.root = &row;
        spin.time = &in.Text("Time", "", kTimeX, y, 14, FontStyle::Regular, kCream);
        spin.lines = &in.Text("Lines", "", kLinesX, y, 15, FontStyle::Bold, kCream);
        spin.bet = &in.Text("Bet", "", kBetX, y, 15, FontStyle::Bold, kCream);
        spin.win = &in.Text("Win", "", kWinX, y, 22, FontStyle::Digital, kGoldText);
        for (int cell = 0; cell < 9; ++cell) {
            const int reel = cell / 3;
            const float cx = kFaceX + kFaceStep * static_cast<float>(reel - 1);
            const float cy = y + kFaceCell * static_cast<float>(cell % 3 - 1);
            SpriteRenderer& picture =
                Picture("Cell", config.iconInfo.empty() ? "" : config.iconInfo[0].sprite,
                        in.At(cx, cy), kStatisticsLayer.order + 2, &row.transform());
            picture.drawSize = Vector2(Pixels(kFaceCell), Pixels(kFaceCell));
            spin.cells.emplace_back(&picture);
        }
        screen.spins.push_back(spin);
    }
    screen.emptyText = &at.Text("NoSpins", "No spins on this machine yet.", 300, 780, 16,
                                FontStyle::Regular, kCream);
    for (const auto& symbol : config.iconInfo)
        screen.symbols.push_back(Sprite::Load(symbol.sprite));
    screen.machine = [] { return MachineOrigin::Scene(); };
    screen.machineReturn = [slots = Ref<VegasSlots>(&machine), config] {
        if (!slots || !slots->userData) return 0.0;
        const int betIndex = config.ClampBetIndex(static_cast<int>(slots->userData->currentBet));
        return slots::ComputeParSheet(config, slots->lineCount, betIndex).baseReturn;
    };
    overlay.onShow = [screen = Ref<StatisticsScreen>(&screen)] {
        if (screen) screen->Refresh();
    };

    const Ref<StatisticsScreen> pages = &screen;
    for (auto [name, art, px, next] :
         {std::tuple{"PreviousSpins", "art/ui/arrow_left.svg", 70.0f, false},
          std::tuple{"NextSpins", "art/ui/arrow_right.svg", 530.0f, true}}) {
        SpriteRenderer& arrow =
            Picture(name, art, at.At(px, kSpinsTitleY, true), kStatisticsLayer.order + 3, at.root);
        arrow.drawSize = Vector2(Pixels(34), Pixels(34));
        arrow.gameObject().AddComponent<BoxCollider>().size = Vector2(Pixels(48), Pixels(40));
        arrow.gameObject().AddComponent<Focusable>();
        arrow.gameObject().AddComponent<PanelButton>().onPress = [pages, next = next] {
            if (!pages) return;
            if (next) {
                pages->NextPage();
            } else {
                pages->PreviousPage();
            }
        };
    }
    at.Button("ResetStatistics", kRed, "RESET", 190, 962, 200, [confirm = overlays.confirmReset] {
        if (confirm) confirm->Show();
    });
    at.Button("CloseStatistics", kGreen, "CLOSE", 410, 962, 200,
              [statistics = overlays.statistics] {
                  if (statistics) statistics->Hide();
              });
}

void BuildConfirmReset(Overlay& overlay, const Overlays& overlays) {
    const Builder at{kConfirmLayer, &overlay.transform()};
    at.Dim();
    at.Frame("art/panels/panel.svg", kShortHeight, "RESET STATISTICS?");
    at.Text("Message", "Your spins, wins and history are\nforgotten. Coins and level stay.", 300,
            470, 24, FontStyle::Regular, kCream);
    at.Button("ConfirmResetYes", kRed, "RESET", 190, 600, 180,
              [confirm = overlays.confirmReset, statistics = overlays.statistics] {
                  if (confirm) confirm->Hide();
                  if (!statistics) return;
                  if (auto* screen = statistics->GetComponent<StatisticsScreen>())
                      screen->ResetStatistics();
              });
    at.Button("ConfirmResetNo", kGreen, "KEEP", 410, 600, 180, [confirm = overlays.confirmReset] {
        if (confirm) confirm->Hide();
    });
}

void BuildAutospin(Overlay& overlay, Autospin& autospin) {
    const Builder at{kAutospinLayer, &overlay.transform()};
    at.Dim();
    at.Frame("art/panels/panel.svg", kShortHeight, "AUTOSPIN");
    at.Text("Message",
            "Spins at your lines and bet. It stops for a bonus,\na big win, an offer, or when "
            "your coins run short.",
            300, 412, 17, FontStyle::Regular, kCream);
    const Ref<Autospin> series = &autospin;
    for (size_t i = 0; i < Autospin::kSeries.size(); ++i) {
        const int spins = Autospin::kSeries[i];
        at.Button("Autospin" + std::to_string(spins), kGreen, std::to_string(spins),
                  120 + 120 * static_cast<float>(i), 500, 100, [series, spins] {
                      if (series) series->Begin(spins);
                  });
    }
    at.Button("CloseAutospin", kRed, "CANCEL", 300, 600, 200, [chooser = Ref<Overlay>(&overlay)] {
        if (chooser) chooser->Hide();
    });
}

// A row's key and pad button; an empty one has none.
struct KeyHelp {
    const char* keys;
    const char* pad;
    const char* what;
};
constexpr KeyHelp kKeys[] = {
    {"SPACE", "A", "Spin"},
    {"\u2190 \u2192", "", "Fewer or more lines"},
    {"\u2191 \u2193", "LB RB", "Raise or lower the bet"},
    {"M", "X", "Max bet and spin"},
    {"A", "Y", "Autospin on or off"},
    {"P", "BACK", "Pay table"},
    {"S", "", "Statistics"},
    {"F11", "", "Full screen on or off"},
    {"ESC", "B", "Back, close a screen"},
    {"F1  ?", "", "This help"},
    {"", "START", "Settings"},
    {"", "D-PAD", "Choose a button; A presses it"},
};

void BuildHelp(Overlay& overlay) {
    const Builder at{kHelpLayer, &overlay.transform()};
    at.Dim();
    at.Frame("art/panels/panel_tall.svg", kTallHeight, "HOW TO PLAY");
    at.Text("Intro",
            "Set your lines and bet, then spin. Matching symbols\non a lit line pay; three "
            "BONUS symbols start a bonus.",
            300, 248, 17, FontStyle::Regular, kCream);
    constexpr float kKeyX = 128;
    constexpr float kPadX = 220;
    constexpr float kHeadingY = 290;
    constexpr float kFirstKeyY = 322;
    constexpr float kKeyStep = 38;
    at.Text("KeysHeading", "KEY", kKeyX, kHeadingY, 14, FontStyle::Bold, kGoldText);
    at.Text("PadHeading", "GAMEPAD", kPadX, kHeadingY, 14, FontStyle::Bold, kGoldText);
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        const float y = kFirstKeyY + kKeyStep * static_cast<float>(i);
        for (const auto& [name, label, px, width] :
             {std::tuple{"Key", kKeys[i].keys, kKeyX, 88.0f},
              std::tuple{"Pad", kKeys[i].pad, kPadX, 80.0f}}) {
            if (*label == '\0') continue;
            SpriteRenderer& cap = Picture(name, "art/panels/key_cap.svg", at.At(px, y),
                                          kHelpLayer.order + 2, at.root);
            cap.drawSize = Vector2(Pixels(width), Pixels(32));
            at.Text(std::string(name) + "Name", label, px, y - 2, 15, FontStyle::Bold, kGoldText);
        }
        at.Text("KeyUse", kKeys[i].what, 272, y - 2, 18, FontStyle::Bold, kCream,
                TextAnchor::MiddleLeft);
    }
    at.Button("CloseHelp", kRed, "CLOSE", 300, 830, 200, [help = Ref<Overlay>(&overlay)] {
        if (help) help->Hide();
    });
}
}  // namespace

Overlays BuildOverlays(VegasSlots& machine, Autospin& autospin,
                       const slots::MachineConfig& config) {
    // The roots first: each screen's buttons open the others.
    Overlays overlays;
    overlays.autospin = &Root("AutospinChooser", kAutospinLayer);
    overlays.settings = &Root("SettingsPanel", kSettingsLayer);
    overlays.statistics = &Root("StatisticsScreen", kStatisticsLayer);
    overlays.confirmReset = &Root("ConfirmReset", kConfirmLayer);
    overlays.help = &Root("HelpOverlay", kHelpLayer);
    BuildSettings(*overlays.settings, overlays);
    BuildStatistics(*overlays.statistics, machine, config, overlays);
    BuildConfirmReset(*overlays.confirmReset, overlays);
    BuildHelp(*overlays.help);
    BuildAutospin(*overlays.autospin, autospin);
    for (const Ref<Overlay>& overlay : overlays.all()) overlay->gameObject().SetActive(false);
    return overlays;
}

}  // namespace MachineScene
