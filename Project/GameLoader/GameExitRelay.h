// The game-exit notice: the launcher starts the loader once more with {"type":1} when a game ends,
// and the loader passes the news on to the game-centre window of the last normal start.
#pragma once

#include <string>

// True when the start carries the notice; the relay has then been done and the process ends.
bool IsGameExit(const std::wstring& commandJson);

// The same, with the settings file given.
bool IsGameExit(const std::wstring& commandJson, const std::wstring& settingsPath);
