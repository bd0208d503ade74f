#pragma once

#include <string>
#include <string_view>

// The engine log: debug lines to standard error and, when opened, to a log file. Each line carries
// the frame number it was written in.
namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// Routes lines to a file as well; returns false when the file cannot be opened.
bool OpenLogFile(const std::string& path);
void CloseLogFile();
// Silences standard error (tests that drive the engine in-process).
void SetQuiet(bool quiet);
void SetFrame(long frame);
}  // namespace Debug
