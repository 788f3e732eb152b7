/*
 * Tests WriteInstallInfo, which writes a per-user uninstall entry under HKEY_CURRENT_USER and a
 * desktop shortcut, together with GetFileParam and GetInstallDir, which read that entry back. The
 * fixture gives each run a short name and title holding its process id, so runs do not clash. It
 * reads values through the registry and shortcut targets through the shell link COM object. Its
 * destructor deletes both the entry and the shortcut.
 */
#include "InstallInfo.h"
#include "LoaderCommon.h"
#include "UninstallEntry.h"

#include "ComApartment.h"
#include "CurrentFolder.h"
#include "ScratchFolder.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Joined with the short name to give the entry's key path under HKEY_CURRENT_USER.
const wchar_t kUninstallRoot[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// An entry and a shortcut named for this test process alone, removed afterwards.
class InstallInfoTest : public ::testing::Test {
protected:
    InstallInfoTest()
    {
        const std::wstring id = std::to_wstring(GetCurrentProcessId());
        info.installDir = L"C:\\Program Files (x86)\\vemoqz";
        info.shortName = L"vemoqz_test_" + id;
        info.gameTitle = L"Vemoland test " + id;
        info.desktopDir = GetDesktopDir();
    }
    // Runs even after a failed assertion, so a failing test still leaves no entry or shortcut
    // behind.
    ~InstallInfoTest() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, EntryPath().c_str());
        DeleteFileW(DesktopShortcutPath(info).c_str());
    }

    std::wstring EntryPath() const { return kUninstallRoot + info.shortName; }

    // Creates the key if needed and writes a REG_SZ value whose byte count includes the ending
    // zero; "old=1" is 6 wide characters, or 12 bytes.
    void SetOld(const wchar_t* name, const std::wstring& value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, EntryPath().c_str(), 0, nullptr, 0, KEY_WRITE,
                                                 nullptr, &key, nullptr));
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    // The value with its type; "<missing>" when it is not there.
    std::wstring Read(const wchar_t* name) const
    {
        // A value longer than the buffer makes RegGetValueW fail, and that also reads as
        // "<missing>".
        wchar_t buffer[MAX_PATH] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, EntryPath().c_str(), name, RRF_RT_ANY, &type, buffer, &size) !=
            ERROR_SUCCESS)
            return L"<missing>";
        // RRF_RT_ANY accepts any type, so a value written with a non-string type shows as "<not
        // text>" instead of passing as text.
        return type == REG_SZ ? std::wstring(buffer) : L"<not text>";
    }

    // The shortcut's target, or empty when there is no shortcut.
    std::wstring ShortcutTarget() const
    {
        // Loads the .lnk through IShellLinkW and its IPersistFile. SLGP_RAWPATH returns the stored
        // path unexpanded. A failed load leaves the target empty.
        IShellLinkW* link = nullptr;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&link))))
            return L"<no shell link>";
        std::wstring target;
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(DesktopShortcutPath(info).c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH)))
                target = path;
            file->Release();
        }
        link->Release();
        return target;
    }

    ComApartment com;
    InstallInfo info;
};

}  // namespace

// The old FileParam is removed rather than kept, the old DisplayName is overwritten, and the
// install folder read back ends in a backslash. The expected UninstallString begins the short name
// with a capital letter.
TEST_F(InstallInfoTest, ReplacesTheOldEntryAndItsFileParam)
{
    SetOld(L"FileParam", L"old=1");
    SetOld(L"DisplayName", L"old title");
    ASSERT_EQ(L"old=1", GetFileParam(info.shortName));

    WriteInstallInfo(info);

    EXPECT_EQ(L"", GetFileParam(info.shortName));
    EXPECT_EQ(L"<missing>", Read(L"FileParam"));
    EXPECT_EQ(L"3.0.0.19", Read(L"DisplayVersion"));
    EXPECT_EQ(L"C:\\Program Files (x86)\\vemoqz\\vemoqz_main.exe", Read(L"DisplayIcon"));
    EXPECT_EQ(info.gameTitle, Read(L"DisplayName"));
    EXPECT_EQ(L"", Read(L"Publisher"));
    EXPECT_EQ(L"C:\\Program Files (x86)\\vemoqz\\Vemoqz_test_" + std::to_wstring(GetCurrentProcessId()) +
                  L"GameLauncherUninst.exe",
              Read(L"UninstallString"));
    EXPECT_EQ(L"C:\\Program Files (x86)\\vemoqz\\", GetInstallDir(info.shortName));
}

TEST_F(InstallInfoTest, ShortcutForEverySourceButQZ)
{
    // The match is on exactly "QZ", so "qz", empty and other sources all get a shortcut.
    const struct {
        const wchar_t* source;
        bool shortcut;
    } cases[] = {{L"", true}, {L"QZ", false}, {L"qz", true}, {L"web", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << std::string(c.source, c.source + wcslen(c.source)));
        info.source = c.source;
        WriteInstallInfo(info);
        EXPECT_EQ(info.gameTitle, Read(L"DisplayName"));
        // The QZ row runs after a row that made the shortcut, so it also shows that writing with
        // source QZ leaves no shortcut file behind.
        if (c.shortcut)
            EXPECT_EQ(L"C:\\Program Files (x86)\\vemoqz\\vemoqz_main.exe", ShortcutTarget());
        else
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(DesktopShortcutPath(info).c_str()));
    }
}

// A folder the system could not tell never turns into the root of the current drive. Without the
// desktop folder the shortcut of that name at the root is neither deleted nor replaced, and the
// entry is still written; without the install folder nothing is written at all.
TEST_F(InstallInfoTest, UnknownFoldersLeaveTheDriveRootAlone)
{
    ScratchFolder scratch;
    // Makes the scratch folder current, so any path resolved against the current drive would land
    // at that drive's root.
    const CurrentFolder here(scratch.Path());
    // The first three characters are the drive root, such as "C:\", giving "C:\<title>.lnk".
    // CREATE_NEW fails if that file already exists, which stops the test before it touches an
    // existing file.
    const std::wstring atRoot = scratch.Path().substr(0, 3) + info.gameTitle + L".lnk";
    const HANDLE marker = CreateFileW(atRoot.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, marker);
    DWORD written = 0;
    WriteFile(marker, "marker", 6, &written, nullptr);
    CloseHandle(marker);

    info.desktopDir.clear();
    WriteInstallInfo(info);
    // The file must still hold exactly the six marker bytes, so it was neither replaced nor
    // deleted.
    EXPECT_EQ("marker",
              ReadAndCloseFile(CreateFileW(atRoot.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)));
    EXPECT_EQ(info.gameTitle, Read(L"DisplayName"));

    // Clears the entry so the second half can show that nothing at all is written.
    RegDeleteTreeW(HKEY_CURRENT_USER, EntryPath().c_str());
    info.desktopDir = GetDesktopDir();
    info.installDir.clear();
    WriteInstallInfo(info);
    EXPECT_EQ(L"<missing>", Read(L"DisplayName"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(DesktopShortcutPath(info).c_str()));
    DeleteFileW(atRoot.c_str());
}
