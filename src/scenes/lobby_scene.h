#pragma once

// "Lobby": the machine-selection screen.
void BuildLobbyScene();
