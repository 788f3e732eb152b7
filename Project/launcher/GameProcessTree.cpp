#include "GameProcessTree.h"

#include <tlhelp32.h>

#include <utility>

namespace {

struct ProcessEntry {
    DWORD id;
    DWORD parentId;
};

std::vector<ProcessEntry> RunningProcesses()
{
    std::vector<ProcessEntry> processes;
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return processes;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        processes.push_back({entry.th32ProcessID, entry.th32ParentProcessID});
    return processes;
}

bool StartTime(HANDLE process, FILETIME& start)
{
    FILETIME unused{};
    return GetProcessTimes(process, &start, &unused, &unused, &unused) != FALSE;
}

bool HasEnded(HANDLE process)
{
    return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

}  // namespace

void GameProcessTree::Adopt(HANDLE game)
{
    Member member{OwnedHandle(game), GetProcessId(game), {}};
    StartTime(game, member.start);
    std::lock_guard<std::mutex> lock(lock_);
    members_.push_back(std::move(member));
}

void GameProcessTree::Refresh()
{
    const std::vector<ProcessEntry> processes = RunningProcesses();
    std::lock_guard<std::mutex> lock(lock_);
    // A snapshot may list a child before its parent: look again until a pass adds nothing.
    for (std::size_t known = 0; known != members_.size();) {
        known = members_.size();
        for (const ProcessEntry& process : processes)
            if (!Known(process.id))
                AddIfStartedByMember(process.id, process.parentId);
    }
}

std::vector<DWORD> GameProcessTree::Ids() const
{
    std::lock_guard<std::mutex> lock(lock_);
    std::vector<DWORD> ids;
    for (const Member& member : members_)
        ids.push_back(member.id);
    return ids;
}

bool GameProcessTree::Ended()
{
    // The look comes after the test of those known: a process they started before they ended is then
    // either seen by it or ended itself. Another thread's look may add processes meanwhile: then the
    // count tells.
    const std::size_t ended = EndedCount();
    if (ended == 0)
        return false;
    Refresh();
    std::lock_guard<std::mutex> lock(lock_);
    return members_.size() == ended;
}

// How many processes are known when all of them have ended; 0 when one still runs or none is known.
std::size_t GameProcessTree::EndedCount() const
{
    std::lock_guard<std::mutex> lock(lock_);
    for (const Member& member : members_)
        if (!HasEnded(member.process.get()))
            return 0;
    return members_.size();
}

bool GameProcessTree::FirstEnded() const
{
    std::lock_guard<std::mutex> lock(lock_);
    return !members_.empty() && HasEnded(members_.front().process.get());
}

bool GameProcessTree::Known(DWORD id) const
{
    for (const Member& member : members_)
        if (member.id == id)
            return true;
    return false;
}

// Its parent's number is a member's, and it started no earlier than that member: the number may have
// belonged to an earlier process before the member had it.
bool GameProcessTree::AddIfStartedByMember(DWORD id, DWORD parentId)
{
    for (const Member& parent : members_) {
        if (parent.id != parentId)
            continue;
        OwnedHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
        FILETIME start{};
        if (!process || !StartTime(process.get(), start) || CompareFileTime(&start, &parent.start) < 0)
            return false;
        members_.push_back({std::move(process), id, start});
        return true;
    }
    return false;
}
