#include "platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/debug.h"

namespace {
namespace fs = std::filesystem;

class PreferenceStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("corvantis-prefs-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        file_ = dir_ / "data" / "prefs.sqlite";
    }
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        fs::remove_all(dir_);
    }

    std::unique_ptr<PreferenceStore> Reopen() { return PreferenceStore::Open(file_); }

    // Opens the store with the log going to a file, and returns what was logged.
    std::string OpenLogged(std::unique_ptr<PreferenceStore>& store) {
        const fs::path log = dir_ / "log.txt";
        Debug::SetQuiet(true);
        Debug::OpenLogFile(log.string());
        store = Reopen();
        Debug::CloseLogFile();
        Debug::SetQuiet(false);
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PreferenceStoreTest, AbsentKeysReadZeroOrTheFallback) {
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetFloat("Coins"), 0.0f);
    EXPECT_EQ(store->GetString("Coins"), "");
    EXPECT_EQ(store->GetInt("Coins", 7), 7);
    EXPECT_EQ(store->GetString("Coins", "none"), "none");
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_TRUE(fs::exists(file_));
}

TEST_F(PreferenceStoreTest, ValuesReadBackExactlyAfterReopening) {
    const float floats[] = {0.1f, 1e-38f, 3.4028235e38f, -0.0f, 16777217.0f, 1.0f / 3.0f};
    const std::string text("tab\there, line\nbreak, nul\0byte, \xc3\xa9t\xc3\xa9", 38);
    {
        auto store = Reopen();
        store->SetInt("int", -2147483647 - 1);
        for (size_t i = 0; i < std::size(floats); ++i) {
            store->SetFloat("float" + std::to_string(i), floats[i]);
        }
        store->SetFloat("nan", std::nanf(""));
        store->SetString("text", text);
    }
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("int"), -2147483647 - 1);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float read = store->GetFloat("float" + std::to_string(i));
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
        EXPECT_EQ(read, floats[i]);
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetString("text"), text);
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneTypedValue) {
    auto store = Reopen();
    store->SetInt("Coins", 500);
    EXPECT_EQ(store->GetFloat("Coins", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Coins", "x"), "x");
    store->SetFloat("Coins", 500.5f);
    EXPECT_EQ(store->GetInt("Coins", -1), -1);
    EXPECT_EQ(store->GetFloat("Coins"), 500.5f);
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].type, "float");
}

TEST_F(PreferenceStoreTest, SqlLookingKeysAreJustKeys) {
    auto store = Reopen();
    store->SetInt("Level", 4);
    const std::string keys[] = {"'; DROP TABLE prefs; --", "x' OR '1'='1", "Level' --", "%", ""};
    for (size_t i = 0; i < std::size(keys); ++i) store->SetString(keys[i], std::to_string(i));
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(store->GetString(keys[i]), std::to_string(i));
    EXPECT_EQ(store->GetInt("Level"), 4);
    EXPECT_FALSE(store->HasKey("x"));
    store->DeleteKey("%");
    EXPECT_TRUE(store->HasKey("Level"));
    EXPECT_EQ(store->Entries().size(), std::size(keys));
}

TEST_F(PreferenceStoreTest, DeletesOneKeyOrAll) {
    auto store = Reopen();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("a", 3);
    store->Save();
    EXPECT_EQ(Reopen()->GetInt("a"), 3);
}

TEST_F(PreferenceStoreTest, PrintsOneSortedLinePerKey) {
    auto store = Reopen();
    store->SetString("b", "two\twords\\");
    store->SetFloat("a", 0.1f);
    store->SetInt("C", 3);
    std::ostringstream out;
    PrintPrefs(*store, out);
    EXPECT_EQ(out.str(), "C\tint\t3\na\tfloat\t0.100000001\nb\tstring\ttwo\\twords\\\\\n");
}

TEST_F(PreferenceStoreTest, KeepsEveryCommittedWriteWhenKilled) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        auto store = PreferenceStore::Open(file_);
        for (int i = 0;; ++i) {
            store->SetInt("key" + std::to_string(i), i);
            store->SetString("last", std::to_string(i));
            if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(pipeEnds[1]);
    int reported = -1;
    for (int value = 0;
         reported < 300 && read(pipeEnds[0], &value, sizeof value) == sizeof value;) {
        reported = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(reported, 300);

    std::unique_ptr<PreferenceStore> store;
    EXPECT_EQ(OpenLogged(store), "");
    EXPECT_TRUE(DamagedFiles().empty());
    for (int i = 0; i <= reported; ++i) ASSERT_EQ(store->GetInt("key" + std::to_string(i), -1), i);
    EXPECT_GE(std::stoi(store->GetString("last")), reported);
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(PreferenceStoreTest, MovesADamagedFileAsideAndStartsFresh) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& file) { WriteBytes(file, std::string(5000, '\x5a') + "not sqlite"); }},
        {"truncated database",
         [](const fs::path& file) {
             {
                 auto store = PreferenceStore::Open(file);
                 for (int i = 0; i < 400; ++i) {
                     store->SetString("key" + std::to_string(i), std::string(200, 'v'));
                 }
             }
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"another program's database",
         [](const fs::path& file) {
             WriteBytes(file, "");
             auto store = PreferenceStore::Open(file);
             store.reset();
             // Same SQLite format, different application id.
             std::fstream patch(file, std::ios::in | std::ios::out | std::ios::binary);
             patch.seekp(68);
             patch.write("\x01\x02\x03\x04", 4);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        c.damage(file_);
        std::ifstream damagedIn(file_, std::ios::binary);
        const std::string damaged(std::istreambuf_iterator<char>(damagedIn), {});

        std::unique_ptr<PreferenceStore> store;
        const std::string log = OpenLogged(store);
        const auto aside = DamagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(log.find("error: "), std::string::npos) << log;
        EXPECT_NE(log.find(file_.string()), std::string::npos) << log;
        EXPECT_NE(log.find(aside[0].string()), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        std::ifstream asideIn(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(asideIn), {}), damaged);

        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("Coins", 500);
        store.reset();
        EXPECT_EQ(Reopen()->GetInt("Coins"), 500);
    }
}

TEST_F(PreferenceStoreTest, NeverOverwritesAnEarlierDamagedFile) {
    for (int i = 0; i < 3; ++i) {
        WriteBytes(file_, "garbage " + std::string(200, static_cast<char>('a' + i)));
        std::unique_ptr<PreferenceStore> store;
        OpenLogged(store);
    }
    EXPECT_EQ(DamagedFiles().size(), 3u);
}

TEST_F(PreferenceStoreTest, KeepsWorkingInMemoryWhenNoFileCanBeMade) {
    WriteBytes(dir_ / "data", "a file where the folder should be");
    std::unique_ptr<PreferenceStore> store;
    const std::string log = OpenLogged(store);
    EXPECT_NE(log.find("error: "), std::string::npos);
    store->SetInt("Coins", 5);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    store->Save();
}

TEST_F(PreferenceStoreTest, PlayerPrefsGoesThroughTheCurrentStore) {
    PlayerPrefs::SetInt("Level", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 9), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    PlayerPrefs::Save();

    auto store = Reopen();
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt("Level", 2);
    PlayerPrefs::SetFloat("Coins", 12.5f);
    PlayerPrefs::SetString("LastFreeBonus", "-8584035868854775808");
    PlayerPrefs::Save();
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("Coins"), 12.5f);
    EXPECT_EQ(PlayerPrefs::GetString("LastFreeBonus"), "-8584035868854775808");
    PlayerPrefs::DeleteKey("Level");
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
}
}  // namespace
