/*
 * Sends the engine log to a temporary file for as long as the object lives and reads that file
 * again on each call, so a result holds what has been logged up to then.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/debug.h"

// Collects the engine log's lines while it lives: errors() gives the error lines and lines()
// every line, each without its frame number and level.
class LogCapture {
  public:
    LogCapture() {
        // Numbers the files within the process, so that successive captures do not share one.
        static std::atomic<int> count = 0;
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("log_capture_" + std::to_string(count++) + ".txt");
        Debug::OpenLogFile(path_.string());
    }
    ~LogCapture() {
        // The log is closed before the file is removed, since some platforms refuse to delete an
        // open file.
        Debug::CloseLogFile();
        std::filesystem::remove(path_);
    }
    // A copy would close the log and delete the file while the first object still needs them.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors() const { return Read(true); }
    std::vector<std::string> lines() const { return Read(false); }

  private:
    std::vector<std::string> Read(bool errorsOnly) const {
        std::ifstream file(path_);
        std::vector<std::string> out;
        for (std::string line; std::getline(file, line);) {
            line = line.substr(line.find("] ") + 2);
            const bool error = line.starts_with("error: ");
            if (errorsOnly && !error) continue;
            // 7 is the length of "error: ".
            if (error) line = line.substr(7);
            out.push_back(line);
        }
        return out;
    }

    std::filesystem::path path_;
};
