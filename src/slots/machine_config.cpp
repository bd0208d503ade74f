#include "slots/machine_config.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/printable_text.h"
#include "platform/text_file.h"
#include "slots/payline_rules.h"

namespace slots {
namespace {

using nlohmann::json;

struct Bounds {
    double min;
    double max;
};

// Realistic limits of what a designer sets. The world is 64 pixels a unit and the view 9.4 by
// 16 units; a symbol's art is 2 units at iconSize 1. Past these a machine would not fit the view,
// would take minutes to build its strips, or would spin a reel for ever towards a stop that float
// arithmetic cannot reach.
constexpr Bounds kPosition = {-20, 20};    // units: a line box within a view or so
constexpr Bounds kLineWidth = {0.001, 1};  // units
constexpr Bounds kIconSize = {0.001, 2};   // twice the shipped size: three rows fill the view
constexpr Bounds kFrameSeconds = {0.001, 10};
constexpr Bounds kPrize = {0, 1000};   // line bets a pick item holds
constexpr int kMinIconsPerReel = 5;    // a face and two more
constexpr int kMaxIconsPerReel = 100;  // cells of the first reel's strip
constexpr int kMaxIconsPerReelDifference = 20;
constexpr int kMaxReboundAmount = 4;  // units: two symbols
constexpr int kMaxReboundSpeed = 60;  // the ease is a fraction speed × frame time
constexpr size_t kMaxFrames = 32;
constexpr size_t kMaxPrizes = 100;
constexpr int kMaxLineBet = 10000;  // coins a line

// The library's own message is long; an error quotes this much of it.
constexpr size_t kJsonErrorChars = 200;

// Carries the first problem found; every reader below stops once it is set.
class Reader {
  public:
    std::string error;

    bool Fail(const std::string& path, const std::string& message) {
        if (error.empty()) error = path + ": " + message;
        return false;
    }

    const json* Field(const json& object, const std::string& path, const char* key) {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(Join(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    bool OnlyKnownKeys(const json& object, const std::string& path,
                       std::initializer_list<const char*> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const bool ok = std::any_of(known.begin(), known.end(),
                                        [&](const char* k) { return it.key() == k; });
            // The key is the file's text: shown as a short printable excerpt.
            if (!ok) return Fail(Join(path, PrintableText::Excerpt(it.key())), "unknown field");
        }
        return true;
    }

    bool Object(const json& value, const std::string& path) {
        return value.is_object() || Fail(path, "expected an object");
    }

    bool String(const json& object, const std::string& path, const char* key, std::string& out) {
        const json* v = Field(object, path, key);
        if (!v) return false;
        if (!v->is_string()) return Fail(Join(path, key), "expected a string");
        out = v->get<std::string>();
        return true;
    }

    // The bounds are compared with the number as the file states it, before it is narrowed to a
    // float: "0.001" meets a minimum of 0.001, though its float lies below the double 0.001.
    bool Number(const json& value, const std::string& path, Bounds bounds, float& out) {
        if (!value.is_number()) return Fail(path, "expected a number");
        const double d = value.get<double>();
        if (!(d >= bounds.min && d <= bounds.max)) {
            return Fail(path,
                        "must be between " + Format(bounds.min) + " and " + Format(bounds.max));
        }
        out = static_cast<float>(d);
        return true;
    }

    bool Number(const json& object, const std::string& path, const char* key, Bounds bounds,
                float& out) {
        const json* v = Field(object, path, key);
        return v && Number(*v, Join(path, key), bounds, out);
    }

    bool Int(const json& object, const std::string& path, const char* key, int min, int max,
             int& out) {
        const json* v = Field(object, path, key);
        if (!v) return false;
        const std::string at = Join(path, key);
        if (!v->is_number_integer()) return Fail(at, "expected an integer");
        const auto n = v->get<long long>();
        if (n < min || n > max) {
            return Fail(at,
                        "must be between " + std::to_string(min) + " and " + std::to_string(max));
        }
        out = static_cast<int>(n);
        return true;
    }

    template <class Enum>
    bool Choice(const json& value, const std::string& path,
                std::initializer_list<const char*> names, Enum& out) {
        if (value.is_string()) {
            int i = 0;
            for (const char* name : names) {
                if (value.get<std::string>() == name) {
                    out = static_cast<Enum>(i);
                    return true;
                }
                ++i;
            }
        }
        std::string list;
        for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
        return Fail(path, "expected one of " + list);
    }

    template <class Enum>
    bool Choice(const json& object, const std::string& path, const char* key,
                std::initializer_list<const char*> names, Enum& out) {
        const json* v = Field(object, path, key);
        return v && Choice(*v, Join(path, key), names, out);
    }

    bool Array(const json& value, const std::string& path, size_t minSize, size_t maxSize) {
        if (!value.is_array()) return Fail(path, "expected an array");
        if (value.size() < minSize || value.size() > maxSize) {
            return Fail(path, "expected " + std::to_string(minSize) + " to " +
                                  std::to_string(maxSize) + " entries");
        }
        return true;
    }

    bool Vector(const json& object, const std::string& path, const char* key, Vector3& out) {
        const json* v = Field(object, path, key);
        if (!v) return false;
        const std::string at = Join(path, key);
        if (!v->is_array() || v->size() != 3) return Fail(at, "expected [x, y, z]");
        float xyz[3];
        for (int i = 0; i < 3; ++i) {
            if (!Number((*v)[i], Index(at, i), kPosition, xyz[i])) return false;
        }
        out = Vector3(xyz[0], xyz[1], xyz[2]);
        return true;
    }

    bool HexColor(const json& object, const std::string& path, const char* key, Color& out) {
        std::string text;
        if (!String(object, path, key, text)) return false;
        const bool hexDigits =
            text.size() > 1 &&
            std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c) != 0; });
        if (text[0] != '#' ||
            (text.size() != Color::kHexRgbLength && text.size() != Color::kHexRgbaLength) ||
            !hexDigits) {
            return Fail(Join(path, key), "expected \"#rrggbb\" or \"#rrggbbaa\"");
        }
        out = Color::FromHex(text.c_str());
        return true;
    }

    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

  private:
    static std::string Format(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

const std::initializer_list<const char*> kIconTypes = {"Normal", "Bonus", "Scatter", "Wild"};
const std::initializer_list<const char*> kFrequencies = {kFrequencyNames[0], kFrequencyNames[1],
                                                         kFrequencyNames[2], kFrequencyNames[3]};
const std::initializer_list<const char*> kSlots = {"Top", "Middle", "Bottom"};
const std::initializer_list<const char*> kPayoutOrders = {"fromLeft", "fromRight"};

bool ReadSymbol(Reader& r, const json& value, const std::string& path, SymbolConfig& out) {
    if (!r.Object(value, path) ||
        !r.OnlyKnownKeys(value, path,
                         {"name", "sprite", "spriteAnimation", "animatedFramesPerSecond",
                          "iconType", "frequency"}) ||
        !r.String(value, path, "name", out.name) || !r.String(value, path, "sprite", out.sprite) ||
        !r.Choice(value, path, "iconType", kIconTypes, out.iconType) ||
        !r.Choice(value, path, "frequency", kFrequencies, out.frequency)) {
        return false;
    }
    auto frames = value.find("spriteAnimation");
    if (frames == value.end()) return true;
    const std::string at = Reader::Join(path, "spriteAnimation");
    if (!r.Array(*frames, at, 0, kMaxFrames)) return false;
    for (size_t i = 0; i < frames->size(); ++i) {
        if (!(*frames)[i].is_string()) return r.Fail(Reader::Index(at, i), "expected a string");
        out.spriteAnimation.push_back((*frames)[i].get<std::string>());
    }
    // A frame time is only needed when there are frames to show.
    if (out.spriteAnimation.empty()) return true;
    return r.Number(value, path, "animatedFramesPerSecond", kFrameSeconds,
                    out.animatedFramesPerSecond);
}

bool ReadPayline(Reader& r, const json& value, const std::string& path, PaylineConfig& out) {
    if (!r.Object(value, path) ||
        !r.OnlyKnownKeys(value, path, {"rows", "color", "lineBoxPosition"})) {
        return false;
    }
    const json* rows = r.Field(value, path, "rows");
    if (!rows) return false;
    const std::string at = Reader::Join(path, "rows");
    if (!rows->is_array() || rows->size() != 3) {
        return r.Fail(at, "expected three rows (first, second and third reel)");
    }
    for (size_t k = 0; k < 3; ++k) {
        if (!r.Choice((*rows)[k], Reader::Index(at, k), kSlots, out.rows[k])) return false;
    }
    return r.HexColor(value, path, "color", out.thisColor) &&
           r.Vector(value, path, "lineBoxPosition", out.lineBoxPosition);
}

// Roles the rules rely on: IDs 0 to 8 are pay symbols and the stand-in, the bonus symbol comes
// after them and can be drawn.
bool CheckRoles(Reader& r, const MachineConfig& m) {
    const int bonus = m.BonusIconID();
    if (bonus < 0) return r.Fail("symbols", "no symbol has iconType Bonus");
    const std::string at = Reader::Index("symbols", bonus) + ".iconType";
    if (bonus <= kFiftyWildStandInID) {
        return r.Fail(at, "IDs 0 to 8 have fixed pay roles; the bonus symbol must come after them");
    }
    if (bonus == static_cast<int>(m.iconInfo.size()) - 1) {
        return r.Fail(at, "the bonus symbol is the last entry, which is never drawn");
    }
    return true;
}

// Optional: without it the machine bets 1, 2 or 3 coins a line. Each step bets more than the one
// before, so that BET + and MAX BET raise the bet.
bool ReadLineBets(Reader& r, const json& root, MachineConfig& m) {
    auto bets = root.find("lineBets");
    if (bets == root.end()) return true;
    if (!r.Array(*bets, "lineBets", 1, kMaxLineBets)) return false;
    m.lineBets.clear();
    for (size_t i = 0; i < bets->size(); ++i) {
        const std::string at = Reader::Index("lineBets", i);
        const json& bet = (*bets)[i];
        if (!bet.is_number_integer()) return r.Fail(at, "expected an integer");
        const auto coins = bet.get<long long>();
        if (coins < 1 || coins > kMaxLineBet) {
            return r.Fail(at, "must be between 1 and " + std::to_string(kMaxLineBet));
        }
        if (!m.lineBets.empty() && static_cast<float>(coins) <= m.lineBets.back()) {
            return r.Fail(at, "must be more than the bet before it");
        }
        m.lineBets.push_back(static_cast<float>(coins));
    }
    return true;
}

// Optional: the line bets each pay rule pays, by the rule's key; a rule left out pays its standard.
bool ReadPays(Reader& r, const json& root, MachineConfig& m) {
    auto given = root.find("pays");
    if (given == root.end()) return true;
    if (!r.Object(*given, "pays")) return false;
    RulePays pays = kStandardPays;
    for (auto it = given->begin(); it != given->end(); ++it) {
        size_t rule = 1;
        while (rule < kPayRules && PayRuleKey(static_cast<PayRule>(rule)) != it.key()) ++rule;
        if (rule == kPayRules) {
            return r.Fail("pays." + PrintableText::Excerpt(it.key()), "unknown pay rule");
        }
        if (!r.Int(*given, "pays", PayRuleKey(static_cast<PayRule>(rule)).data(), 1, kMaxRulePay,
                   pays[rule])) {
            return false;
        }
    }
    m.pays = PayTable(pays);
    return true;
}

bool ReadMachine(Reader& r, const json& root, MachineConfig& m) {
    if (!r.Object(root, "machine") ||
        !r.OnlyKnownKeys(root, "",
                         {"name", "theme", "symbols", "paylines", "lineWidth", "iconsPerReel",
                          "iconsPerReelDifference", "iconSize", "reboundAmount", "reboundSpeed",
                          "maxBet", "lineBets", "pays", "winningAmounts", "payoutOrder"})) {
        return false;
    }

    const json* symbols = r.Field(root, "", "symbols");
    if (!symbols || !r.Array(*symbols, "symbols", kFiftyWildStandInID + 1, kMaxSymbols)) {
        return false;
    }
    m.iconInfo.resize(symbols->size());
    for (size_t i = 0; i < symbols->size(); ++i) {
        if (!ReadSymbol(r, (*symbols)[i], Reader::Index("symbols", i), m.iconInfo[i])) {
            return false;
        }
    }
    if (!CheckRoles(r, m)) return false;

    const json* paylines = r.Field(root, "", "paylines");
    if (!paylines || !r.Array(*paylines, "paylines", 1, kMaxPaylines)) return false;
    m.lineInfo.resize(paylines->size());
    for (size_t i = 0; i < paylines->size(); ++i) {
        if (!ReadPayline(r, (*paylines)[i], Reader::Index("paylines", i), m.lineInfo[i])) {
            return false;
        }
    }

    const json* amounts = r.Field(root, "", "winningAmounts");
    if (!amounts || !r.Array(*amounts, "winningAmounts", 1, kMaxPrizes)) return false;
    m.winningAmounts.resize(amounts->size());
    for (size_t i = 0; i < amounts->size(); ++i) {
        if (!r.Number((*amounts)[i], Reader::Index("winningAmounts", i), kPrize,
                      m.winningAmounts[i])) {
            return false;
        }
    }

    return r.Number(root, "", "lineWidth", kLineWidth, m.lineWidth) &&
           r.Int(root, "", "iconsPerReel", kMinIconsPerReel, kMaxIconsPerReel, m.iconsPerReel) &&
           r.Int(root, "", "iconsPerReelDifference", 1, kMaxIconsPerReelDifference,
                 m.iconsPerReelDifference) &&
           r.Number(root, "", "iconSize", kIconSize, m.iconSize) &&
           r.Int(root, "", "reboundAmount", 0, kMaxReboundAmount, m.reboundAmount) &&
           r.Int(root, "", "reboundSpeed", 1, kMaxReboundSpeed, m.reboundSpeed) &&
           ReadLineBets(r, root, m) && ReadPays(r, root, m) &&
           r.Int(root, "", "maxBet", 1, static_cast<int>(m.lineBets.size()), m.maxBet) &&
           r.Choice(root, "", "payoutOrder", kPayoutOrders, m.payoutOrder) &&
           r.String(root, "", "name", m.name) && r.String(root, "", "theme", m.theme);
}

}  // namespace

int MachineConfig::BonusIconID() const {
    for (size_t i = 0; i < iconInfo.size(); ++i) {
        if (iconInfo[i].iconType == IconType::Bonus) return static_cast<int>(i);
    }
    return -1;
}

std::vector<Frequency> MachineConfig::Frequencies() const {
    std::vector<Frequency> out;
    out.reserve(iconInfo.size());
    for (const SymbolConfig& s : iconInfo) out.push_back(s.frequency);
    return out;
}

std::vector<LineCells> MachineConfig::LineNumbersOf(int lines) const {
    std::vector<LineCells> out;
    const int n = std::min(lines, static_cast<int>(lineInfo.size()));
    for (int i = 0; i < n; ++i) {
        const auto& rows = lineInfo[i].rows;
        out.push_back(LineNumbers(rows[0], rows[1], rows[2]));
    }
    return out;
}

int MachineConfig::ClampBetIndex(int betIndex) const {
    return std::clamp(betIndex, 0, std::max(0, maxBet - 1));
}

float MachineConfig::LineBet(int betIndex) const {
    return lineBets[static_cast<size_t>(ClampBetIndex(betIndex))];
}

std::string MachineConfig::ThemeArt(std::string_view file) const {
    return theme + "/" + std::string(file);
}

MachineConfigResult ParseMachineConfig(std::string_view jsonText) {
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::exception& e) {
        // Every error of the library, not only syntax: a number too large for a double (1e400)
        // is an out-of-range error. Its text tells the designer where the file went wrong.
        return {std::nullopt,
                "not valid JSON: " + PrintableText::Excerpt(e.what(), kJsonErrorChars)};
    }
    Reader reader;
    MachineConfig machine;
    if (!ReadMachine(reader, root, machine)) return {std::nullopt, reader.error};
    return {std::move(machine), ""};
}

MachineConfigResult LoadMachineConfig(const std::string& path) {
    const TextFile file = ReadTextFile(path, kMaxDesignerFileBytes);
    if (!file.text) return {std::nullopt, file.error()};
    MachineConfigResult result = ParseMachineConfig(*file.text);
    if (!result.config) result.error = path + ": " + result.error;
    return result;
}

}  // namespace slots
