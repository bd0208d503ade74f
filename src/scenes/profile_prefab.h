#pragma once

#include "platform/prefab.h"

// The profile's own layer: its top bar is drawn by its own camera in every scene.
inline constexpr int kProfileLayer = 5;

// The template of the player profile: the "UserData" object tagged "Player" with its audio
// source, and the top bar with the coin, level and experience displays under "CoinInfo",
// "LevelInfo" and "ExpInfo".
const Prefab& ProfilePrefab();

// The one profile of the run: the existing "UserData(Clone)", else a new one from the template
// (a scene opened straight from the command line).
void FindOrCreateProfile();
