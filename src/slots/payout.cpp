#include "slots/vegas_slots.h"

#include <algorithm>
#include <array>

#include "platform/game_object.h"
#include "platform/time.h"
#include "profile/user_data.h"
#include "slots/pay_rules.h"
#include "slots/strip_rules.h"

// A face cell of line a on reel j as the rules read it: the symbol ID plus the
// reel's blank stop, so a cell on a blank-stopped reel (x.5) matches no symbol.
float VegasSlots::CellValue(int line, int reel) const {
    const int cell = linesInfo.lineInfo[line].lineNumbers[reel];
    return static_cast<float>(faceIcons[cell]) + blankReel[reel];
}

namespace {
bool IsWild(float v) {
    return v == static_cast<float>(slots::kTripleWildID) ||
           v == static_cast<float>(slots::kFiftyWildID);
}

bool IsOneOf(float v, std::initializer_list<int> ids) {
    return std::any_of(ids.begin(), ids.end(), [v](int id) { return v == static_cast<float>(id); });
}
}  // namespace

template <class Matches>
int VegasSlots::CountCells(int a, Matches matches) {
    int count = 0;
    for (int j = 0; j < slots::kNumReels; ++j) {
        curSymbol = CellValue(a, j);
        if (matches(curSymbol)) ++count;
    }
    return count;
}

int VegasSlots::numOfSymbols(int a, int symbol) {
    const float wanted = static_cast<float>(symbol - 1);
    return CountCells(a, [wanted](float v) { return v == wanted || IsWild(v); });
}

int VegasSlots::strictNumOfSymbols(int a, int symbol) {
    const float wanted = static_cast<float>(symbol - 1);
    return CountCells(a, [wanted](float v) { return v == wanted; });
}

int VegasSlots::anyCherry(int a) {
    return CountCells(a, [](float v) { return v == slots::kCherryID || IsWild(v); });
}

int VegasSlots::anyBar(int a) {
    return CountCells(a, [](float v) {
        return IsOneOf(v, {slots::kSingleBarID, slots::kDoubleBarID, slots::kTripleBarID}) ||
               IsWild(v);
    });
}

int VegasSlots::any7(int a) {
    return CountCells(a, [](float v) {
        return IsOneOf(v, {slots::kRedSevenID, slots::kBlueSevenID}) || IsWild(v);
    });
}

int VegasSlots::anyBlank(int a, int bonSymb) {
    int blanks = 0;
    for (int j = 0; j < slots::kNumReels; ++j) {
        curSymbol = CellValue(a, j);
        if (blankReel[j] != 0) ++blanks;
    }
    return blanks + bonSymb;
}

int VegasSlots::position(int a) {
    int highest = 0;
    for (int j = 0; j < slots::kNumReels; ++j) {
        curSymbol = CellValue(a, j);
        if (curSymbol == slots::kBlueSevenID) highest = j;
    }
    return highest;
}

void VegasSlots::testPayout(int a) {
    const std::array<int, 3> cells = {4, 5, 5};
    for (int j = 0; j < slots::kNumReels; ++j) {
        faceIcons[linesInfo.lineInfo[a].lineNumbers[j]] = cells[j];
        blankReel[j] = 0;
    }
}

void VegasSlots::CalculatePayout() {
    tempBonusState = 0;
    for (LineInfo& line : linesInfo.lineInfo) {
        if (line.lineParent) line.lineParent->SetActive(false);
        line.winningValue = 0;
        line.winner = false;
    }
    // The active lines are the first lineCount; a line without its drawing has no
    // cells.
    std::vector<slots::LineCells> active;
    for (int i = 0; i < lineCount && i < static_cast<int>(linesInfo.lineInfo.size()); ++i) {
        const auto& numbers = linesInfo.lineInfo[i].lineNumbers;
        if (numbers.size() < slots::kNumReels) break;
        active.push_back({numbers[0], numbers[1], numbers[2]});
    }
    std::vector<slots::LineResult> results(active.size());
    const slots::PayoutInput input{
        faceIcons,  blankReel, active, LineBet(), userData && userData->doubleWinPayout,
        bonusIconID};
    const slots::PayoutOutcome outcome = slots::CalculatePayout(pays, input, results);
    tempBonusState = outcome.tempBonusState;
    longSpin = outcome.longSpin;
    for (size_t i = 0; i < results.size(); ++i) {
        LineInfo& line = linesInfo.lineInfo[i];
        line.winningValue = results[i].winningValue;
        line.winner = results[i].winner;
        if (results[i].winner) {
            line.winningIconIDs.assign(results[i].winningIconIDs.begin(),
                                       results[i].winningIconIDs.end());
        }
    }
}

// Shows a credit the ledger has made.
void VegasSlots::AddCoins(double amount, bool increment) {
    if (userData) userData->ShowCredit(amount, increment, BetIndex());
    totalPayout += amount;
}

void VegasSlots::AddExperience(float amount) {
    if (userData) userData->AddExperience(amount);
}

void VegasSlots::EngageScatters() {
    if (scatterObject && !scatterObject->activeSelf()) scatterObject->SetActive(true);
    if (spinning) {
        scatterTimer = 3;
        return;
    }
    if (userData->inBonusGame) return;
    scatterTimer -= Time::deltaTime();
    if (scatterTimer >= 0) return;
    StartRoutine(Spin(0), "Spin");
    scatterTimer = 3;
    userData->scattersLeft -= 1;
    if (userData->scattersLeft == 0 && scatterObject) scatterObject->SetActive(false);
}
