#pragma once

#include <filesystem>

// The folder of the player's data (--data-dir): the preference store and the other files a run
// keeps there. The application sets it at start-up; empty until then, and files that would live
// in it are kept in memory.
namespace DataFolder {
void Set(std::filesystem::path folder);
const std::filesystem::path& Get();
}  // namespace DataFolder
