#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/debug.h"
#include "platform/url_opener.h"

namespace {

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("url_opener_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log_ = dir_ / "run.log";
        ASSERT_TRUE(Debug::OpenLogFile(log_.string()));
    }
    void TearDown() override {
        Debug::CloseLogFile();
        std::filesystem::remove_all(dir_);
    }
    std::string Log() {
        Debug::CloseLogFile();
        return Slurp(log_);
    }

    std::filesystem::path dir_;
    std::filesystem::path log_;
};

TEST_F(UrlOpenerTest, OnlyWebUrlsAreOpened) {
    for (const char* url : {"https://play.google.com/store/apps/details?id=x", "http://a.test/",
                            "HTTPS://A.TEST/page"}) {
        EXPECT_TRUE(UrlOpener::IsWebUrl(url)) << url;
    }
    for (const char* url :
         {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x",
          "/usr/bin/xterm", "-e https://a.test", "https://a.test/\nsecond line"}) {
        EXPECT_FALSE(UrlOpener::IsWebUrl(url)) << url;
    }
}

// Tests run headless, so an accepted URL is only logged.
TEST_F(UrlOpenerTest, AHeadlessRunLogsTheUrlAndARefusalSaysSo) {
    EXPECT_TRUE(UrlOpener::OpenURL("https://www.velmora.com/privacy-policy.html"));
    EXPECT_FALSE(UrlOpener::OpenURL("file:///etc/passwd"));
    const std::string log = Log();
    EXPECT_NE(log.find("Opening URL https://www.velmora.com/privacy-policy.html"),
              std::string::npos);
    EXPECT_EQ(log.find("Opening URL file:"), std::string::npos);
    EXPECT_NE(log.find("Refusing to open"), std::string::npos);
}

// The opener gets the URL as one untouched argument: no shell splits it or runs what it holds.
TEST_F(UrlOpenerTest, TheUrlReachesTheProgramAsOneArgumentWithoutAShell) {
    const auto recorder = dir_ / "record.sh";
    const auto record = dir_ / "args.txt";
    {
        std::ofstream script(recorder);
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record.string() << "'\n";
    }
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    const auto planted = dir_ / "planted";
    const std::string url = "https://a.test/x?q=1 2;touch " + planted.string() + "&$(touch " +
                            planted.string() + ")`touch " + planted.string() + "`";
    const pid_t child = UrlOpener::Spawn(recorder.string(), {url});
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Slurp(record), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(planted));
}

TEST_F(UrlOpenerTest, TheOpenerInheritsNoFilesOfTheGame) {
    const auto lister = dir_ / "list.sh";
    const auto listed = dir_ / "fds.txt";
    {
        std::ofstream script(lister);
        script << "#!/bin/sh\nls -l /proc/$$/fd > '" << listed.string() << "'\n";
    }
    std::filesystem::permissions(lister, std::filesystem::perms::owner_all);
    // A file the game holds open without close-on-exec, as the preference store may be.
    const int held = open((dir_ / "held.txt").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(held, 3);
    const pid_t child = UrlOpener::Spawn(lister.string(), {"https://a.test"});
    close(held);
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    // By what the files are: the shell keeps files of its own under numbers the game may use.
    const std::string fds = Slurp(listed);
    EXPECT_NE(fds.find("fds.txt"), std::string::npos) << fds;
    EXPECT_EQ(fds.find("held.txt"), std::string::npos) << "the opener inherited the game's file\n"
                                                       << fds;
}

TEST_F(UrlOpenerTest, AMissingProgramEndsItsChildWithoutRunningAnything) {
    const pid_t child = UrlOpener::Spawn((dir_ / "no-such-opener").string(), {"https://a.test"});
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 127);
}

}  // namespace
