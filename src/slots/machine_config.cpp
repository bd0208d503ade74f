#include "slots/machine_config.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "slots/payline_rules.h"

namespace slots {
namespace {

using nlohmann::json;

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
            if (!ok) return Fail(Join(path, it.key()), "unknown field");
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

    bool Number(const json& value, const std::string& path, float min, float& out) {
        if (!value.is_number()) return Fail(path, "expected a number");
        const double d = value.get<double>();
        if (d < min) return Fail(path, "must be at least " + Format(min));
        out = static_cast<float>(d);
        return true;
    }

    bool Number(const json& object, const std::string& path, const char* key, float min,
                float& out) {
        const json* v = Field(object, path, key);
        return v && Number(*v, Join(path, key), min, out);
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

    bool Array(const json& value, const std::string& path, size_t minSize) {
        if (!value.is_array()) return Fail(path, "expected an array");
        if (value.size() < minSize) {
            return Fail(path, "expected at least " + std::to_string(minSize) + " entries");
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
            if (!Number((*v)[i], Index(at, i), -1e6f, xyz[i])) return false;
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
        if (text[0] != '#' || (text.size() != 7 && text.size() != 9) || !hexDigits) {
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
    static std::string Format(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

const std::initializer_list<const char*> kIconTypes = {"Normal", "Bonus", "Scatter", "Wild"};
const std::initializer_list<const char*> kFrequencies = {"MostCommon", "Common", "LessCommon",
                                                         "Rare"};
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
    if (!r.Array(*frames, at, 0)) return false;
    for (size_t i = 0; i < frames->size(); ++i) {
        if (!(*frames)[i].is_string()) return r.Fail(Reader::Index(at, i), "expected a string");
        out.spriteAnimation.push_back((*frames)[i].get<std::string>());
    }
    // A frame time is only needed when there are frames to show.
    if (out.spriteAnimation.empty()) return true;
    return r.Number(value, path, "animatedFramesPerSecond", 0.001f, out.animatedFramesPerSecond);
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

bool ReadMachine(Reader& r, const json& root, MachineConfig& m) {
    if (!r.Object(root, "machine") ||
        !r.OnlyKnownKeys(root, "",
                         {"symbols", "paylines", "lineWidth", "iconsPerReel",
                          "iconsPerReelDifference", "iconSize", "reboundAmount", "reboundSpeed",
                          "maxBet", "winningAmounts", "payoutOrder"})) {
        return false;
    }

    const json* symbols = r.Field(root, "", "symbols");
    if (!symbols || !r.Array(*symbols, "symbols", kFiftyWildStandInID + 1)) return false;
    m.iconInfo.resize(symbols->size());
    for (size_t i = 0; i < symbols->size(); ++i) {
        if (!ReadSymbol(r, (*symbols)[i], Reader::Index("symbols", i), m.iconInfo[i])) {
            return false;
        }
    }
    if (!CheckRoles(r, m)) return false;

    const json* paylines = r.Field(root, "", "paylines");
    if (!paylines || !r.Array(*paylines, "paylines", 1)) return false;
    m.lineInfo.resize(paylines->size());
    for (size_t i = 0; i < paylines->size(); ++i) {
        if (!ReadPayline(r, (*paylines)[i], Reader::Index("paylines", i), m.lineInfo[i])) {
            return false;
        }
    }

    const json* amounts = r.Field(root, "", "winningAmounts");
    if (!amounts || !r.Array(*amounts, "winningAmounts", 1)) return false;
    m.winningAmounts.resize(amounts->size());
    for (size_t i = 0; i < amounts->size(); ++i) {
        if (!r.Number((*amounts)[i], Reader::Index("winningAmounts", i), 0, m.winningAmounts[i])) {
            return false;
        }
    }

    constexpr int kMaxInt = 1 << 20;
    return r.Number(root, "", "lineWidth", 0.001f, m.lineWidth) &&
           r.Int(root, "", "iconsPerReel", 5, kMaxInt, m.iconsPerReel) &&
           r.Int(root, "", "iconsPerReelDifference", 1, kMaxInt, m.iconsPerReelDifference) &&
           r.Number(root, "", "iconSize", 0.001f, m.iconSize) &&
           r.Int(root, "", "reboundAmount", 0, kMaxInt, m.reboundAmount) &&
           r.Int(root, "", "reboundSpeed", 1, kMaxInt, m.reboundSpeed) &&
           r.Int(root, "", "maxBet", 1, static_cast<int>(kBetAmounts.size()), m.maxBet) &&
           r.Choice(root, "", "payoutOrder", kPayoutOrders, m.payoutOrder);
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

MachineConfigResult ParseMachineConfig(std::string_view jsonText) {
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        return {std::nullopt, std::string("not valid JSON: ") + e.what()};
    }
    Reader reader;
    MachineConfig machine;
    if (!ReadMachine(reader, root, machine)) return {std::nullopt, reader.error};
    return {std::move(machine), ""};
}

MachineConfigResult LoadMachineConfig(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    MachineConfigResult result = ParseMachineConfig(text.str());
    if (!result.config) result.error = path + ": " + result.error;
    return result;
}

}  // namespace slots
