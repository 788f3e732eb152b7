// The client's browser window in this process, in child mode and without a browser engine: what
// becomes of the strings the browser module posts to it, watched by address until they are freed.
#include "BrowserDlg.h"
#include "ClientMessages.h"

#include "AllocationCount.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The module's strings still queued when the window goes are the window's to free: the system
// drops a destroyed window's messages.
TEST(BrowserDlgTextsTest, TextsStillQueuedAreFreedWithTheWindow)
{
    DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    BrowserDlg window(nullptr, true);
    ASSERT_NE(nullptr, window.Create(nullptr, L"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0));
    for (const UINT message : {WM_CLIENT_OPEN_SERVICE_URL, WM_CEF_POPUP_URL, WM_CEF_ODER_REQUEST, WM_CEF_FUNCTION}) {
        auto* text = new std::string(R"({"funcation_name":"CefOpenWebGame","token":"t","url":"u"})");
        ASSERT_TRUE(WatchAllocation(text));
        ASSERT_TRUE(PostMessageW(window.GetHWND(), message, reinterpret_cast<WPARAM>(text), 0)) << message;
    }
    ASSERT_EQ(4, WatchedAllocationsLeft());
    DestroyWindow(window.GetHWND());
    EXPECT_EQ(0, WatchedAllocationsLeft());
}

}  // namespace
