/*
 * Checks IsGameExit, which decides from the command JSON whether the loader got the game-exit
 * notice (type 1). When it did, IsGameExit relays a WM_COPYDATA record to the window id read from
 * setting.xml. The table tests fix which texts count, including the non-JSON forms type:1 and
 * {type:1}. The log tests fix that the command JSON is logged only as parsed, with token and qzext
 * masked. The fixture tests write a login source and window id, run IsGameExit against a
 * GameCentreStandIn window, and check what that window received and which log line gives the
 * outcome.
 */
#include "LoaderCommon.h"
#include "CopyDataNotice.h"
#include "GameExitRelay.h"
#include "SettingsFile.h"

#include "GameCentreStandIn.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct NoticeCase {
    const wchar_t* commandJson;
    bool notice;
};

// The data of the CopyDataNotice record: 32-bit 1, the UTF-16 text "1" in 520 bytes, 32-bit 1.
std::string NoticeData()
{
    // 528 bytes = a 4-byte integer + 520 bytes of UTF-16 text + a 4-byte integer. The zero fill
    // gives the high bytes of both integers, byte 5 of the little-endian "1", and the text's
    // terminator.
    std::string record(528, '\0');
    record[0] = 1;
    record[4] = '1';
    // The trailing integer starts at 4 + 520 = 524.
    record[524] = 1;
    return record;
}

// The game centre received exactly one WM_COPYDATA, the loader's notice, and nothing else.
void ExpectOneNotice(GameCentreStandIn& centre)
{
    ASSERT_TRUE(centre.End());
    EXPECT_EQ(1u, centre.Lines().size());
    const std::vector<CopyDataRecord> received = centre.CopyData();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(0u, received[0].wParam);
    EXPECT_EQ(1u, received[0].dwData);
    // The whole 528-byte record must match; when it does not, the received size is printed.
    EXPECT_TRUE(NoticeData() == received[0].data) << received[0].data.size() << " bytes";
}

class GameExitRelayTest : public ::testing::Test {
protected:
    std::wstring Settings() const { return folder.Join(L"setting.xml"); }
    void Record(const std::wstring& loginSource, const std::wstring& windowId)
    {
        ASSERT_TRUE(WriteLoginSource(Settings(), loginSource));
        // An empty window id writes no id at all, which is the case LoginSourceWithoutWindow
        // relies on.
        if (!windowId.empty()) {
            ASSERT_TRUE(WriteWindowId(Settings(), windowId));
        }
    }

    ScratchFolder folder;
    LogCapture log;
};

}  // namespace

TEST(GameExitTest, NoticeTable)
{
    // Numeric 1 counts whether written as 1 or 1.0, and extra members and a trailing comment are
    // allowed. A trailing comma, single quotes or a string "1" fail. Outside JSON, only the exact
    // texts type:1 and {type:1} count, with no blank and no other letter case.
    const NoticeCase cases[] = {
        {L"{\"type\":1}", true},
        {L"{\"type\":1.0}", true},
        {L"{\"type\":1,\"extra\":\"x\"}", true},
        {L"{\"type\":1} // a comment", true},
        {L"{\"type\":1,}", false},
        {L"{'type':1}", false},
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
    ScratchFolder folder;  // holds no settings file: nothing is relayed
    for (const NoticeCase& c : cases)
        EXPECT_EQ(c.notice, IsGameExit(c.commandJson, folder.Join(L"setting.xml"))) << c.commandJson;
    // Five thousand nested brackets are rejected as too deep, giving false.
    EXPECT_FALSE(IsGameExit(std::wstring(5000, L'['), folder.Join(L"setting.xml"))) << "nesting too deep";
}

TEST(GameExitTest, LogLinesOfTheNoticeAndOfTheFallback)
{
    ScratchFolder folder;
    const std::wstring settings = folder.Join(L"setting.xml");
    {
        LogCapture log;
        ASSERT_TRUE(IsGameExit(L"{\"type\":1}", settings));
        EXPECT_EQ(1u, log.Count("IsGameExit] : IsGameExit:{\"type\":1}\r\n"));
        EXPECT_EQ(1u, log.Count("IsGameExit] : game exit notify:{\"type\":1}\r\n"));
        // Valid JSON gives no parse-failure line, so "false" appears nowhere.
        EXPECT_EQ(0u, log.Count("false"));
    }
    {
        LogCapture log;
        ASSERT_TRUE(IsGameExit(L"{type:1}", settings));
        // A text that is no JSON is not written: only its length.
        EXPECT_EQ(1u, log.Count("IsGameExit] : reader.parse:<8 bytes, no JSON, not written> false\r\n"));
        // The fallback reports the type it found in the text.
        EXPECT_EQ(1u, log.Count("IsGameExit] : get type:1\r\n"));
        EXPECT_EQ(1u, log.Count("IsGameExit] : game exit notify:<8 bytes, no JSON, not written>\r\n"));
    }
    {
        LogCapture log;
        ASSERT_FALSE(IsGameExit(L"null\n", settings));
        // null\n parses as JSON, so it is logged as read, and no parse-failure or notify line
        // follows.
        EXPECT_EQ(1u, log.Count("IsGameExit:null"));
        EXPECT_EQ(0u, log.Count("reader.parse"));
        EXPECT_EQ(0u, log.Count("notify"));
    }
}

TEST(GameExitTest, TokenNeverReachesTheLog)
{
    ScratchFolder folder;
    LogCapture log;
    EXPECT_FALSE(IsGameExit(L"{\"qzext\":\"e\",\"source\":\"QZ\",\"token\":\"s3cr3t\",\"tokenLogin\":\"1\"}\n",
                            folder.Join(L"setting.xml")));
    EXPECT_FALSE(IsGameExit(L"--token=s3cr3t", folder.Join(L"setting.xml")));
    // Even an unterminated object holding the token leaks nothing, because it is logged by length
    // only.
    EXPECT_FALSE(IsGameExit(L"{\"token\":\"s3cr3t", folder.Join(L"setting.xml")));
    EXPECT_EQ(3u, log.Count("IsGameExit:"));
    EXPECT_EQ(0u, log.Count("s3cr3t")) << log.Since();
}

// The command JSON is logged as the loader's JSON reader reads it: every member that reader takes
// for the token (or the extra data) is masked, however the text spells it; a text that it does not
// read is not logged at all.
TEST(GameExitTest, LoggedCommandJsonTable)
{
    // Duplicate keys keep the later value (7 bytes, from SECRET2). Masked strings show their byte
    // count, a non-string token shows only <masked>, and object keys come out sorted.
    const struct {
        const char* name;
        const wchar_t* commandJson;
        const char* logged;
    } cases[] = {
        {"the command line's object form",
         L"{\"qzext\":\"ext\",\"source\":\"QZ\",\"token\":\"SECRET\",\"tokenLogin\":\"1\"}\n",
         "{\"qzext\":\"<masked, 3 bytes>\",\"source\":\"QZ\",\"token\":\"<masked, 6 bytes>\",\"tokenLogin\":\"1\"}"},
        {"escaped key", L"{\"\\u0074oken\":\"SECRET\"}", "{\"token\":\"<masked, 6 bytes>\"}"},
        {"escaped value", L"{\"token\":\"\\u0053ECRET\"}", "{\"token\":\"<masked, 6 bytes>\"}"},
        {"duplicate keys", L"{\"token\":\"SECRET\",\"x\":1,\"token\":\"SECRET2\"}",
         "{\"token\":\"<masked, 7 bytes>\",\"x\":1}"},
        {"nested objects", L"{\"a\":{\"token\":\"SECRET\",\"b\":[{\"qzext\":\"SECRET\"}]},\"type\":2}",
         "{\"a\":{\"b\":[{\"qzext\":\"<masked, 6 bytes>\"}],\"token\":\"<masked, 6 bytes>\"},\"type\":2}"},
        {"a comment before the value", L"{\"token\": /* x */ \"SECRET\"}", "{\"token\":\"<masked, 6 bytes>\"}"},
        {"a comment holding the token", L"{\"token\":\"SECRET\" // SECRET\n}", "{\"token\":\"<masked, 6 bytes>\"}"},
        {"a token of another type", L"{\"token\":12345,\"type\":2}", "{\"token\":\"<masked>\",\"type\":2}"},
        {"text that does not parse", L"{\"token\":\"SECRET\"", "<17 bytes, no JSON, not written>"},
        // The reader takes the leading "-" for a number and leaves the rest unread.
        {"the option alone", L"--token=SECRET", "0"},
        {"text after the value", L"{\"type\":2} {\"token\":\"SECRET\"}", "{\"type\":2}"},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(IsGameExit(c.commandJson, folder.Join(L"setting.xml")));
        EXPECT_EQ(1u, log.Count(std::string("IsGameExit] : IsGameExit:") + c.logged + "\r\n")) << log.Since();
        // SECRET never appears, whether it sits in a comment, an escape or unparsed text.
        EXPECT_EQ(0u, log.Count("SECRET")) << log.Since();
    }
}

TEST_F(GameExitRelayTest, SendsTheRecordToTheRecordedWindow)
{
    GameCentreStandIn centre(folder);
    ASSERT_TRUE(centre.Started()) << centre.Why();
    Record(L"QZ", centre.WindowText());
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    ExpectOneNotice(centre);
    EXPECT_EQ(1u, log.Count("IsGameExit] : Corvane wnd get\r\n"));
}

TEST_F(GameExitRelayTest, AnyRecordedLoginSourceCounts)
{
    GameCentreStandIn centre(folder);
    ASSERT_TRUE(centre.Started()) << centre.Why();
    Record(L"other", centre.WindowText());
    // Any non-empty login source enables the relay, not only QZ.
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    ExpectOneNotice(centre);
}

TEST_F(GameExitRelayTest, NothingIsSentWithoutALoginSource)
{
    GameCentreStandIn centre(folder);
    ASSERT_TRUE(centre.Started()) << centre.Why();
    Record(L"", centre.WindowText());
    // The text is still a notice, so the result is true. With no login source, though, no window
    // is looked up and only the notify line is logged.
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    ASSERT_TRUE(centre.End());
    EXPECT_TRUE(centre.Lines().empty());
    EXPECT_EQ(0u, log.Count("Corvane wnd"));
    EXPECT_EQ(1u, log.Count("game exit notify:"));
}

// A recorded window that reads as a broadcast handle ("65535", and "-1", which the system takes for
// one too) names no window: the notice goes to no window at all, a bystander included.
TEST_F(GameExitRelayTest, ABroadcastWindowValueReachesNoWindow)
{
    // 65535 is HWND_BROADCAST. Both values must reach no window, so the bystander's record stays
    // empty.
    for (const wchar_t* value : {L"65535", L"-1"}) {
        SCOPED_TRACE(WideToAnsi(value));
        ScratchFolder own;
        GameCentreStandIn bystander(own);
        ASSERT_TRUE(bystander.Started()) << bystander.Why();
        Record(L"QZ", value);
        EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
        ASSERT_TRUE(bystander.End());
        EXPECT_TRUE(bystander.CopyData().empty());
        // Both values are logged as the gone-or-not-answering case, with the recorded text
        // appended.
        EXPECT_EQ(1u, log.Count("Corvane wnd gone or not answering:" + WideToAnsi(value) + "\r\n"));
    }
}

TEST_F(GameExitRelayTest, LoginSourceWithoutWindow)
{
    Record(L"QZ", L"");
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    // A login source without a window id logs the "not get" line and still returns true.
    EXPECT_EQ(1u, log.Count("IsGameExit] : Corvane wnd not get\r\n"));
}

TEST_F(GameExitRelayTest, StaleWindowHandle)
{
    // A destroyed STATIC window gives a handle that no longer names a window.
    const HWND gone = CreateWindowW(L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, gone);
    DestroyWindow(gone);
    Record(L"QZ", std::to_wstring(reinterpret_cast<intptr_t>(gone)));
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    EXPECT_EQ(1u, log.Count("IsGameExit] : Corvane wnd gone or not answering:"));
    // SendCopyDataNotice reports failure both for that handle and for null.
    EXPECT_FALSE(SendCopyDataNotice(gone));
    EXPECT_FALSE(SendCopyDataNotice(nullptr));
}

TEST_F(GameExitRelayTest, HungWindowDoesNotHoldTheLoader)
{
    // The hung window never handles messages, so the send has to give up. IsGameExit still returns
    // and logs "not answering", and the centre records nothing.
    GameCentreStandIn centre(folder, GameCentreStandIn::Mode::Hung);
    ASSERT_TRUE(centre.Started()) << centre.Why();
    Record(L"QZ", centre.WindowText());
    EXPECT_TRUE(IsGameExit(L"{\"type\":1}", Settings()));
    EXPECT_EQ(1u, log.Count("IsGameExit] : Corvane wnd gone or not answering:"));
    ASSERT_TRUE(centre.End());
    EXPECT_TRUE(centre.Lines().empty());
}

TEST(CopyDataNoticeTest, WindowFromDecimalReadsLikeTheRuntime)
{
    // Leading blanks are skipped and reading stops at the first non-digit, so "  123abc" gives
    // 123. Text with no digits gives null.
    EXPECT_EQ(reinterpret_cast<HWND>(123), WindowFromDecimal(L"  123abc"));
    EXPECT_EQ(nullptr, WindowFromDecimal(L""));
    EXPECT_EQ(nullptr, WindowFromDecimal(L"abc"));
}
