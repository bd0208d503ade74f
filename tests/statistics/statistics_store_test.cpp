#include "statistics/statistics_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "cards/log_capture.h"
#include "profile/scene_names.h"

namespace {
namespace fs = std::filesystem;
using SceneNames::kBrasswick;
using SceneNames::kCopperbell;
using SceneNames::kVelvetCrown;

class StatisticsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        dir_ = fs::path(::testing::TempDir()) / ("statistics_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        store = StatisticsStore::Open(File(), kBrasswick);
    }
    void TearDown() override {
        store.reset();
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / kStatisticsFileName; }
    // As the next run of the game finds it.
    void Reopen() {
        store.reset();
        store = StatisticsStore::Open(File(), kBrasswick);
    }
    static SpinRecord Spin(float bet, float win, int first = 0,
                           std::string_view machine = kBrasswick) {
        SpinRecord spin;
        spin.machine = machine;
        spin.time = "2026-12-24 10:00:00";
        spin.lines = 5;
        spin.bet = bet;
        spin.face = {first, 1, 2, 3, 4, 5, 6, 7, 8};
        spin.blankStops = {false, true, false};
        spin.win = win;
        return spin;
    }
    void Play(float bet, float win, int first = 0, std::string_view machine = kBrasswick) {
        store->BeginSpin(Spin(bet, win, first, machine));
        store->FinishSpin();
    }

    fs::path dir_;
    std::unique_ptr<StatisticsStore> store;
};

TEST_F(StatisticsStoreTest, APaidSpinCountsAndEntersTheHistoryNewestFirst) {
    Play(5, 0);
    store->BeginSpin(Spin(15, 120, 3));
    EXPECT_EQ(store->totals().spins, 1);
    EXPECT_EQ(store->history(kBrasswick).size(), 1u);
    store->FinishSpin();
    Play(10, 40);
    StatisticsTotals expected;
    expected.spins = 3;
    expected.totalBet = 30;
    expected.totalWon = 160;
    expected.hits = 2;
    expected.biggestWin = 120;
    EXPECT_EQ(store->totals(), expected);
    const auto history = store->history(kBrasswick);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0], Spin(10, 40));
    EXPECT_EQ(history[1], Spin(15, 120, 3));
    // Nothing waits any more: a second finish counts nothing.
    store->FinishSpin();
    EXPECT_EQ(store->totals().spins, 3);
}

TEST_F(StatisticsStoreTest, EachMachineKeepsItsLastHundredSpinsAndTheTotalsKeepThemAll) {
    constexpr int kLength = StatisticsStore::kHistoryLength;
    Play(2, 0, 8, kCopperbell);
    for (int i = 0; i < kLength + 5; ++i) Play(1, 0, i % 9);
    Play(2, 0, 7, kCopperbell);
    EXPECT_EQ(store->totals().spins, kLength + 7);
    EXPECT_EQ(store->totals(kBrasswick).spins, kLength + 5);
    const auto history = store->history(kBrasswick);
    ASSERT_EQ(history.size(), static_cast<size_t>(kLength));
    EXPECT_EQ(history.front().face[0], (kLength + 4) % 9);
    EXPECT_EQ(history.back().face[0], 5 % 9);
    // Brasswick's hundred spins since did not push Copperbell's first one out.
    const auto copperbell = store->history(kCopperbell);
    ASSERT_EQ(copperbell.size(), 2u);
    EXPECT_EQ(copperbell[0], Spin(2, 0, 7, kCopperbell));
    EXPECT_EQ(copperbell[1], Spin(2, 0, 8, kCopperbell));
}

TEST_F(StatisticsStoreTest, EachMachineHasItsOwnFiguresAndTheTotalsSumThem) {
    Play(5, 20, 0, kBrasswick);
    Play(10, 0, 0, kBrasswick);
    Play(225, 900, 0, kVelvetCrown);
    store->AddBonus(kBrasswick, "pick", 300);
    store->AddBonus(kVelvetCrown, "pick", 700, GrantSource::FreeBonus);
    store->AddBonus(kVelvetCrown, "wheel", -50);
    store->AddGrant(kVelvetCrown, GrantSource::Offer, 1000);

    StatisticsTotals brasswick;
    brasswick.spins = 2;
    brasswick.totalBet = 15;
    brasswick.totalWon = 20;
    brasswick.hits = 1;
    brasswick.biggestWin = 20;
    brasswick.bonuses["pick"] = {1, 300};
    StatisticsTotals velvet;
    velvet.spins = 1;
    velvet.totalBet = 225;
    velvet.totalWon = 900;
    velvet.hits = 1;
    velvet.biggestWin = 900;
    velvet.bonuses["pick"] = {1, 700};
    velvet.bonuses["wheel"] = {1, -50};
    velvet.freeBonusCoins = 700;
    velvet.offerCoins = 1000;
    StatisticsTotals all = velvet;
    all.spins = 3;
    all.totalBet = 240;
    all.totalWon = 920;
    all.hits = 2;
    // The biggest of any machine, not their sum.
    all.biggestWin = 900;
    all.bonuses["pick"] = {2, 1000};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "as written" : "at the next start");
        EXPECT_EQ(store->totals(kBrasswick), brasswick);
        EXPECT_EQ(store->totals(kVelvetCrown), velvet);
        EXPECT_EQ(store->totals(kCopperbell), StatisticsTotals{});
        EXPECT_EQ(store->totals(), all);
        EXPECT_EQ(store->history(kVelvetCrown),
                  std::vector<SpinRecord>{Spin(225, 900, 0, kVelvetCrown)});
        EXPECT_EQ(store->history(kBrasswick).size(), 2u);
        EXPECT_TRUE(store->history(kCopperbell).empty());
        Reopen();
    }
}

// A file of the builds that had Brasswick alone: no machine anywhere in it.
TEST_F(StatisticsStoreTest, AFileOfTheFirstBuildsIsBrasswicksAndGoesOnByMachine) {
    store.reset();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        const char* old =
            "CREATE TABLE spins (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL,"
            "  lines INTEGER NOT NULL, bet REAL NOT NULL, face TEXT NOT NULL,"
            "  blanks TEXT NOT NULL, win REAL NOT NULL, paid INTEGER NOT NULL);"
            "CREATE TABLE totals (name TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL) "
            "  WITHOUT ROWID;"
            "CREATE TABLE bonuses (kind TEXT PRIMARY KEY NOT NULL, played INTEGER NOT NULL,"
            "  paid REAL NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id = 1131573108; PRAGMA user_version = 1;"
            "PRAGMA journal_mode = WAL;"
            "INSERT INTO spins (time, lines, bet, face, blanks, win, paid) VALUES"
            "  ('2026-12-24 10:00:00', 5, 5, '0,1,2,3,4,5,6,7,8', '010', 0, 1),"
            "  ('2026-12-24 10:00:00', 5, 15, '3,1,2,3,4,5,6,7,8', '010', 120, 1),"
            "  ('2026-12-24 10:00:00', 5, 10, '0,1,2,3,4,5,6,7,8', '010', 40, 0);"
            "INSERT INTO totals VALUES ('spins', 2), ('bet', 20), ('won', 120), ('hits', 1),"
            "  ('biggest', 120), ('freeBonus', 750);"
            "INSERT INTO bonuses VALUES ('pick', 2, 400);";
        ASSERT_EQ(sqlite3_exec(db, old, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    LogCapture log;
    Reopen();
    EXPECT_TRUE(log.errors().empty());
    StatisticsTotals kept;
    kept.spins = 2;
    kept.totalBet = 20;
    kept.totalWon = 120;
    kept.hits = 1;
    kept.biggestWin = 120;
    kept.bonuses["pick"] = {2, 400};
    kept.freeBonusCoins = 750;
    EXPECT_EQ(store->totals(kBrasswick), kept);
    EXPECT_EQ(store->totals(), kept);
    EXPECT_EQ(store->history(kBrasswick), (std::vector<SpinRecord>{Spin(15, 120, 3), Spin(5, 0)}));
    // The spin it left waiting is Brasswick's too.
    ASSERT_TRUE(store->hasUnfinishedSpin());
    store->FinishSpin();
    Play(45, 0, 0, kCopperbell);
    Reopen();
    EXPECT_EQ(store->totals(kBrasswick).totalBet, 30);
    EXPECT_EQ(store->totals(kCopperbell).totalBet, 45);
    EXPECT_EQ(store->totals().totalBet, 75);
    EXPECT_EQ(store->history(kBrasswick).front(), Spin(10, 40));
}

TEST_F(StatisticsStoreTest, EverythingWrittenIsThereAtTheNextStartAWaitingSpinToo) {
    Play(5, 20);
    store->AddBonus(kBrasswick, "pick", 300);
    store->AddBonus(kBrasswick, "pick", 100);
    store->AddBonus(kBrasswick, "wheel", 2000, GrantSource::FreeBonus);
    store->AddGrant(kBrasswick, GrantSource::FreeBonus, 750);
    store->AddGrant(kBrasswick, GrantSource::Offer, 1000);
    store->BeginSpin(Spin(15, 0));
    const StatisticsTotals before = store->totals();
    Reopen();
    EXPECT_EQ(store->totals(), before);
    EXPECT_EQ((store->totals().bonuses.at("pick")), (BonusTotals{2, 400}));
    EXPECT_EQ(store->totals().freeBonusCoins, 2750);
    EXPECT_EQ(store->totals().offerCoins, 1000);
    EXPECT_TRUE(store->hasUnfinishedSpin());
    store->FinishSpin();
    EXPECT_EQ(store->totals().totalBet, 20);
}

TEST_F(StatisticsStoreTest, AWaitingSpinCanBeDroppedOrReplaced) {
    store->BeginSpin(Spin(5, 50));
    store->BeginSpin(Spin(15, 0));
    store->FinishSpin();
    EXPECT_EQ(store->totals().totalBet, 15);
    store->BeginSpin(Spin(5, 50));
    store->DropUnfinishedSpin();
    EXPECT_FALSE(store->hasUnfinishedSpin());
    store->FinishSpin();
    EXPECT_EQ(store->totals().spins, 1);
    EXPECT_EQ(store->history(kBrasswick).size(), 1u);
}

TEST_F(StatisticsStoreTest, ResetForgetsEverything) {
    Play(5, 20);
    store->AddBonus(kCopperbell, "dice", 9000);
    store->BeginSpin(Spin(15, 0, 0, kVelvetCrown));
    store->Reset();
    EXPECT_EQ(store->totals(), StatisticsTotals{});
    EXPECT_TRUE(store->history(kBrasswick).empty());
    EXPECT_FALSE(store->hasUnfinishedSpin());
}

TEST_F(StatisticsStoreTest, ADamagedFileIsMovedAsideWithOneLineAndAFreshOneStarts) {
    store.reset();
    fs::create_directories(dir_);
    for (const char* damaged : {"this is not a database at all", ""}) {
        SCOPED_TRACE(damaged);
        std::ofstream(File()) << damaged << std::string(5000, 'x');
        LogCapture log;
        Reopen();
        EXPECT_EQ(log.errors().size(), 1u);
        Play(5, 10);
        Reopen();
        EXPECT_EQ(store->totals().spins, 1);
        fs::remove(File());
    }
    // Each file counts once, whatever log went aside with it.
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        if (name.find("damaged") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            ++asides;
    }
    EXPECT_EQ(asides, 2);
}

TEST_F(StatisticsStoreTest, AnotherGamesDatabaseIsNotTakenForStatistics) {
    store.reset();
    {
        // The preference store's file, say, put in the wrong place.
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs (key TEXT); PRAGMA application_id = 7", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    LogCapture log;
    Reopen();
    EXPECT_EQ(log.errors().size(), 1u);
    Play(5, 10);
    EXPECT_EQ(store->totals().spins, 1);
}
// The game's hooks: a bonus is the free bonus's or an offer's only until the next spin.
TEST_F(StatisticsStoreTest, TheHooksCountWhoGaveABonusUntilTheNextSpin) {
    Statistics::Use(store.get());
    Statistics::BonusGiven(GrantSource::Offer);
    Statistics::BonusPaid(kBrasswick, "memory", 4000);
    Statistics::BonusGiven(GrantSource::FreeBonus);
    Statistics::SpinFixed(Spin(5, 0));
    Statistics::SpinPaid();
    Statistics::BonusPaid(kBrasswick, "pick", 300);
    Statistics::Use(nullptr);
    const StatisticsTotals totals = store->totals();
    EXPECT_EQ(totals.offerCoins, 4000);
    EXPECT_EQ(totals.freeBonusCoins, 0);
    EXPECT_EQ(totals.bonuses.at("pick"), (BonusTotals{1, 300}));
    EXPECT_EQ(totals.spins, 1);
}
}  // namespace
