/*
 * Checks that GetSystemUuid leaves a thread's COM state as it found it. It also checks that the OS
 * version is read and formatted as four dotted numbers. Finally it checks that
 * GetInteractiveUserSid answers with this process's own user and leaves no impersonation on the
 * thread. Each COM check runs on a new thread so the test thread's own apartment cannot affect the
 * result.
 */
#include "InteractiveUser.h"
#include "OsVersion.h"
#include "SystemUuid.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <sddl.h>

#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each HRESULT starts as E_FAIL. If the thread could not join COM, before stays E_FAIL and the
// ASSERT on it fails.
struct ApartmentAfterQuery {
    HRESULT before = E_FAIL;
    APTTYPE typeBefore = APTTYPE_CURRENT;
    HRESULT after = E_FAIL;
    APTTYPE typeAfter = APTTYPE_CURRENT;
    HRESULT afterCallerLeft = E_FAIL;
};

// Runs the management query on a fresh thread that joined COM with `mode`, and notes the thread's
// apartment before, after, and once the thread has left COM with its own single uninitialisation.
ApartmentAfterQuery QueryInApartment(DWORD mode)
{
    ApartmentAfterQuery seen;
    std::thread([&] {
        if (FAILED(CoInitializeEx(nullptr, mode)))
            return;
        APTTYPEQUALIFIER qualifier;
        seen.before = CoGetApartmentType(&seen.typeBefore, &qualifier);
        GetSystemUuid();
        seen.after = CoGetApartmentType(&seen.typeAfter, &qualifier);
        // After the caller's single CoUninitialize, a CO_E_NOTINITIALIZED answer shows that
        // GetSystemUuid balanced any initialisation it did. One extra initialisation would keep
        // the thread in COM.
        CoUninitialize();
        APTTYPE left;
        seen.afterCallerLeft = CoGetApartmentType(&left, &qualifier);
    }).join();
    return seen;
}

// Reads the process token's user SID as text. The first GetTokenInformation call only learns the
// buffer size. Any failure gives an empty string.
std::wstring OwnUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::wstring result;
    wchar_t* text = nullptr;
    if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        result = text;
        LocalFree(text);
    }
    CloseHandle(token);
    return result;
}

}  // namespace

TEST(GetSystemUuidTest, LeavesTheCallersSingleThreadedApartment)
{
    const ApartmentAfterQuery seen = QueryInApartment(COINIT_APARTMENTTHREADED);
    ASSERT_EQ(S_OK, seen.before);
    EXPECT_EQ(S_OK, seen.after);
    EXPECT_EQ(seen.typeBefore, seen.typeAfter);
    EXPECT_EQ(CO_E_NOTINITIALIZED, seen.afterCallerLeft) << "the query must leave COM exactly as often as it joined";
}

TEST(GetSystemUuidTest, LeavesTheCallersMultithreadedApartment)
{
    const ApartmentAfterQuery seen = QueryInApartment(COINIT_MULTITHREADED);
    ASSERT_EQ(S_OK, seen.before);
    EXPECT_EQ(S_OK, seen.after);
    // A multithreaded caller must still be in the MTA after the query.
    EXPECT_EQ(APTTYPE_MTA, seen.typeAfter);
    EXPECT_EQ(CO_E_NOTINITIALIZED, seen.afterCallerLeft) << "the query must leave COM exactly as often as it joined";
}

// A thread that never joined COM must not be left initialised by the query.
TEST(GetSystemUuidTest, ThreadWithoutComIsLeftWithout)
{
    HRESULT after = S_OK;
    std::thread([&] {
        GetSystemUuid();
        APTTYPE type;
        APTTYPEQUALIFIER qualifier;
        after = CoGetApartmentType(&type, &qualifier);
    }).join();
    EXPECT_EQ(CO_E_NOTINITIALIZED, after);
}

TEST(FormatFileVersionTest, FourPartsFromTheTwoHalves)
{
    // The high and low 16 bits of the first argument give the first two parts, and those of the
    // second give the last two. So 0x4A61 = 19041 and 0x093C = 2364.
    EXPECT_EQ(L"10.0.19041.2364", FormatFileVersion(0x000A0000, 0x4A61093C));
    // Each part is an unsigned 16-bit value, so 0xFFFF reads as 65535.
    EXPECT_EQ(L"65535.1.0.65535", FormatFileVersion(0xFFFF0001, 0x0000FFFF));
}

TEST(GetOsVersionTest, ReadsTheSystemLibrary)
{
    const std::wstring version = GetOsVersion();
    EXPECT_TRUE(std::regex_match(version, std::wregex(L"[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
}

// No shell runs for the tests' user here, or it runs as that same user: either way the answer is
// the program's own user.
TEST(GetInteractiveUserSidTest, DesktopUsersIdentifier)
{
    const std::wstring sid = GetInteractiveUserSid();
    EXPECT_EQ(0u, sid.rfind(L"S-1-5-", 0)) << sid;
    EXPECT_EQ(OwnUserSid(), sid);
}

TEST(GetInteractiveUserSidTest, ThreadKeepsItsOwnIdentity)
{
    GetInteractiveUserSid();
    HANDLE token = nullptr;
    // A failure with ERROR_NO_TOKEN shows that no impersonation token is left on the thread after
    // the call.
    EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) << "the thread still impersonates";
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_TOKEN), GetLastError());
    if (token)
        CloseHandle(token);
}
