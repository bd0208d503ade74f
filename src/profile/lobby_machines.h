#pragma once

#include <string>
#include <variant>
#include <vector>

#include "profile/lobby.h"

struct LobbyMachinesError {
    std::string message;
};

// The lobby's machines from designer data: {"machines": [{"icon", "iconName", "sceneName",
// "levelToUnlock"}, ...]}, in display order. Icons load from the asset folder.
std::variant<std::vector<LevelInfo>, LobbyMachinesError> ParseLobbyMachines(std::string_view json);
std::variant<std::vector<LevelInfo>, LobbyMachinesError> LoadLobbyMachines(const std::string& path);
