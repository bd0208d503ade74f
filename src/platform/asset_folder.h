#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The folder of the files the game ships (art, designer data). Every read of them takes its path
// from here, and the folder is found from where the program is, never from where it was built, so
// an installed or copied program finds its files and one without them says so.
namespace AssetFolder {
// Where a program at `program` looks, in order: the installed layout (<prefix>/bin/corvantis
// reads <prefix>/share/corvantis/assets) and a folder "assets" beside it (the build tree links
// the sources' one there).
std::vector<std::filesystem::path> Candidates(const std::filesystem::path& program);

struct LocateError {
    std::string message;
};
// The folder `given` (--assets), or without it the first candidate of `program` that exists.
// It must be a readable folder and hold a readable `requiredFile` (a path inside it; empty for
// none), so that a wrong folder is an error at start and not an empty screen.
std::variant<std::filesystem::path, LocateError> Locate(const std::filesystem::path& given,
                                                        const std::filesystem::path& program,
                                                        std::string_view requiredFile);

// The running program's own file (/proc/self/exe).
std::filesystem::path RunningProgram();

// The folder in use: set once at start-up from Locate; empty until then.
void Set(std::filesystem::path folder);
const std::filesystem::path& Get();
// A path inside the folder in use ("art/symbols/cherry.svg"); an absolute path stays as it is.
std::filesystem::path Of(std::string_view path);
}  // namespace AssetFolder
