#include "platform/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/debug.h"
#include "platform/wall_clock.h"

namespace {
// "Crvs": tells our stores apart from any other SQLite file.
constexpr int kApplicationId = 0x43727673;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    "  value"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1131574899;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1131574899);

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kEntries = "SELECT key, type, value FROM prefs ORDER BY key";

// Resets a statement when its use ends, so no read transaction stays open to block a checkpoint.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

  private:
    sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The first column of the first row of a one-off query, or nothing when it fails.
bool QueryText(sqlite3* db, const char* sql, std::string& result, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) result = ColumnText(raw, 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) problem = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Nine significant digits read back as the same float.
std::string FormatFloat(sqlite3_stmt* statement, int column) {
    // SQLite stores a NaN as NULL.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", sqlite3_column_double(statement, column));
    return text;
}

std::string Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Renames the damaged file (and its write-ahead log, which must not be replayed into the fresh
// store) to "<name>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3"... when that is taken.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".damaged-%Y%m%d-%H%M%S", &local);

    std::error_code error;
    aside = WithSuffix(file, stamp);
    for (int counter = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error));
         ++counter) {
        aside = WithSuffix(file, std::string(stamp) + "-" + std::to_string(counter));
    }
    std::filesystem::rename(file, aside, error);
    if (error) return false;
    const auto log = WithSuffix(file, "-wal");
    if (std::filesystem::exists(std::filesystem::symlink_status(log, error))) {
        std::filesystem::rename(log, WithSuffix(aside, "-wal"), error);
    }
    std::filesystem::remove(WithSuffix(file, "-shm"), error);
    return true;
}
}  // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void PreferenceStore::StatementCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore);
    std::string problem;
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        problem = "cannot create " + file.parent_path().string() + ": " + error.message();
    } else if (store->Connect(file.string(), problem)) {
        return store;
    } else if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        std::filesystem::path aside;
        if (MoveAside(file, aside)) {
            std::string freshProblem;
            if (store->Connect(file.string(), freshProblem)) {
                Debug::LogError("Preference store " + file.string() + " is unusable (" + problem +
                                "); moved it to " + aside.string() + " and started a fresh store");
                return store;
            }
            problem += "; moved it to " + aside.string() + ", then: " + freshProblem;
        } else {
            problem += "; cannot move it aside";
        }
    }
    Debug::LogError("Preference store " + file.string() + " cannot be used (" + problem +
                    "); preferences of this run will not be kept");
    std::string memoryProblem;
    store->Connect(":memory:", memoryProblem);
    return store;
}

bool PreferenceStore::Connect(const std::string& location, std::string& problem) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(location.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        problem = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return false;
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        problem = "read-only";
        return false;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    std::string integrity;
    if (!QueryText(db.get(), "PRAGMA integrity_check", integrity, problem)) return false;
    if (integrity != "ok") {
        problem = "integrity check: " + integrity;
        return false;
    }

    std::string objects, applicationId, version;
    if (!QueryText(db.get(), "SELECT count(*) FROM sqlite_schema", objects, problem) ||
        !QueryText(db.get(), "PRAGMA application_id", applicationId, problem) ||
        !QueryText(db.get(), "PRAGMA user_version", version, problem)) {
        return false;
    }
    if (objects == "0" && applicationId == "0" && version == "0") {
        char* message = nullptr;
        if (sqlite3_exec(db.get(), kCreateSchema, nullptr, nullptr, &message) != SQLITE_OK) {
            problem = message != nullptr ? message : "cannot create the table";
            sqlite3_free(message);
            return false;
        }
    } else if (applicationId != std::to_string(kApplicationId) ||
               version != std::to_string(kSchemaVersion)) {
        problem = "wrong schema: not a preference store of this game";
        return false;
    }

    // NORMAL in WAL mode: a commit survives a killed process; Save() syncs for power loss.
    std::string mode;
    if (!QueryText(db.get(), "PRAGMA journal_mode = WAL", mode, problem) ||
        !QueryText(db.get(), "PRAGMA synchronous = NORMAL", mode, problem)) {
        return false;
    }

    Statement upsert, select, remove, removeAll, entries;
    for (auto [sql, statement] :
         {std::pair{kUpsert, &upsert}, std::pair{kSelect, &select}, std::pair{kDelete, &remove},
          std::pair{kDeleteAll, &removeAll}, std::pair{kEntries, &entries}}) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) !=
            SQLITE_OK) {
            problem = std::string("wrong schema: ") + sqlite3_errmsg(db.get());
            return false;
        }
        statement->reset(prepared);
    }
    entries_ = std::move(entries);
    deleteAll_ = std::move(removeAll);
    delete_ = std::move(remove);
    select_ = std::move(select);
    upsert_ = std::move(upsert);
    db_ = std::move(db);
    return true;
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    if (!db_) return;
    const StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Debug::LogError("Preference store: cannot " + std::string(what) + " '" + std::string(key) +
                        "': " + sqlite3_errmsg(db_.get()));
    }
}

void PreferenceStore::Write(std::string_view key, std::string_view type, auto bindValue) {
    if (!db_) return;
    BindText(upsert_.get(), 1, key);
    BindText(upsert_.get(), 2, type);
    bindValue(upsert_.get());
    Run(upsert_.get(), "write", key);
}

bool PreferenceStore::Read(std::string_view key, std::string_view type, auto read) const {
    if (!db_) return false;
    const StatementUse use(select_.get());
    BindText(select_.get(), 1, key);
    if (sqlite3_step(select_.get()) != SQLITE_ROW) return false;
    if (!type.empty() && ColumnText(select_.get(), 0) != type) return false;
    read(select_.get());
    return true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key, "float", [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, "string", [value](sqlite3_stmt* s) { BindText(s, 3, value); });
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    int result = fallback;
    Read(key, "int", [&result](sqlite3_stmt* s) {
        // Only SetInt writes this type, but the file may have been edited by hand.
        result = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s, 1),
                                                            std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
    });
    return result;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    float result = fallback;
    Read(key, "float", [&result](sqlite3_stmt* s) {
        // SQLite stores a NaN as NULL.
        result = sqlite3_column_type(s, 1) == SQLITE_NULL
                     ? std::numeric_limits<float>::quiet_NaN()
                     : static_cast<float>(sqlite3_column_double(s, 1));
    });
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    std::string result(fallback);
    Read(key, "string", [&result](sqlite3_stmt* s) { result = ColumnText(s, 1); });
    return result;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Read(key, {}, [](sqlite3_stmt*) {});
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (!db_) return;
    BindText(delete_.get(), 1, key);
    Run(delete_.get(), "delete", key);
}

void PreferenceStore::DeleteAll() {
    Run(deleteAll_.get(), "delete", "all keys");
}

void PreferenceStore::Save() {
    if (!db_) return;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Debug::LogWarning(std::string("Preference store: checkpoint failed: ") +
                          sqlite3_errmsg(db_.get()));
    }
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
    std::vector<Entry> entries;
    if (!db_) return entries;
    const StatementUse use(entries_.get());
    while (sqlite3_step(entries_.get()) == SQLITE_ROW) {
        Entry entry{ColumnText(entries_.get(), 0), ColumnText(entries_.get(), 1), {}};
        entry.value =
            entry.type == "float" ? FormatFloat(entries_.get(), 2) : ColumnText(entries_.get(), 2);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void PrintPrefs(const PreferenceStore& store, std::ostream& out) {
    for (const auto& entry : store.Entries()) {
        out << Escape(entry.key) << '\t' << entry.type << '\t' << Escape(entry.value) << '\n';
    }
}

namespace {
PreferenceStore* currentStore = nullptr;
}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) {
    currentStore = store;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (currentStore != nullptr) currentStore->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (currentStore != nullptr) currentStore->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (currentStore != nullptr) currentStore->SetString(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return currentStore != nullptr ? currentStore->GetInt(key, fallback) : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return currentStore != nullptr ? currentStore->GetFloat(key, fallback) : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return currentStore != nullptr ? currentStore->GetString(key, fallback) : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return currentStore != nullptr && currentStore->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (currentStore != nullptr) currentStore->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (currentStore != nullptr) currentStore->DeleteAll();
}

void PlayerPrefs::Save() {
    if (currentStore != nullptr) currentStore->Save();
}
