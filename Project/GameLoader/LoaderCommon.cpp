/*
 * Wraps the shell and COM calls the loader needs. Special folders are read into strings, which are
 * empty on failure. It also replaces text and writes a .lnk shortcut through the shell link
 * object, which needs COM already initialised on the calling thread.
 */
#include "LoaderCommon.h"

#include "ComRef.h"
#include "ModulePath.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

namespace {

std::wstring SpecialFolder(int csidl)
{
    // The buffer is MAX_PATH characters, the size SHGetSpecialFolderPathW expects. Passing FALSE
    // for creation leaves a missing folder missing.
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, csidl, FALSE))
        return std::wstring();
    return folder;
}

std::wstring WorkingFolderOf(const std::wstring& target)
{
    // A backslash wins over a forward slash. A path with neither becomes its own working folder.
    size_t cut = target.rfind(L'\\');
    if (cut == std::wstring::npos)
        cut = target.rfind(L'/');
    return cut == std::wstring::npos ? target : target.substr(0, cut);
}

}  // namespace

std::wstring GetModuleDir()
{
    return ModuleFolder();
}

void ReplaceAll(std::wstring& text, const std::wstring& find, const std::wstring& replacement)
{
    if (find.empty())
        return;
    // The search resumes after the inserted text. Replacing "x" by "yx" in "xx": a match at 0
    // gives "yxx"; the next search starts at 2, a match there gives "yxyx", and the search from 4
    // finds nothing.
    for (size_t at = text.find(find); at != std::wstring::npos; at = text.find(find, at + replacement.size()))
        text.replace(at, find.size(), replacement);
}

std::wstring GetDesktopDir()
{
    return SpecialFolder(CSIDL_DESKTOPDIRECTORY);
}

std::wstring GetProgramFilesX86Dir()
{
    return SpecialFolder(CSIDL_PROGRAM_FILESX86);
}

std::wstring GetLocalAppDataDir()
{
    return SpecialFolder(CSIDL_LOCAL_APPDATA);
}

bool CreateShortcut(const wchar_t* shortcutPath, const wchar_t* targetPath, const wchar_t* iconPath)
{
    ComRef<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.ReceiveVoid())))
        return false;
    // The setters' results are not checked; only QueryInterface and Save decide the return value.
    link->SetPath(targetPath);
    link->SetArguments(L"");
    link->SetIconLocation(iconPath, 0);
    link->SetWorkingDirectory(WorkingFolderOf(targetPath).c_str());
    ComRef<IPersistFile> file;
    // Save with TRUE makes the saved file the link's current file.
    return SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid())) &&
           SUCCEEDED(file->Save(shortcutPath, TRUE));
}
