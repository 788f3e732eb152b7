#pragma once
#include <windows.h>

#include <string>

// A package is unpacked into a staging folder beside the game folder and moved over the installed game
// only once the whole archive came out, so a broken package leaves the installed game as it was.

// The staging folder of a game folder (no trailing backslash).
std::wstring StagingFolderOf(const std::wstring& gameDir);

// How a move of the staging folder over the game ended.
struct MoveOutcome {
    DWORD error = ERROR_SUCCESS;  // the Windows error that stopped the move; ERROR_SUCCESS when all moved
    std::string what;             // what failed, for the log
    bool undone = true;           // after a failure: the game folder is as it was before the move
};

// Moves every file under `from` to the same place under `to`, replacing what is there; files under
// `to` that `from` does not hold stay. Each replaced file is first moved aside, so when one cannot be
// moved (a file of the game held open) every step is taken back: the game folder is as it was and the
// files not yet put back wait under `from` again.
MoveOutcome MoveFilesOver(const std::wstring& from, const std::wstring& to);

// Removes the folder and everything in it; true when it is gone (or was never there).
bool RemoveFolderTree(const std::wstring& folder);
