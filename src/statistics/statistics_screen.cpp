/*
 * Fills the statistics screen's labels and pages through one machine's recent spins. Refresh
 * copies the totals and the history out of the store, writes the figures and returns to the first
 * page. NextPage and PreviousPage then work on the copy in history_ without reading the store
 * again. All three end in ShowPage, which reuses the same fixed rows for whichever page is
 * current.
 */
#include "statistics/statistics_screen.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/number_text.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "statistics/statistics_figures.h"

namespace {
constexpr float kBlankStopAlpha = 0.3f;
}  // namespace

void StatisticsScreen::Refresh() {
    StatisticsStore* store = Statistics::store();
    const std::string here = machine ? machine() : std::string();
    // Without a store the figures come from empty totals, so text from an earlier showing is still
    // replaced.
    const StatisticsTotals own = store != nullptr ? store->totals(here) : StatisticsTotals{};
    const StatisticsTotals all = store != nullptr ? store->totals() : StatisticsTotals{};
    history_ = store != nullptr ? store->history(here) : std::vector<SpinRecord>{};
    const auto lines = StatisticsFigures::Lines(own, all, machineReturn ? machineReturn() : 0);
    for (size_t i = 0; i < figures.size() && i < lines.size(); ++i) {
        if (figures[i].label) figures[i].label->text = lines[i].label;
        if (figures[i].machine) figures[i].machine->text = lines[i].machine;
        if (figures[i].total) figures[i].total->text = lines[i].total;
    }
    page = 0;
    ShowPage();
}

int StatisticsScreen::pages() const {
    if (spins.empty()) return 1;
    const int perPage = static_cast<int>(spins.size());
    // Rounds up: 25 spins on 10 rows give (25 + 9) / 10 = 3 pages. An empty history gives 0,
    // raised to 1.
    return std::max(1, (static_cast<int>(history_.size()) + perPage - 1) / perPage);
}

void StatisticsScreen::NextPage() {
    if (page + 1 >= pages()) return;
    ++page;
    ShowPage();
}

void StatisticsScreen::PreviousPage() {
    if (page == 0) return;
    --page;
    ShowPage();
}

void StatisticsScreen::ResetStatistics() {
    if (StatisticsStore* store = Statistics::store()) store->Reset();
    Refresh();
}

void StatisticsScreen::ShowPage() {
    const size_t first = static_cast<size_t>(page) * spins.size();
    for (size_t i = 0; i < spins.size(); ++i) {
        SpinRow& row = spins[i];
        const bool used = first + i < history_.size();
        if (row.root) row.root->SetActive(used);
        if (!used) continue;
        const SpinRecord& spin = history_[first + i];
        // "2026-12-24 10:04:31" reads "12-24 10:04".
        constexpr size_t kMonth = 5;
        // Month to minute is 11 characters, so a stamp shorter than 16 is shown whole instead of
        // being cut.
        constexpr size_t kMonthToMinute = 11;
        if (row.time) {
            row.time->text = spin.time.size() >= kMonth + kMonthToMinute
                                 ? spin.time.substr(kMonth, kMonthToMinute)
                                 : spin.time;
        }
        if (row.lines) row.lines->text = std::to_string(spin.lines);
        if (row.bet) row.bet->text = NumberText(spin.bet);
        if (row.win) row.win->text = spin.win > 0 ? NumberText(spin.win) : "-";
        ShowFace(row, spin);
    }
    if (pageText) {
        pageText->text =
            history_.empty() ? "" : std::to_string(page + 1) + " / " + std::to_string(pages());
    }
    if (emptyText) emptyText->gameObject().SetActive(history_.empty());
}

void StatisticsScreen::ShowFace(const SpinRow& row, const SpinRecord& spin) const {
    // Symbols per reel: 15 symbols on 5 reels give 3, so cell 7 lies on reel 7 / 3 = 2, counting
    // from 0. With no blank stops this is 0, and the rows > 0 test below prevents a division by
    // it.
    const size_t rows = spin.blankStops.empty() ? 0 : spin.face.size() / spin.blankStops.size();
    for (size_t cell = 0; cell < row.cells.size(); ++cell) {
        if (!row.cells[cell]) continue;
        const int id = cell < spin.face.size() ? spin.face[cell] : -1;
        // An ID out of range clears the picture, which may be left from another page.
        row.cells[cell]->sprite =
            id >= 0 && id < static_cast<int>(symbols.size()) ? symbols[id] : nullptr;
        const bool blank =
            rows > 0 && cell / rows < spin.blankStops.size() && spin.blankStops[cell / rows];
        // Set in both cases, since the cell may still be faint from the page before.
        row.cells[cell]->color.a = blank ? kBlankStopAlpha : 1;
    }
}
