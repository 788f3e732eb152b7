// Messages for the host window: a string goes to a window only, and one that cannot go is freed.
#include <gtest/gtest.h>

#include <string>

#include "AllocationCount.h"
#include "CefHostMessages.h"
#include "HostMessagePost.h"

namespace {

// Posting to no window would land in the calling thread's own queue, where nobody frees the string.
TEST(HostMessagePostTest, NothingIsPostedForABrowserWithoutAHostWindow)
{
    PostStringToHost(nullptr, WM_CEF_POPUP_URL, "https://example.test/", 7, 0);
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
}

TEST(HostMessagePostTest, TheWindowReceivesItsOwnCopyOfTheText)
{
    HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    std::string text = "{\"funcation_name\":\"CefOpenGame\"}";
    PostStringToHost(window, WM_CEF_FUNCTION, text, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, window, WM_CEF_FUNCTION, WM_CEF_FUNCTION, PM_REMOVE));
    auto* posted = reinterpret_cast<std::string*>(message.wParam);
    EXPECT_EQ(text, *posted);
    EXPECT_NE(&text, posted);
    delete posted;
    DestroyWindow(window);
}

// A post that fails (the window is gone) frees its string: nobody else could.
TEST(HostMessagePostTest, AStringWhosePostFailsIsFreed)
{
    HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    DestroyWindow(window);
    const std::string text(100, 'x');
    // The first refusal's log line sets up what the log keeps for good.
    PostStringToHost(window, WM_CEF_FUNCTION, text, 0, 0);
    const long before = LiveAllocations();
    PostStringToHost(window, WM_CEF_FUNCTION, text, 0, 0);
    EXPECT_EQ(before, LiveAllocations());
}

}  // namespace
