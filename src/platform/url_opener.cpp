#include "platform/url_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/application.h"
#include "platform/debug.h"

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
}

// What a shell reports for a program it cannot find, and what the child reports the same way.
constexpr int kNotFound = 127;
// 0, 1 and 2 stay open.
constexpr unsigned kFirstInheritedFile = 3;
}  // namespace

bool UrlOpener::IsWebUrl(std::string_view url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
            return !HasControlCharacter(url);
        }
    }
    return false;
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (!IsWebUrl(url)) {
        Debug::LogWarning("Refusing to open a URL that is not http(s): " + url);
        return false;
    }
    Debug::Log("Opening URL " + url);
    if (Application::isHeadless()) return true;
    const pid_t child = Spawn("xdg-open", {url});
    if (child < 0) {
        Debug::LogWarning("Could not start xdg-open for " + url);
        return false;
    }
    // The opener may live as long as the browser it starts; reap it without holding the game.
    std::thread([child] {
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status) &&
            WEXITSTATUS(status) == kNotFound)
            Debug::LogWarning("xdg-open is not installed; the page could not be opened");
    }).detach();
    return true;
}

pid_t UrlOpener::Spawn(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> owned;
    owned.reserve(args.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The browser must not inherit the game's files (the preference store among them).
        close_range(kFirstInheritedFile, ~0U, 0);
        execvp(argv[0], argv.data());
        _exit(kNotFound);
    }
    return child;
}
