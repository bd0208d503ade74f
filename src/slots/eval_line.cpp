#include "slots/eval_line.h"

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/printable_text.h"
#include "slots/pay_rules.h"
#include "slots/strip_rules.h"

namespace slots {
namespace {

using nlohmann::json;

std::string ReadFace(const MachineConfig& m, const json& in, std::array<int, kFaceCells>& face,
                     std::array<float, kNumReels>& blank, int& lines, int& betIndex,
                     bool& doublePayout) {
    if (!in.is_object()) return "expected an object";
    for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string& k = it.key();
        if (k != "face" && k != "blank" && k != "lines" && k != "betIndex" && k != "double") {
            return PrintableText::Excerpt(k) + ": unknown field";
        }
    }
    const int symbols = static_cast<int>(m.iconInfo.size());
    auto f = in.find("face");
    if (f == in.end() || !f->is_array() || f->size() != kFaceCells) {
        return "face: expected 9 symbol IDs";
    }
    for (int i = 0; i < kFaceCells; ++i) {
        const json& v = (*f)[i];
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() >= symbols) {
            return "face[" + std::to_string(i) + "]: expected a symbol ID from 0 to " +
                   std::to_string(symbols - 1);
        }
        face[i] = v.get<int>();
    }
    auto b = in.find("blank");
    if (b == in.end() || !b->is_array() || b->size() != kNumReels) {
        return "blank: expected 3 numbers, each 0 or 0.5";
    }
    for (int r = 0; r < kNumReels; ++r) {
        const json& v = (*b)[r];
        if (!v.is_number() || (v.get<double>() != 0 && v.get<double>() != 0.5)) {
            return "blank[" + std::to_string(r) + "]: expected 0 or 0.5";
        }
        blank[r] = v.get<float>();
    }
    const auto paylines = static_cast<long long>(m.lineInfo.size());
    lines = static_cast<int>(paylines);
    if (auto l = in.find("lines"); l != in.end()) {
        if (!l->is_number_integer() || l->get<long long>() < 1 || l->get<long long>() > paylines) {
            return "lines: expected an integer from 1 to " + std::to_string(paylines);
        }
        lines = l->get<int>();
    }
    betIndex = 0;
    if (auto i = in.find("betIndex"); i != in.end()) {
        if (!i->is_number_integer() || i->get<long long>() < 0 || i->get<long long>() >= m.maxBet) {
            return "betIndex: expected an integer from 0 to " + std::to_string(m.maxBet - 1);
        }
        betIndex = i->get<int>();
    }
    doublePayout = false;
    if (auto d = in.find("double"); d != in.end()) {
        if (!d->is_boolean()) return "double: expected true or false";
        doublePayout = d->get<bool>();
    }
    return "";
}

json Evaluate(const MachineConfig& m, std::string_view text) {
    // Without exceptions: a number too large for a double (1e400) is bad JSON like any other.
    const json in = json::parse(text, nullptr, false);
    if (in.is_discarded()) return {{"error", "not valid JSON"}};
    std::array<int, kFaceCells> face;
    std::array<float, kNumReels> blank;
    int lines = 0;
    int betIndex = 0;
    bool doublePayout = false;
    if (std::string e = ReadFace(m, in, face, blank, lines, betIndex, doublePayout); !e.empty()) {
        return {{"error", e}};
    }
    const std::vector<LineCells> lineNumbers = m.LineNumbersOf(lines);
    std::vector<LineResult> results(lineNumbers.size());
    const PayoutOutcome outcome = CalculatePayout(
        m.pays, {face, blank, lineNumbers, m.LineBet(betIndex), doublePayout, m.BonusIconID()},
        results);
    json out = {{"lines", json::array()},
                {"tempBonusState", outcome.tempBonusState},
                {"longSpin", outcome.longSpin}};
    for (const LineResult& r : results) {
        out["lines"].push_back({{"winningValue", r.winningValue},
                                {"winner", r.winner},
                                {"winningIconIDs", r.winningIconIDs}});
    }
    return out;
}

}  // namespace

std::string EvaluateLine(const MachineConfig& machine, std::string_view line) {
    return Evaluate(machine, line).dump();
}

}  // namespace slots
