/*
 * Records an installed game for the current user. WriteInstallInfo first deletes the old desktop
 * shortcut and the old uninstall key under HKEY_CURRENT_USER. It then makes a new shortcut, unless
 * the source is "QZ", and a new uninstall key holding five text values. Both the shortcut path and
 * the key name come from InstallInfo. WriteInstallInfo does nothing without an install folder, and
 * no registry key is touched without a short name.
 */
#include "InstallInfo.h"

#include "LoaderCommon.h"
#include "Logger.h"
#include "OwnedRegKey.h"

#include <windows.h>
#include <shlwapi.h>

#include <cwctype>

namespace {

const wchar_t kUninstallRoot[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const wchar_t kDisplayVersion[] = L"3.0.0.19";
const wchar_t kMainProgram[] = L"vemoqz_main.exe";

std::wstring UninstallerName(const std::wstring& shortName)
{
    std::wstring name = shortName;
    // Only the first letter is raised: "vemoqz" gives "VemoqzGameLauncherUninst.exe", and an empty
    // name gives just "GameLauncherUninst.exe".
    if (!name.empty())
        name[0] = static_cast<wchar_t>(std::towupper(name[0]));
    return name + L"GameLauncherUninst.exe";
}

LONG SetText(HKEY key, const wchar_t* name, const std::wstring& value)
{
    // The size is in bytes and includes the terminating null, as REG_SZ data needs: a 3-character
    // value is written as 8 bytes.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// An empty name would name the whole list of installed programs.
void DeleteOldEntry(const std::wstring& shortName)
{
    if (shortName.empty())
        return;
    OwnedRegKey root;
    // The root is opened with creation, so a missing root is made rather than ending here.
    // SHDeleteKeyW then removes the named key with all its subkeys and values.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kUninstallRoot, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        root.Receive(), nullptr) != ERROR_SUCCESS)
        return;
    SHDeleteKeyW(root.get(), shortName.c_str());
}

}  // namespace

std::wstring DesktopShortcutPath(const InstallInfo& info)
{
    if (info.desktopDir.empty())
        return std::wstring();
    return info.desktopDir + L"\\" + info.gameTitle + L".lnk";
}

void DeleteDesktopShortcut(const InstallInfo& info)
{
    const std::wstring shortcut = DesktopShortcutPath(info);
    if (shortcut.empty()) {
        VEMO_LOG(0, L"the desktop folder is unknown: no shortcut is deleted");
        return;
    }
    DeleteFileW(shortcut.c_str());
}

void CreateDesktopShortcut(const InstallInfo& info)
{
    // The source is compared exactly, so "qz" still gets a shortcut.
    if (info.source == L"QZ")
        return;
    const std::wstring shortcut = DesktopShortcutPath(info);
    if (shortcut.empty()) {
        VEMO_LOG(0, L"the desktop folder is unknown: no shortcut is made");
        return;
    }
    // The same program path serves as the shortcut's icon and, through CreateShortcut, fixes its
    // working folder.
    const std::wstring target = info.installDir + L"\\" + kMainProgram;
    CreateShortcut(shortcut.c_str(), target.c_str(), target.c_str());
}

void WriteUninstallEntry(const InstallInfo& info)
{
    if (info.shortName.empty())
        return;
    OwnedRegKey entry;
    const std::wstring path = std::wstring(kUninstallRoot) + L"\\" + info.shortName;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        entry.Receive(), nullptr) != ERROR_SUCCESS)
        return;
    // Every value is built before any is written, and the array order is the write order. A
    // failure at "DisplayName" leaves only DisplayVersion and DisplayIcon written.
    const struct {
        const wchar_t* name;
        std::wstring value;
    } values[] = {
        {L"DisplayVersion", kDisplayVersion},
        {L"DisplayIcon", info.installDir + L"\\" + kMainProgram},
        {L"DisplayName", info.gameTitle},
        {L"Publisher", L""},
        {L"UninstallString", info.installDir + L"\\" + UninstallerName(info.shortName)},
    };
    for (const auto& value : values)
        if (SetText(entry.get(), value.name, value.value) != ERROR_SUCCESS)
            break;
}

void WriteInstallInfo(const InstallInfo& info)
{
    if (info.installDir.empty()) {
        VEMO_LOG(0, L"the install folder is unknown: no install information is written");
        return;
    }
    // Deleting before creating replaces a shortcut of the same name; with a "QZ" source the old
    // shortcut is only removed.
    DeleteDesktopShortcut(info);
    DeleteOldEntry(info.shortName);
    CreateDesktopShortcut(info);
    WriteUninstallEntry(info);
}
