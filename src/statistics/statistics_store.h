#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite_file.h"

struct sqlite3;

// The file of the player's statistics in the data folder.
inline constexpr std::string_view kStatisticsFileName = "statistics.sqlite";

// The bonus kinds the statistics count, by the names they are stored under.
namespace BonusKinds {
inline constexpr std::string_view kPick = "pick";
inline constexpr std::string_view kWheel = "wheel";
inline constexpr std::string_view kMemory = "memory";
inline constexpr std::string_view kDice = "dice";
inline constexpr std::string_view kRace = "race";
}  // namespace BonusKinds

// One spin of the player's history.
struct SpinRecord {
    // The machine's scene name ("Brasswick").
    std::string machine;
    // Local wall-clock time, "YYYY-MM-DD HH:MM:SS".
    std::string time;
    int lines = 0;
    float bet = 0;
    // Symbol IDs reel by reel, each reel's rows from the top, and the reels that rest on a blank
    // gap: the machine's face as it gave it.
    std::vector<int> face;
    std::vector<bool> blankStops;
    float win = 0;
    bool operator==(const SpinRecord&) const = default;
};

// What a bonus of one kind did over all the player's plays of it.
struct BonusTotals {
    int played = 0;
    double paid = 0;
    bool operator==(const BonusTotals&) const = default;
};

// Coins the game gave: the free bonus every three hours (what the bonus it starts pays) and the
// offers (the coins when the balance runs low, and what the bonus-spin offer's bonus pays).
enum class GrantSource { FreeBonus, Offer };

struct StatisticsTotals {
    long long spins = 0;
    double totalBet = 0;
    // What the spins' lines paid.
    double totalWon = 0;
    long long hits = 0;
    double biggestWin = 0;
    // By kind (BonusKinds).
    std::map<std::string, BonusTotals, std::less<>> bonuses;
    double freeBonusCoins = 0;
    double offerCoins = 0;
    bool operator==(const StatisticsTotals&) const = default;
};

// The player's statistics and the last spins, machine by machine, in SQLite. Each change is one
// transaction in a write-ahead log, so a killed process loses nothing it wrote. A spin is written
// when its result is fixed and counted when it is paid, so that a kill in between leaves it
// waiting: the next start counts it when the profile pays it then, and drops it when the profile
// never took its bet. The statistics are the player's own: nothing in the game reads them. Main
// thread only.
class StatisticsStore {
  public:
    static constexpr int kHistoryLength = 100;

    // A file that fails its checks is moved aside (one error line) and a fresh one starts; a file
    // that cannot be used at all leaves the statistics of this run in memory (one warning). A
    // file of the builds that had one machine, firstMachine, holds that machine's figures.
    static std::unique_ptr<StatisticsStore> Open(const std::filesystem::path& file,
                                                 std::string_view firstMachine);

    StatisticsStore(const StatisticsStore&) = delete;
    StatisticsStore& operator=(const StatisticsStore&) = delete;
    ~StatisticsStore();

    // The spin's result is fixed: it waits, uncounted, replacing any spin still waiting.
    void BeginSpin(const SpinRecord& spin);
    // The waiting spin is paid: it joins its machine's figures and history (nothing when none
    // waits).
    void FinishSpin();
    void DropUnfinishedSpin();
    bool hasUnfinishedSpin() const;

    // A bonus of that kind was played on the machine and paid `paid` coins; a bonus that the
    // free bonus or an offer gave counts for that source too.
    void AddBonus(std::string_view machine, std::string_view kind, double paid,
                  std::optional<GrantSource> givenBy = std::nullopt);
    void AddGrant(std::string_view machine, GrantSource source, double coins);

    // Over all machines: the sums, and the biggest win of any.
    StatisticsTotals totals() const;
    StatisticsTotals totals(std::string_view machine) const;
    // The machine's last paid spins, newest first, at most kHistoryLength.
    std::vector<SpinRecord> history(std::string_view machine) const;
    // Forgets everything, waiting spin included.
    void Reset();

  private:
    StatisticsStore() = default;
    SqliteFile::Failure Connect(const std::string& location, std::string& problem);
    // All machines' when machine is empty.
    StatisticsTotals Read(std::string_view machine) const;
    bool Exec(const char* sql);
    // Runs the writes as one transaction; false (and rolled back) when one fails.
    template <class Writes>
    bool Transaction(const char* what, Writes writes);

    std::filesystem::path file_;
    std::string firstMachine_;
    sqlite3* db_ = nullptr;
};

// The store the application opened, for the game's hooks and the statistics screen. Null
// before it is opened (tests that need none): the hooks then do nothing. Each counts for the
// machine named (a machine's scene name).
namespace Statistics {
void Use(StatisticsStore* store);
StatisticsStore* store();

// A spin's result is fixed (its record names its machine): call it before its bet's debit is
// committed.
void SpinFixed(const SpinRecord& spin);
// The spin is paid: call it before its credit is committed (at the spin's end, or when a spin
// cut short is paid at the next start).
void SpinPaid();
// At start-up: a spin still waiting was paid, or will be, only if the profile owes it.
void Settle(bool profileOwesASpin);
// The next bonus to pay is the free bonus's or an offer's (the bonus-spin offer's).
void BonusGiven(GrantSource source);
// A bonus of that kind was played and paid; call it once its credit is committed.
void BonusPaid(std::string_view machine, std::string_view kind, double paid);
void Granted(std::string_view machine, GrantSource source, double coins);
}  // namespace Statistics
