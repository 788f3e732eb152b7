#include "StagedInstall.h"

#include "TextConvert.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The package's entries, relative to the staging folder, parents before their content.
std::vector<fs::path> PackageEntries(const fs::path& from, std::error_code& ec)
{
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path().lexically_relative(from));
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool Exists(const fs::path& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const fs::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// One move, made in order and taken back in reverse: a file or folder moved, or a folder made (no source).
struct Step {
    fs::path source;
    fs::path target;
};

class Journal {
public:
    explicit Journal(const fs::path& aside) : aside_(aside) {}

    bool Move(const fs::path& source, const fs::path& target)
    {
        if (!MakeFolder(target.parent_path()) ||
            !MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH))
            return false;
        steps_.push_back({source, target});
        return true;
    }

    // Makes the folder and those above it that are missing, each taken back on undo.
    bool MakeFolder(const fs::path& folder)
    {
        if (folder.empty() || IsFolder(folder))
            return true;
        if (!MakeFolder(folder.parent_path()) || !CreateDirectoryW(folder.c_str(), nullptr))
            return false;
        steps_.push_back({fs::path(), folder});
        return true;
    }

    // Moves what the game holds at `target` into the aside folder, so the package's entry can take its place.
    bool MoveAside(const fs::path& relative, const fs::path& target)
    {
        return !Exists(target) || Move(target, aside_ / relative);
    }

    // Takes every step back, the last first; false when one of them cannot be.
    bool Undo()
    {
        bool whole = true;
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
            const bool undone = step->source.empty()
                                    ? RemoveDirectoryW(step->target.c_str()) != FALSE
                                    : MoveFileExW(step->target.c_str(), step->source.c_str(),
                                                  MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != FALSE;
            whole = whole && undone;
        }
        steps_.clear();
        return whole;
    }

private:
    const fs::path aside_;
    std::vector<Step> steps_;
};

// Puts one entry of the package in place under `to`; false with the Windows error when it cannot.
bool PlaceEntry(Journal& journal, const fs::path& relative, const fs::path& from, const fs::path& to)
{
    const fs::path source = from / relative;
    const fs::path target = to / relative;
    if (IsFolder(source))
        return IsFolder(target) || (journal.MoveAside(relative, target) && journal.MakeFolder(target));
    return journal.MoveAside(relative, target) && journal.Move(source, target);
}

}  // namespace

std::wstring StagingFolderOf(const std::wstring& gameDir)
{
    return gameDir + L".staging";
}

MoveOutcome MoveFilesOver(const std::wstring& from, const std::wstring& to)
{
    MoveOutcome outcome;
    // What the package replaces waits here until the whole package is in; left over from an earlier
    // run, it no longer belongs to any install.
    const std::wstring aside = to + L".replaced";
    if (!RemoveFolderTree(aside)) {
        outcome.error = ERROR_SHARING_VIOLATION;
        outcome.what = "the files replaced by an earlier update are still in use: " + WideToAnsi(aside);
        return outcome;
    }
    std::error_code ec;
    const std::vector<fs::path> entries = PackageEntries(from, ec);
    if (ec) {
        outcome.error = static_cast<DWORD>(ec.value());
        outcome.what = "cannot go through " + WideToAnsi(from) + ": " + ec.message();
        return outcome;
    }
    Journal journal(aside);
    for (const fs::path& relative : entries) {
        if (PlaceEntry(journal, relative, from, to))
            continue;
        outcome.error = GetLastError();
        outcome.what =
            "cannot move " + WideToAnsi(relative.wstring()) + " over the game: error " + std::to_string(outcome.error);
        outcome.undone = journal.Undo();
        return outcome;
    }
    RemoveFolderTree(aside);
    return outcome;
}

bool RemoveFolderTree(const std::wstring& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
    return !ec && !fs::exists(folder, ec);
}
