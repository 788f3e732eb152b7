// The page bridge on `external`: what pages see, what reaches the host, and who may use it.
#include <TextConvert.h>

#include <mutex>

#include "VistrelTestHost.h"

namespace {

// The module's log lines, as the host's log writer would receive them (on the engine's threads).
struct CapturedLog {
    std::mutex lock;
    std::vector<std::wstring> lines;
};

CapturedLog& Captured()
{
    static CapturedLog log;
    return log;
}

void Capture(int, const wchar_t*, const wchar_t* text)
{
    std::lock_guard<std::mutex> hold(Captured().lock);
    Captured().lines.push_back(text);
}

size_t LinesWith(const std::wstring& part)
{
    std::lock_guard<std::mutex> hold(Captured().lock);
    size_t count = 0;
    for (const std::wstring& line : Captured().lines)
        count += line.find(part) != std::wstring::npos;
    return count;
}

std::string Describe(const std::vector<PostedMessage>& messages)
{
    std::string text;
    for (const PostedMessage& m : messages)
        text += std::to_string(m.message) + " '" + m.text + "'; ";
    return text;
}

std::vector<std::string> TextsOf(const std::vector<PostedMessage>& messages, UINT message)
{
    std::vector<std::string> texts;
    for (const PostedMessage& m : messages) {
        if (m.message == message)
            texts.push_back(m.text);
    }
    return texts;
}

TEST_F(VistrelTest, ExternalHoldsExactlyTheTwoBridgeFunctionsInEveryFrame)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/keys.html")));
    EXPECT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "CefOderRequest,Cef_Function"));
    EXPECT_TRUE(host_.TakeText(WM_CEF_ODER_REQUEST, "CefOderRequest,Cef_Function")) << "the sub-frame's external";
}

TEST_F(VistrelTest, EachCallPostsItsFirstTextInOrderAndOtherArgumentsAsEmptyText)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/arguments.html")));
    ASSERT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "last"));
    const std::vector<std::string> expected = {
        R"({"funcation_name":"CefOpenGame","token":"t"})",
        "",       // 42
        "",       // no argument
        "first",  // of two texts
        "",       // 1.5
        "",       // 7
        "",       // true
        "",       // null
        WideToAnsi(L"caf\u00e9 \u6e38\u620f"),
    };
    EXPECT_EQ(expected, TextsOf(host_.Untaken(), WM_CEF_FUNCTION));
    EXPECT_EQ(std::vector<std::string>{"order"}, TextsOf(host_.Untaken(), WM_CEF_ODER_REQUEST));
}

TEST_F(VistrelTest, CallJSFunctionCallsThePagesFunctionWithExactlyTheText)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/plain.html")));
    const std::wstring text = L"it's a \\ path\r\nwith \"quotes\" and ) ; report('x')";
    browser_.CallJSFunction(L"report", text.c_str());
    EXPECT_TRUE(host_.TakeText(WM_CEF_FUNCTION, WideToAnsi(text)));
    browser_.CallJSFunction(L"report('x');report", L"injected");
    EXPECT_TRUE(RoundTrip(browser_, host_));
    EXPECT_TRUE(TextsOf(host_.Untaken(), WM_CEF_FUNCTION).empty()) << "a name that is no identifier runs nothing";
}

TEST_F(VistrelTest, APageOfAnotherSiteInAFrameCannotUseTheBridge)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/sender.html")));
    EXPECT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "main"));
    // The other site's page frames one of the allowed host: once that one is heard, the other's calls were handled.
    ASSERT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "back on the allowed host"));
    EXPECT_TRUE(host_.Untaken().empty()) << "calls from http://localhost were dropped";
}

// A frame whose address puts the allowed host before "@" comes from the host after it: it is not
// loaded at all, so neither its calls nor those of the frames it would open reach the host.
TEST_F(VistrelTest, AFrameWhoseAddressCarriesAUserNameIsNotLoaded)
{
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/disguised-frame.html")));
    // The second frame loads after the first one was fetched or refused, and its calls come after.
    ASSERT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "back on the allowed host"));
    EXPECT_TRUE(RoundTrip(browser_, host_));
    EXPECT_TRUE(host_.Untaken().empty()) << Describe(host_.Untaken());
}

// The browser's own page on a host that is not allowed may move the framed window, and nothing else.
TEST_F(VistrelTest, APageOnlyOnTheBrowsersOwnHostMayOnlyMoveTheWindow)
{
    ASSERT_NE(0, Show(browser_, host_, OtherSiteUrl("/own-host.html")));
    ASSERT_TRUE(host_.TakeText(WM_CEF_FUNCTION, R"({"funcation_name":"CefMouseMove"})"));
    EXPECT_TRUE(host_.Untaken().empty()) << "the game start, the game window, the order and the text were dropped: "
                                         << Describe(host_.Untaken());
}

// A refused page repeating its call writes one line; the rest are counted, the number written when
// the browser closes.
TEST_F(VistrelTest, RepeatedRefusedCallsAreOneLineAndACount)
{
    const LogHook previous = CefBrowserObject::SetLogHook(Capture);
    ASSERT_NE(0, Show(browser_, host_, PageUrl("/sender-repeats.html")));
    ASSERT_TRUE(host_.TakeText(WM_CEF_FUNCTION, "back on the allowed host"));
    const std::wstring refused = L"Bridge call Cef_Function from a page not allowed to use the bridge was dropped "
                                 L"(http://localhost)";
    EXPECT_EQ(1u, LinesWith(refused)) << "five calls, one line";
    browser_.CloseBrowser(true);
    EXPECT_TRUE(PumpUntil([&] { return LinesWith(L"4 more, not written: " + refused) == 1; }))
        << "the count of the other four, once the browser closed";
    CefBrowserObject::SetLogHook(previous);
}

}  // namespace
