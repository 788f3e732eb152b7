// The page bridge on `external`: what pages see, what reaches the host, and who may use it.
#include <TextConvert.h>

#include "VistrelTestHost.h"

namespace {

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

// The allow-list of a test build holds only 127.0.0.1: a page of "localhost" is heard because its
// browser was made for its address.
TEST_F(VistrelTest, ThePageABrowserWasMadeForMayUseTheBridgeWhateverTheList)
{
    std::string url = PageUrl("/plain.html");
    const std::string loopback = "127.0.0.1";
    ASSERT_NE(std::string::npos, url.find(loopback)) << url;
    url.replace(url.find(loopback), loopback.size(), "localhost");
    ASSERT_NE(0, Show(browser_, host_, url));
    EXPECT_TRUE(RoundTrip(browser_, host_));
}

}  // namespace
