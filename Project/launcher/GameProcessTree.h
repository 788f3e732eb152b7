#pragma once
#include "OwnedHandle.h"

#include <windows.h>

#include <cstddef>
#include <mutex>
#include <vector>

// The game's process and every process it started, directly or through one it started: a game may
// hand over to a process of its own, which draws the game's window and talks to the launcher. A handle
// to each process stays open while the launcher runs, so the number of a process that has ended is not
// given to another one while its children are looked for.
class GameProcessTree {
public:
    // The game's process, from now on owned here.
    void Adopt(HANDLE game);
    // Looks at the system's processes once and adds those that a known process has started. A process
    // that starts another and ends between two looks leaves that one unknown.
    void Refresh();
    // The numbers of the known processes, the game's own first; none before Adopt.
    std::vector<DWORD> Ids() const;
    // Every known process had ended, and a look after that found no process they started; false
    // before Adopt.
    bool Ended();
    // The game's own process has ended.
    bool FirstEnded() const;

private:
    struct Member {
        OwnedHandle process;
        DWORD id;
        FILETIME start;
    };
    std::size_t EndedCount() const;
    bool Known(DWORD id) const;
    bool AddIfStartedByMember(DWORD id, DWORD parentId);

    mutable std::mutex lock_;
    std::vector<Member> members_;
};
