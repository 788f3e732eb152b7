/*
 * Tests IsGameExit, which decides whether a command string is a game-exit notice and, when the
 * settings file records a login source and a window, sends a copy-data record to that window.
 * GameCentre starts a separate receiver program and waits on a named event until it is ready. It
 * then reads the receiver's window handle, and later the bytes it received, from files in the
 * test's ScratchFolder. The GameExitRelay fixture writes the login source and window id into that
 * folder's settings file before each relay check. LogCapture counts log lines, including the check
 * that a token never appears in the log.
 */
#include "LoaderCommon.h"
#include "CopyDataNotice.h"
#include "GameExitRelay.h"
#include "SettingsFile.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One row of the notice table: the command string given to IsGameExit and whether it must count as
// a game-exit notice.
struct NoticeCase {
    const wchar_t* commandJson;
    bool notice;
};

// A game-centre window in another process, recording what it receives.
class GameCentre {
public:
    GameCentre(const ScratchFolder& folder, bool hang) : output_(folder.Join(L"received.bin"))
    {
        // The event name carries this process id, so concurrent test runs never share one; the
        // receiver gets the output path, the event name and, when asked, "hang" on its command
        // line.
        const std::wstring eventName = L"vemo_test_ready_" + std::to_wstring(GetCurrentProcessId());
        // Manual-reset and initially unset; the receiver sets it once its window exists and the
        // handle file is written.
        const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        std::wstring commandLine = L"\"" + GetModuleDir() + L"\\loader_copydata_receiver.exe\" \"" + output_ +
                                   L"\" " + eventName + (hang ? L" hang" : L"");
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // started_ first records whether the process was created, then whether it also became
        // ready within 30 seconds.
        started_ = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                  &process_);
        if (started_)
            started_ = WaitForSingleObject(ready, 30000) == WAIT_OBJECT_0;
        CloseHandle(ready);
        // The receiver writes its window handle as text to received.bin.hwnd; if that read is
        // empty, Started() stays false.
        window_ = folder.Read(L"received.bin.hwnd");
    }
    // Kills the receiver instead of asking it to close, because the hang variant would not answer,
    // then waits up to 30 seconds for it to end before closing both handles; this only happens
    // when CreateProcessW filled in the process handle.
    ~GameCentre()
    {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, 30000);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }

    bool Started() const { return started_ && !window_.empty(); }
    // The handle text is read as bytes and widened so it can be written into the settings file as
    // the window id.
    std::wstring Window() const { return AnsiToWide(window_); }
    // Written by the window before it answers, so it is complete once the send has returned.
    std::string Received(const ScratchFolder& folder) const { return folder.Read(L"received.bin"); }

private:
    std::wstring output_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    std::string window_;
};

// The exact bytes the receiver should record: an 8-byte kind of 1, a 4-byte size of 528, then the
// 528-byte record, 8 + 4 + 528 = 540 bytes in all, in the host's byte order.
std::string ExpectedRecord()
{
    const uint64_t kind = 1;
    const uint32_t size = 528;
    std::string bytes(reinterpret_cast<const char*>(&kind), 8);
    bytes.append(reinterpret_cast<const char*>(&size), 4);
    std::string record(528, '\0');
    record[0] = 1;     // 32-bit 1
    record[4] = '1';   // UTF-16 "1", then zeros
    record[524] = 1;   // 32-bit 1
    return bytes + record;
}

// Each test gets its own scratch folder to hold the settings file, and a log capture that starts
// with the test.
class GameExitRelay : public ::testing::Test {
protected:
    std::wstring Settings() const { return folder.Join(L"setting.xml"); }
    // Writes the window id only when it is non-empty, so a test can leave it unrecorded; a failed
    // ASSERT here returns from this helper only, and the calling test continues.
    void Record(const std::wstring& loginSource, const std::wstring& windowId)
    {
        ASSERT_TRUE(WriteLoginSource(Settings(), loginSource));
        if (!windowId.empty()) {
            ASSERT_TRUE(WriteWindowId(Settings(), windowId));
        }
    }

    ScratchFolder folder;
    LogCapture log;
};

} // namespace

TEST(GameExit, NoticeTable)
{
    // Only a number equal to 1 under "type" counts, or the exact bare forms "type:1" and
    // "{type:1}". A string "1", other values, wrong case, a leading or trailing blank, non-object
    // JSON and empty input are all refused.
    const NoticeCase cases[] = {
        {L"{\"type\":1}", true},
        {L"{\"type\":1.0}", true},
        {L"{\"type\":1,\"extra\":\"x\"}", true},
        {L"type:1", true},
        {L"{type:1}", true},
        {L"{\"type\":\"1\"}", false},
        {L"{\"type\":2}", false},
        {L"{\"type\":true}", false},
        {L"{\"type\":null}", false},
        {L"{\"type\":{\"a\":1}}", false},
        {L"{\"type\":[1]}", false},
        {L"{}", false},
        {L"[1]", false},
        {L"5", false},
        {L"\"type:1\"", false},
        {L"null\n", false},
        {L" type:1", false},
        {L"type:1 ", false},
        {L"{Type:1}", false},
        {L"TYPE:1", false},
        {L"--winid=123", false},
        {L"", false},
    };
    ScratchFolder folder; // holds no settings file: nothing is relayed
    for (const NoticeCase& c : cases)
        EXPECT_EQ(c.notice, IsGameExit(c.commandJson, folder.Join(L"setting.xml"))) << c.commandJson;
    // A 5000-deep run of '[' must be refused rather than parsed.
    EXPECT_FALSE(IsGameExit(std::wstring(5000, L'['), folder.Join(L"setting.xml"))) << "nesting too deep";
}

// A JSON notice logs its input and the notify line. The unquoted form logs the failed parse, then
// the type found by the fallback read. "null\n" logs only its input, with no parse or notify line.
TEST(GameExit, LogLinesOfTheNoticeAndOfTheFallback)
{
    ScratchFolder folder;
    const std::wstring settings = folder.Join(L"setting.xml");
    {
        LogCapture log;
        ASSERT_TRUE(IsGameExit(L"{\"type\":1}", settings));
        EXPECT_EQ(1u, log.Count("IsGameExit] : IsGameExit:{\"type\":1}\r\n"));
        EXPECT_EQ(1u, log.Count("IsGameExit] : game exit notify:{\"type\":1}\r\n"));
        // On the valid JSON path no failed-parse line (ending in "false") is written.
        EXPECT_EQ(0u, log.Count("false"));
    }
    {
        LogCapture log;
        ASSERT_TRUE(IsGameExit(L"{type:1}", settings));
        EXPECT_EQ(1u, log.Count("IsGameExit] : reader.parse:{type:1} false\r\n"));
        EXPECT_EQ(1u, log.Count("IsGameExit] : get type:1\r\n"));
        EXPECT_EQ(1u, log.Count("IsGameExit] : game exit notify:{type:1}\r\n"));
    }
    {
        LogCapture log;
        ASSERT_FALSE(IsGameExit(L"null\n", settings));
        EXPECT_EQ(1u, log.Count("IsGameExit:null"));
        EXPECT_EQ(0u, log.Count("reader.parse"));
        EXPECT_EQ(0u, log.Count("notify"));
    }
}

// The token appears in a full JSON command, an option form and an unterminated JSON string. The
// shape of each input is logged once, but the secret value never appears in the log.
TEST(GameExit, TokenNeverReachesTheLog)
{
    ScratchFolder folder;
    LogCapture log;
    EXPECT_FALSE(IsGameExit(L"{\"qzext\":\"e\",\"source\":\"QZ\",\"token\":\"s3cr3t\",\"tokenLogin\":\"1\"}\n",
                            folder.Join(L"setting.xml")));
    EXPECT_FALSE(IsGameExit(L"--token=s3cr3t", folder.Join(L"setting.xml")));
    EXPECT_FALSE(IsGameExit(L"{\"token\":\"s3cr3t", folder.Join(L"setting.xml")));
    EXPECT_EQ(3u, log.Count("IsGameExit:"));
    EXPECT_EQ(0u, log.Count("s3cr3t")) << log.Since();
}

// With a source and a live window recorded, exactly the expected record is received and the found
// window is logged once.
TEST_F(GameExitRelay, SendsTheRecordToTheRecordedWindow)
{
    GameCentre centre(folder, false);
    ASSERT_TRUE(centre.Started());
    Record(L"QZ", centre.Window());
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    EXPECT_EQ(ExpectedRecord(), centre.Received(folder));
    EXPECT_EQ(1u, log.Count("IsGameExit] : Corvane wnd get\r\n"));
}

// A login source other than "QZ" still enables the relay.
TEST_F(GameExitRelay, AnyRecordedLoginSourceCounts)
{
    GameCentre centre(folder, false);
    ASSERT_TRUE(centre.Started());
    Record(L"other", centre.Window());
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    EXPECT_EQ(ExpectedRecord(), centre.Received(folder));
}

// With an empty login source the notice is still recognised and logged, but no window lookup is
// attempted and nothing is received.
TEST_F(GameExitRelay, NothingIsSentWithoutALoginSource)
{
    GameCentre centre(folder, false);
    ASSERT_TRUE(centre.Started());
    Record(L"", centre.Window());
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    EXPECT_EQ("", centre.Received(folder));
    EXPECT_EQ(0u, log.Count("Corvane wnd"));
    EXPECT_EQ(1u, log.Count("game exit notify:"));
}

// With no window id recorded the result is still true, and the missing window is logged.
TEST_F(GameExitRelay, LoginSourceWithoutWindow)
{
    Record(L"QZ", L"");
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    EXPECT_EQ(1u, log.Count("IsGameExit] : Corvane wnd not get\r\n"));
}

// The window is destroyed right after it is created, so its handle names no window. The relay logs
// the failure, and SendCopyDataNotice refuses both that handle and null.
TEST_F(GameExitRelay, StaleWindowHandle)
{
    const HWND gone = CreateWindowW(L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, gone);
    DestroyWindow(gone);
    Record(L"QZ", std::to_wstring(reinterpret_cast<intptr_t>(gone)));
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    EXPECT_EQ(1u, log.Count("IsGameExit] : Corvane wnd gone or not answering:"));
    EXPECT_FALSE(SendCopyDataNotice(gone));
    EXPECT_FALSE(SendCopyDataNotice(nullptr));
}

// The receiver started with "hang" never answers. IsGameExit must still return, log the window as
// not answering, and leave nothing recorded.
TEST_F(GameExitRelay, HungWindowDoesNotHoldTheLoader)
{
    GameCentre centre(folder, true);
    ASSERT_TRUE(centre.Started());
    Record(L"QZ", centre.Window());
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    EXPECT_EQ(1u, log.Count("IsGameExit] : Corvane wnd gone or not answering:"));
    EXPECT_EQ("", centre.Received(folder));
}

// Reads leading blanks and decimal digits and stops at the first other character, so "  123abc"
// gives 123; empty or digitless text gives null.
TEST(CopyDataNotice, WindowFromDecimalReadsLikeTheRuntime)
{
    EXPECT_EQ(reinterpret_cast<HWND>(123), WindowFromDecimal(L"  123abc"));
    EXPECT_EQ(nullptr, WindowFromDecimal(L""));
    EXPECT_EQ(nullptr, WindowFromDecimal(L"abc"));
}
