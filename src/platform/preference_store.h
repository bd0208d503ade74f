#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The store's file inside the data directory.
inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite";

// Integer, float and text values under string keys, in SQLite. Each key holds one typed value;
// reading it as another type gives the fallback. Every write is its own committed transaction in
// a write-ahead log, so a killed process loses nothing it wrote; Save() makes it durable against
// power loss too. Main thread only.
class PreferenceStore {
  public:
    struct Entry {
        std::string key;
        std::string type;  // "int", "float" or "string"
        std::string value;
    };

    // Creates the folder and the file. A file that cannot be opened or is damaged is moved aside
    // and a fresh store starts, with one error line in the log; if no file can be used at all the
    // store lives in memory for this run. Never fails.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore();

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Checkpoints the log into the database file and syncs it.
    void Save();

    // Sorted by key; floats are written so that they read back exactly.
    std::vector<Entry> Entries() const;

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

    PreferenceStore() = default;
    // Opens, checks and prepares; on failure says why in problem and leaves the store closed.
    bool Connect(const std::string& location, std::string& problem);
    void Write(std::string_view key, std::string_view type, auto bindValue);
    // Runs the lookup and calls read(statement) when the key holds a value of that type (any
    // type when it is empty).
    bool Read(std::string_view key, std::string_view type, auto read) const;
    void Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);

    // Declared before the statements so that they are finalised first.
    Database db_;
    Statement upsert_;
    Statement select_;
    Statement delete_;
    Statement deleteAll_;
    Statement entries_;
};

// The static facade the game calls, over the store the application hands over. With no store,
// reads give the fallbacks and writes are dropped.
namespace PlayerPrefs {
void Use(PreferenceStore* store);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = "");
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
void Save();
}  // namespace PlayerPrefs

// `corvantis prefs`: one "key<TAB>type<TAB>value" line per key, sorted by key. Tabs, line breaks
// and backslashes inside keys and values are escaped (\t, \n, \r, \\) to keep one line per key.
void PrintPrefs(const PreferenceStore& store, std::ostream& out);
