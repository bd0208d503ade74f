#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

// The real binary run to its end, as players, tools and CI run it.
struct RunResult {
    int status;
    std::string output;
};

// A shell command's status and its output, standard error included.
inline RunResult RunCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// prefix runs before the game (an environment change: "env -u DISPLAY").
inline RunResult RunGame(const std::string& arguments, const std::string& prefix = "") {
    return RunCommand(prefix + " " + CORVANTIS_BINARY + " " + arguments);
}

// A file's whole text (a log, a written machine file); empty when there is none.
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// How often what occurs in text.
inline size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The values of `corvantis prefs`'s text, by key.
inline std::map<std::string, std::string> PrefsText(const std::string& text) {
    std::istringstream lines(text);
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find('\t');
        const auto second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        values[line.substr(0, first)] = line.substr(second + 1);
    }
    return values;
}
// What `corvantis prefs` prints, by key.
inline std::map<std::string, std::string> Prefs(const std::filesystem::path& dataDir) {
    return PrefsText(RunGame("prefs --data-dir " + dataDir.string()).output);
}
