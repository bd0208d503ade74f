// Seeded sessions of the game, played by its main loop in this process: what quick spin,
// autospin, the statistics and the player's settings leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/in_process_game.h"
#include "profile/scene_names.h"
#include "statistics/statistics_store.h"

namespace {
namespace fs = std::filesystem;

// The frame and the text of each end-of-spin line.
struct SpinEnd {
    long frame;
    std::string text;
};
std::vector<SpinEnd> SpinEnds(const std::string& log) {
    std::vector<SpinEnd> ends;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t text = line.find("] Spin ended");
        if (text == std::string::npos) continue;
        ends.push_back({std::stol(line.substr(1)), line.substr(text + 2)});
    }
    return ends;
}

class SessionTest : public InProcessGameTest {
  protected:
    // A headless session of the machine under a series of 25 spins of autospin (A offers it,
    // then its button); its log's text.
    std::string Play(const std::string& name, int seconds) {
        EXPECT_EQ(InProcessGameTest::Play(name, "Brasswick", seconds,
                                          "0.3 key a\n0.5 tap-object Autospin25\n", 2),
                  0);
        return ReadAll(LogOf(name));
    }
    void WriteSettings(const std::string& name, const std::string& json) {
        fs::create_directories(dir / name);
        std::ofstream(dir / name / "player-settings.json") << json;
    }
};

TEST_F(SessionTest, QuickSpinPlaysTheSameSeededSessionToTheSameBalanceInLessTime) {
    const auto normal = SpinEnds(Play("normal", 70));
    WriteSettings("quick", R"({"quickSpin": true})");
    const auto quick = SpinEnds(Play("quick", 70));
    ASSERT_GE(normal.size(), 10u);
    ASSERT_EQ(quick.size(), normal.size());
    for (size_t i = 0; i < normal.size(); ++i) EXPECT_EQ(quick[i].text, normal[i].text) << i;
    EXPECT_EQ(Stored("quick", "Coins"), Stored("normal", "Coins"));
    EXPECT_LT(quick.back().frame, normal.back().frame * 2 / 3);
}
TEST_F(SessionTest, TheStatisticsOfASessionAreTheSumsOfItsEndOfSpinLines) {
    const auto ends = SpinEnds(Play("counted", 70));
    ASSERT_GE(ends.size(), 10u);
    StatisticsTotals sums;
    std::vector<float> wins;
    for (const SpinEnd& end : ends) {
        float bet = 0;
        float win = 0;
        ASSERT_EQ(
            std::sscanf(end.text.c_str(), "Spin ended, total bet %f total win %f", &bet, &win), 2);
        ++sums.spins;
        sums.totalBet += bet;
        sums.totalWon += win;
        sums.hits += win > 0 ? 1 : 0;
        sums.biggestWin = std::max<double>(sums.biggestWin, win);
        wins.push_back(win);
    }
    const auto statistics =
        StatisticsStore::Open(dir / "counted" / kStatisticsFileName, SceneNames::kBrasswick);
    EXPECT_EQ(statistics->totals(), sums);
    const auto history = statistics->history(SceneNames::kBrasswick);
    ASSERT_EQ(history.size(), wins.size());
    for (size_t i = 0; i < wins.size(); ++i) {
        EXPECT_EQ(history[i].win, wins[wins.size() - 1 - i]) << i;
        EXPECT_EQ(history[i].lines, 5);
        EXPECT_EQ(history[i].bet, 5);
    }
}
}  // namespace
