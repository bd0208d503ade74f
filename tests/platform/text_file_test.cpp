#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
  protected:
    fs::path Path(const char* name) const { return fs::path(::testing::TempDir()) / name; }
};

TEST_F(TextFileTest, ReadsARegularFileWholeUpToItsLimit) {
    const fs::path file = Path("exact.txt");
    std::ofstream(file, std::ios::binary) << std::string(1000, 'x') << '\0' << "tail";
    const TextFile read = ReadTextFile(file, 1005);
    ASSERT_TRUE(read.text) << read.error;
    EXPECT_EQ(read.text->size(), 1005u);
    EXPECT_EQ(read.text->substr(1001), "tail");

    const TextFile tooLong = ReadTextFile(file, 1004);
    EXPECT_FALSE(tooLong.text);
    EXPECT_EQ(tooLong.error, "is larger than 1004 bytes");
}

TEST_F(TextFileTest, OnlyARegularFileIsRead) {
    // A pipe without a writer would block an ordinary open for ever.
    const fs::path pipe = Path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& path : {pipe, fs::path(::testing::TempDir()), fs::path("/dev/zero")}) {
        const TextFile read = ReadTextFile(path, 1 << 20);
        EXPECT_FALSE(read.text) << path;
        EXPECT_EQ(read.error, "is not a regular file") << path;
    }
    EXPECT_EQ(ReadTextFile(Path("missing.txt"), 10).error, "cannot be read");
}
}  // namespace
