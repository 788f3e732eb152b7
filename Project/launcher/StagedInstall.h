#pragma once
#include <string>

// A package is unpacked into a staging folder beside the game folder and moved over the installed game
// only once the whole archive came out, so a broken package leaves the installed game as it was.

// The staging folder of a game folder (no trailing backslash).
std::wstring StagingFolderOf(const std::wstring& gameDir);

// Moves every file under `from` to the same place under `to`, replacing what is there; files under
// `to` that `from` does not hold stay. Empty on success, else what failed (some files may have moved).
std::string MoveFilesOver(const std::wstring& from, const std::wstring& to);

// Removes the folder and everything in it; true when it is gone (or was never there).
bool RemoveFolderTree(const std::wstring& folder);
