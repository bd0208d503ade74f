/*
 * Finds the game's asset folder, checks that it is usable and then resolves paths inside it.
 * Locate takes the given folder or the first existing candidate near the program, and returns
 * either an absolute path or a message fit to show. It stores nothing itself: the caller passes
 * the result to Set, and Get and Of read it from there.
 */
#include "platform/asset_folder.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
fs::path& Folder() {
    static fs::path folder;
    return folder;
}

std::string Quoted(const fs::path& path) {
    std::string text(1, '\'');
    text.append(path.string()).push_back('\'');
    return text;
}

// What keeps `folder` from being the asset folder, or an empty text.
std::string Problem(const fs::path& folder, std::string_view requiredFile) {
    // The error_code overloads turn a file system failure into a message here instead of an
    // exception.
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) return "the asset folder " + Quoted(folder) + " does not exist";
    if (!fs::is_directory(status)) return Quoted(folder) + " is not a folder";
    // Opening the listing is the test for read permission, which the status check doesn't give.
    fs::directory_iterator listing(folder, error);
    if (error) return "cannot read the asset folder " + Quoted(folder) + ": " + error.message();
    if (requiredFile.empty()) return {};
    const fs::path file = folder / requiredFile;
    // The file is really opened, since one that exists may still be unreadable.
    if (!fs::is_regular_file(file, error) || !std::ifstream(file, std::ios::binary)) {
        return Quoted(folder) + " is not the game's asset folder: it holds no readable " +
               std::string(requiredFile);
    }
    return {};
}
}  // namespace

std::vector<fs::path> AssetFolder::Candidates(const fs::path& program) {
    const fs::path folder = program.parent_path();
    return {(folder / CORVANTIS_ASSETS_FROM_BINDIR).lexically_normal(), folder / "assets"};
}

std::variant<fs::path, AssetFolder::LocateError> AssetFolder::Locate(
    const fs::path& given, const fs::path& program, std::string_view requiredFile) {
    fs::path folder = given;
    if (folder.empty()) {
        const auto candidates = Candidates(program);
        for (const fs::path& candidate : candidates) {
            std::error_code error;
            // Only existence counts here. A candidate that exists but is unusable is reported by
            // Problem below; the search doesn't move on to the next one.
            if (fs::exists(candidate, error)) {
                folder = candidate;
                break;
            }
        }
        if (folder.empty()) {
            return LocateError{"cannot find the game's assets (looked in " +
                               Quoted(candidates.front()) + " and " + Quoted(candidates.back()) +
                               ")"};
        }
    }
    if (std::string problem = Problem(folder, requiredFile); !problem.empty()) {
        return LocateError{std::move(problem)};
    }
    // Made absolute so that a later change of working directory doesn't move the assets.
    return fs::absolute(folder).lexically_normal();
}

fs::path AssetFolder::RunningProgram() {
    std::error_code error;
    // A failed read gives an empty path, not an exception; the second candidate is then "assets"
    // under the working directory.
    return fs::read_symlink("/proc/self/exe", error);
}

void AssetFolder::Set(fs::path folder) {
    Folder() = std::move(folder);
}

const fs::path& AssetFolder::Get() {
    return Folder();
}

fs::path AssetFolder::Of(std::string_view path) {
    // Before Set the folder is empty, so a relative path comes back unchanged.
    return Folder() / path;
}
