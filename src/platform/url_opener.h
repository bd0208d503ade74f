#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

// Opening web pages from the game (the store page, the privacy policy).
namespace UrlOpener {
// Only http and https URLs are handed on.
bool IsWebUrl(std::string_view url);
// Hands the URL to the desktop's opener (xdg-open) as its one argument; a headless run only
// logs "Opening URL <url>". False, with a log line, when the URL is refused or the opener
// cannot be started.
bool OpenURL(const std::string& url);
// Starts program with args as its arguments through execvp, so no shell ever reads them.
// Returns the child's id, or -1. The caller reaps the child.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args);
}  // namespace UrlOpener
