/*
 * Keeps spin history, running totals and bonus counts in an SQLite database, and routes the game's
 * events to it. A spin is written in two steps: BeginSpin stores it as a waiting row with paid =
 * 0, and FinishSpin adds it to the totals and marks it paid, so a spin interrupted in between can
 * still be counted or dropped later. Writes run inside Transaction, so each event is recorded
 * whole or not at all. The Statistics functions at the end forward to the store given to Use, and
 * remember between calls who gave the bonus under way.
 */
#include "statistics/statistics_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/debug.h"
#include "platform/sqlite_file.h"
#include "platform/wall_clock.h"

namespace {
// "Crst": tells the statistics apart from any other SQLite file, the preference store too.
constexpr const char* kApplicationId = "1131573108";
constexpr const char* kSchemaVersion = "2";
constexpr int kBusyTimeoutMs = 250;

// The first builds' file. A fresh file starts as one and is upgraded like any other, so that
// both come out the same.
constexpr const char* kFirstSchema =
    "CREATE TABLE spins ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  time TEXT NOT NULL,"
    "  lines INTEGER NOT NULL,"
    "  bet REAL NOT NULL,"
    "  face TEXT NOT NULL,"
    "  blanks TEXT NOT NULL,"
    "  win REAL NOT NULL,"
    "  paid INTEGER NOT NULL);"
    "CREATE TABLE totals (name TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE bonuses ("
    "  kind TEXT PRIMARY KEY NOT NULL,"
    "  played INTEGER NOT NULL,"
    "  paid REAL NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1131573108;"
    "PRAGMA user_version = 1;";

// Version 2 keeps the figures by machine. The first builds had one machine: what they counted is
// its. The name goes in as an SQL literal, its quotes doubled.
std::string UpgradeToMachines(std::string_view firstMachine) {
    // The name "a'b" becomes 'a''b'. A literal is needed because sqlite3_exec binds no parameters.
    std::string first = "'";
    for (const char c : firstMachine) first += c == '\'' ? std::string("''") : std::string(1, c);
    first += '\'';
    // The column's default assigns the existing spins to the first machine. The other two tables
    // are copied into new ones because their primary keys gain the machine, and SQLite cannot
    // change a primary key in place.
    return "ALTER TABLE spins ADD COLUMN machine TEXT NOT NULL DEFAULT " + first +
           ";"
           "CREATE TABLE machine_totals ("
           "  machine TEXT NOT NULL,"
           "  name TEXT NOT NULL,"
           "  value REAL NOT NULL,"
           "  PRIMARY KEY (machine, name)) WITHOUT ROWID;"
           "INSERT INTO machine_totals SELECT " +
           first +
           ", name, value FROM totals;"
           "DROP TABLE totals;"
           "ALTER TABLE machine_totals RENAME TO totals;"
           "CREATE TABLE machine_bonuses ("
           "  machine TEXT NOT NULL,"
           "  kind TEXT NOT NULL,"
           "  played INTEGER NOT NULL,"
           "  paid REAL NOT NULL,"
           "  PRIMARY KEY (machine, kind)) WITHOUT ROWID;"
           "INSERT INTO machine_bonuses SELECT " +
           first +
           ", kind, played, paid FROM bonuses;"
           "DROP TABLE bonuses;"
           "ALTER TABLE machine_bonuses RENAME TO bonuses;"
           "PRAGMA user_version = 2;";
}

// Every statement the store runs, prepared once when a file is opened: one that fails names a
// file of another shape. A null ?1 reads every machine.
enum StatementIndex { kDropWaiting, kCountWaiting, kReadTotals, kReadBonuses, kReadHistory };
// StatementIndex picks entries by position, so both lists must keep the same order. Across
// machines the biggest win is a maximum while the rest add up: bests of 500 and 300 read 500, not
// 800.
constexpr const char* kStatements[] = {
    "DELETE FROM spins WHERE paid = 0",
    "SELECT count(*) FROM spins WHERE paid = 0",
    "SELECT name, CASE name WHEN 'biggest' THEN max(value) ELSE sum(value) END FROM totals "
    "WHERE ?1 IS NULL OR machine = ?1 GROUP BY name",
    "SELECT kind, sum(played), sum(paid) FROM bonuses WHERE ?1 IS NULL OR machine = ?1 "
    "GROUP BY kind ORDER BY kind",
    "SELECT machine, time, lines, bet, face, blanks, win FROM spins "
    "WHERE paid = 1 AND machine = ?1 ORDER BY id DESC LIMIT ?2",
};

// Owns one prepared statement and finalizes it on destruction; it cannot be copied, as two owners
// would finalize the same handle. If preparing fails or there is no database, raw_ stays null and
// Row and Done return false, so a failed write reaches Transaction as an ordinary false.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &raw_, nullptr);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(raw_); }
    explicit operator bool() const { return raw_ != nullptr; }
    void Text(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so callers may pass a temporary
        // such as the result of FaceText.
        sqlite3_bind_text64(raw_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    void Number(int index, double value) { sqlite3_bind_double(raw_, index, value); }
    bool Row() { return raw_ != nullptr && sqlite3_step(raw_) == SQLITE_ROW; }
    // For statements that return no rows: true once the write has run to its end.
    bool Done() { return raw_ != nullptr && sqlite3_step(raw_) == SQLITE_DONE; }
    std::string TextAt(int column) const {
        // The pointer belongs to SQLite and lasts until the next step at most, hence the copy. A
        // NULL column reads as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw_, column));
        return text == nullptr
                   ? std::string()
                   : std::string(text, static_cast<size_t>(sqlite3_column_bytes(raw_, column)));
    }
    double NumberAt(int column) const { return sqlite3_column_double(raw_, column); }

  private:
    sqlite3_stmt* raw_ = nullptr;
};

// Gives the first column of the first row as text. A failed query gives an empty string, which
// differs from "0", so Connect does not take an unreadable file for an empty one.
std::string One(sqlite3* db, const char* sql) {
    Statement query(db, sql);
    return query.Row() ? query.TextAt(0) : std::string();
}

std::string LocalStamp(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, format, &local);
    return stamp;
}

// Symbols 3, 0 and 7 become "3,0,7", the form ReadFace splits again.
std::string FaceText(const SpinRecord& spin) {
    std::string text;
    for (size_t i = 0; i < spin.face.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(spin.face[i]);
    }
    return text;
}

void ReadFace(const std::string& text, const std::string& blanks, SpinRecord& spin) {
    for (size_t at = 0; at < text.size();) {
        // At the last number find returns npos, and npos + 1 would wrap to 0 and start over
        // without end. Capped at the text's size, at ends up past it and the loop stops. The atoi
        // call stops at the comma by itself.
        const size_t comma = std::min(text.find(',', at), text.size());
        spin.face.push_back(std::atoi(text.c_str() + at));
        at = comma + 1;
    }
    // One character per reel, as BeginSpin writes them: "01000" marks the second reel as blank.
    for (const char blank : blanks) spin.blankStops.push_back(blank == '1');
}
}  // namespace

// Tries the file, then a fresh file in its place if the first was damaged, and at last a database
// in memory. The caller gets a store object on each path; should the last Connect fail too, db_
// stays null and the writing methods record nothing.
std::unique_ptr<StatisticsStore> StatisticsStore::Open(const std::filesystem::path& file,
                                                       std::string_view firstMachine) {
    std::unique_ptr<StatisticsStore> store(new StatisticsStore());
    store->file_ = file;
    // Must be set before Connect, whose upgrade hands the old figures to this machine.
    store->firstMachine_ = firstMachine;
    std::string problem;
    // An empty path goes straight to memory, without a warning.
    if (!file.empty()) {
        std::error_code error;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
        const SqliteFile::Failure failure = store->Connect(file.string(), problem);
        if (failure == SqliteFile::Failure::None) return store;
        std::filesystem::path aside;
        // Failures other than damage leave the file where it is, so a file that could not be
        // upgraded keeps its figures for another run.
        if (failure == SqliteFile::Failure::Damaged && SqliteFile::MoveAside(file, aside)) {
            std::string again;
            if (store->Connect(file.string(), again) == SqliteFile::Failure::None) {
                Debug::LogError("Statistics: " + file.string() + " is " + problem +
                                "; moved it to " + aside.string() + " and started afresh");
                return store;
            }
            problem += "; then " + again;
        }
        Debug::LogWarning("Statistics: cannot use " + file.string() + " (" + problem +
                          "); the statistics of this run will not be kept");
    }
    store->Connect(":memory:", problem);
    return store;
}

// Opens a database, creates or upgrades its tables and checks them, in that order. The new handle
// stays with opened until each step has passed; db_ is set last, so it is null after a failure. On
// failure problem holds the reason for Open's log message.
SqliteFile::Failure StatisticsStore::Connect(const std::string& location, std::string& problem) {
    using SqliteFile::Failure;
    sqlite3_close(db_);
    db_ = nullptr;
    SqliteFile::Opened opened =
        SqliteFile::Open(location, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kBusyTimeoutMs);
    if (!opened.db) {
        problem = opened.failure == Failure::Damaged ? "damaged (" + opened.problem + ")"
                                                     : opened.problem;
        return opened.failure;
    }
    sqlite3* db = opened.db.get();
    const auto fail = [&problem](std::string why, Failure failure = Failure::Damaged) {
        problem = std::move(why);
        return failure;
    };
    // Both tests must hold before tables are created, so that a foreign file, which has tables or
    // an ID of its own, is not written to.
    const bool empty = One(db, "SELECT count(*) FROM sqlite_schema") == "0" &&
                       One(db, "PRAGMA application_id") == "0";
    if (empty && sqlite3_exec(db, kFirstSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db), Failure::Unusable);
    if (One(db, "PRAGMA application_id") != kApplicationId)
        return fail("damaged (not a statistics file of this game)");
    // A file created just above is at version 1 too and takes this same path.
    if (One(db, "PRAGMA user_version") == "1") {
        // One transaction: a file the upgrade cannot finish stays as the first builds wrote it.
        const std::string upgrade =
            "BEGIN IMMEDIATE;" + UpgradeToMachines(firstMachine_) + "COMMIT;";
        if (sqlite3_exec(db, upgrade.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            // The message is taken before ROLLBACK, which would replace it with its own result.
            // The rollback is needed because sqlite3_exec stops at the failing statement and
            // leaves the transaction open.
            std::string why =
                std::string("cannot keep its figures by machine: ") + sqlite3_errmsg(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(std::move(why), Failure::Unusable);
        }
    }
    if (One(db, "PRAGMA user_version") != kSchemaVersion)
        return fail("damaged (not a statistics file of this game)");
    // Only compiles each statement without running it; a missing table or column makes that fail.
    for (const char* sql : kStatements) {
        if (!Statement(db, sql))
            return fail(std::string("damaged (wrong schema: ") + sqlite3_errmsg(db) + ")");
    }
    // A database in memory has no file for a write-ahead log.
    if (location != ":memory:") {
        const Failure wal = SqliteFile::UseWriteAheadLog(db, problem);
        if (wal != Failure::None) return wal;
    }
    db_ = opened.db.release();
    return Failure::None;
}

StatisticsStore::~StatisticsStore() {
    sqlite3_close(db_);
}

bool StatisticsStore::Exec(const char* sql) {
    return db_ != nullptr && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs writes between BEGIN and COMMIT and rolls back if it returns false or the commit fails.
// BEGIN IMMEDIATE takes the write lock up front, so a lock held elsewhere shows before anything is
// written. Statements local to writes are finalized when it returns, before COMMIT or ROLLBACK.
// Failures are logged with what, worded to follow "cannot".
template <class Writes>
bool StatisticsStore::Transaction(const char* what, Writes writes) {
    if (!Exec("BEGIN IMMEDIATE")) {
        Debug::LogError(std::string("Statistics: cannot ") + what + ": " +
                        (db_ != nullptr ? sqlite3_errmsg(db_) : "no store"));
        return false;
    }
    if (writes() && Exec("COMMIT")) return true;
    Debug::LogError(std::string("Statistics: cannot ") + what + ": " + sqlite3_errmsg(db_));
    Exec("ROLLBACK");
    return false;
}

namespace {
// These names are stored in the totals table, and Read compares against the same spellings.
const char* GrantName(GrantSource source) {
    return source == GrantSource::FreeBonus ? "freeBonus" : "offers";
}

// Adds to a machine's running total (or keeps the larger, for the biggest win).
bool AddTotal(sqlite3* db, std::string_view machine, const char* name, double value,
              bool keepLarger = false) {
    // The first value for a machine and name inserts the row, later ones update it. Adding 50 to a
    // stored 200 gives 250; with keepLarger, 300 against a stored 500 leaves 500.
    Statement add(db, keepLarger
                          ? "INSERT INTO totals (machine, name, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (machine, name) DO UPDATE SET value = max(value, ?3)"
                          : "INSERT INTO totals (machine, name, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (machine, name) DO UPDATE SET value = value + ?3");
    add.Text(1, machine);
    add.Text(2, name);
    add.Number(3, value);
    return add.Done();
}
}  // namespace

// Any row still waiting is deleted in the same transaction as the insert, so at most one spin
// waits at a time. That is why FinishSpin can find it by paid = 0 alone.
void StatisticsStore::BeginSpin(const SpinRecord& spin) {
    Transaction("record a spin", [&] {
        Statement drop(db_, "DELETE FROM spins WHERE paid = 0");
        Statement insert(db_,
                         "INSERT INTO spins (time, lines, bet, face, blanks, win, paid, machine) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7)");
        // SQLite numbers parameters from 1, in the order of the ?n marks. The paid column is a
        // literal 0 in the SQL, so kMachine is 7 although its column is eighth.
        enum Parameter { kTime = 1, kLines, kBet, kFace, kBlanks, kWin, kMachine };
        insert.Text(kTime, spin.time.empty() ? LocalStamp("%Y-%m-%d %H:%M:%S") : spin.time);
        insert.Number(kLines, spin.lines);
        insert.Number(kBet, spin.bet);
        insert.Text(kFace, FaceText(spin));
        std::string blanks;
        for (const bool blank : spin.blankStops) blanks += blank ? '1' : '0';
        insert.Text(kBlanks, blanks);
        insert.Number(kWin, spin.win);
        insert.Text(kMachine, spin.machine);
        return drop.Done() && insert.Done();
    });
}

// Moves the waiting spin into the totals of its machine. Once it is marked paid no row waits, so a
// second call returns early and does not count the spin twice.
void StatisticsStore::FinishSpin() {
    if (!hasUnfinishedSpin()) return;
    Transaction("count a spin", [&] {
        Statement spin(db_, "SELECT bet, win, machine FROM spins WHERE paid = 0");
        if (!spin.Row()) return false;
        const double bet = spin.NumberAt(0);
        const double win = spin.NumberAt(1);
        const std::string machine = spin.TextAt(2);
        Statement paid(db_, "UPDATE spins SET paid = 1 WHERE paid = 0");
        Statement trim(db_,
                       "DELETE FROM spins WHERE paid = 1 AND machine = ?1 AND id NOT IN "
                       "(SELECT id FROM spins WHERE paid = 1 AND machine = ?1 "
                       "ORDER BY id DESC LIMIT ?2)");
        trim.Text(1, machine);
        trim.Number(2, kHistoryLength);
        // The statements above are only prepared; they run here from left to right, and the first
        // failure undoes all of it. The trim must follow the marking, so that the new spin counts
        // among the kHistoryLength newest that are kept for its machine.
        return AddTotal(db_, machine, "spins", 1) && AddTotal(db_, machine, "bet", bet) &&
               AddTotal(db_, machine, "won", win) &&
               AddTotal(db_, machine, "hits", win > 0 ? 1 : 0) &&
               AddTotal(db_, machine, "biggest", win, true) && paid.Done() && trim.Done();
    });
}

// Removes the waiting spin without touching the totals, which it has not entered yet.
void StatisticsStore::DropUnfinishedSpin() {
    if (!hasUnfinishedSpin()) return;
    Transaction("drop an unpaid spin",
                [&] { return Statement(db_, kStatements[kDropWaiting]).Done(); });
}

bool StatisticsStore::hasUnfinishedSpin() const {
    return db_ != nullptr && One(db_, kStatements[kCountWaiting]) != "0";
}

// A bonus with a giver is counted twice over on purpose of the totals: its coins go to the giver's
// total as well as to its kind, so the two figures overlap and should not be added together.
void StatisticsStore::AddBonus(std::string_view machine, std::string_view kind, double paid,
                               std::optional<GrantSource> givenBy) {
    Transaction("record a bonus", [&] {
        if (givenBy && !AddTotal(db_, machine, GrantName(*givenBy), paid)) return false;
        Statement add(db_,
                      "INSERT INTO bonuses (machine, kind, played, paid) VALUES (?1, ?2, 1, ?3) "
                      "ON CONFLICT (machine, kind) "
                      "DO UPDATE SET played = played + 1, paid = paid + ?3");
        add.Text(1, machine);
        add.Text(2, kind);
        add.Number(3, paid);
        return add.Done();
    });
}

void StatisticsStore::AddGrant(std::string_view machine, GrantSource source, double coins) {
    Transaction("record coins", [&] { return AddTotal(db_, machine, GrantName(source), coins); });
}

StatisticsTotals StatisticsStore::totals() const {
    return Read({});
}

StatisticsTotals StatisticsStore::totals(std::string_view machine) const {
    return Read(machine);
}

// Serves one machine or, for an empty name, all of them. Names without a row leave their field at
// its default, so a new file reads as empty totals.
StatisticsTotals StatisticsStore::Read(std::string_view machine) const {
    StatisticsTotals totals;
    Statement read(db_, kStatements[kReadTotals]);
    // Left unbound, ?1 is NULL to SQLite, and the query then takes in every machine.
    if (!machine.empty()) read.Text(1, machine);
    while (read.Row()) {
        const std::string name = read.TextAt(0);
        const double value = read.NumberAt(1);
        // All totals share one REAL column, so counts are stored as doubles and converted back
        // here.
        if (name == "spins") totals.spins = static_cast<long long>(value);
        if (name == "bet") totals.totalBet = value;
        if (name == "won") totals.totalWon = value;
        if (name == "hits") totals.hits = static_cast<long long>(value);
        if (name == "biggest") totals.biggestWin = value;
        if (name == "freeBonus") totals.freeBonusCoins = value;
        if (name == "offers") totals.offerCoins = value;
    }
    Statement bonuses(db_, kStatements[kReadBonuses]);
    if (!machine.empty()) bonuses.Text(1, machine);
    while (bonuses.Row()) {
        totals.bonuses[bonuses.TextAt(0)] = {static_cast<int>(bonuses.NumberAt(1)),
                                             bonuses.NumberAt(2)};
    }
    return totals;
}

std::vector<SpinRecord> StatisticsStore::history(std::string_view machine) const {
    std::vector<SpinRecord> spins;
    Statement read(db_, kStatements[kReadHistory]);
    // Bound even when empty: unlike in Read, an empty name does not mean all machines here.
    read.Text(1, machine);
    read.Number(2, kHistoryLength);
    while (read.Row()) {
        SpinRecord spin;
        // Must follow the column order of the kReadHistory query. Result columns count from 0,
        // unlike the parameters in BeginSpin.
        enum Column { kMachine, kTime, kLines, kBet, kFace, kBlanks, kWin };
        spin.machine = read.TextAt(kMachine);
        spin.time = read.TextAt(kTime);
        spin.lines = static_cast<int>(read.NumberAt(kLines));
        spin.bet = static_cast<float>(read.NumberAt(kBet));
        ReadFace(read.TextAt(kFace), read.TextAt(kBlanks), spin);
        spin.win = static_cast<float>(read.NumberAt(kWin));
        spins.push_back(std::move(spin));
    }
    return spins;
}

// Clears the three tables together. A waiting spin goes with them, so a FinishSpin after it finds
// nothing to count.
void StatisticsStore::Reset() {
    Transaction("reset the statistics",
                [&] { return Exec("DELETE FROM spins; DELETE FROM totals; DELETE FROM bonuses"); });
}

namespace {
// Borrowed, not owned: nothing here deletes it, so it must outlive its use or be replaced through
// Use. Null means that events are not recorded.
StatisticsStore* current = nullptr;
// Who gave the bonus under way, until it pays or the next spin shows it never will.
std::optional<GrantSource> givenBy;
}  // namespace

// A giver noted under the previous store must not be credited in the new one.
void Statistics::Use(StatisticsStore* store) {
    current = store;
    givenBy.reset();
}

StatisticsStore* Statistics::store() {
    return current;
}

void Statistics::SpinFixed(const SpinRecord& spin) {
    givenBy.reset();
    if (current != nullptr) current->BeginSpin(spin);
}

void Statistics::SpinPaid() {
    if (current != nullptr) current->FinishSpin();
}

// Settles a spin left waiting. If the profile still owes it, the row stays for SpinPaid to count;
// otherwise it is dropped.
void Statistics::Settle(bool profileOwesASpin) {
    if (current != nullptr && !profileOwesASpin) current->DropUnfinishedSpin();
}

void Statistics::BonusGiven(GrantSource source) {
    givenBy = source;
}

// The giver is passed on before it is cleared, so it applies to this bonus and the next one counts
// as having none unless BonusGiven is called again.
void Statistics::BonusPaid(std::string_view machine, std::string_view kind, double paid) {
    if (current != nullptr) current->AddBonus(machine, kind, paid, givenBy);
    givenBy.reset();
}

// For coins handed out directly: they enter the giver's total but no bonus count, and the giver
// noted for a bonus under way is left alone.
void Statistics::Granted(std::string_view machine, GrantSource source, double coins) {
    if (current != nullptr) current->AddGrant(machine, source, coins);
}
