#include "StagedInstall.h"

#include "TextConvert.h"

#include <windows.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::wstring StagingFolderOf(const std::wstring& gameDir)
{
    return gameDir + L".staging";
}

std::string MoveFilesOver(const std::wstring& from, const std::wstring& to)
{
    std::error_code ec;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = fs::path(to) / fs::relative(it->path(), from, ec);
        if (ec)
            break;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        if (!MoveFileExW(it->path().c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
            return "cannot move " + WideToAnsi(it->path().wstring()) + " over the game: error " +
                   std::to_string(GetLastError());
    }
    return ec ? "cannot go through " + WideToAnsi(from) + ": " + ec.message() : std::string();
}

bool RemoveFolderTree(const std::wstring& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
    return !ec && !fs::exists(folder, ec);
}
