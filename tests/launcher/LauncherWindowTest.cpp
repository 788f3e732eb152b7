// The splash window from the launcher's skin, and the package request it sends once laid out.
#include "BrisquetLauncherPalvo.h"
#include "PaintManagerOf.h"
#include "TextHelpers.h"

#include "DebugCapture.h"
#include "PublisherTestKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

// Runs the kit's message loop until the text was written to the debugger output, or 30 seconds.
bool RunUntil(const DebugCapture& capture, const std::string& text)
{
    bool seen = false;
    const DWORD uiThread = GetCurrentThreadId();
    std::thread watcher([&] {
        seen = capture.WaitFor(text, std::chrono::seconds(30));
        PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
    });
    DuiLib::CPaintManagerUI::MessageLoop();
    watcher.join();
    return seen;
}

class LauncherWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DuiLib::CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
        const char* base = std::getenv("VEMO_TEST_HTTP_URL");
        ASSERT_NE(base, nullptr);
        window_ = new BrisquetLauncherPalvo(TestSettings(base));
        ASSERT_NE(window_->Create(nullptr, L"Vemoland启动器", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0),
                  nullptr);
    }

    DebugCapture capture_;
    BrisquetLauncherPalvo* window_ = nullptr;  // lives until the process ends, as in the launcher
};

TEST_F(LauncherWindowTest, IsBuiltFromTheSkinWithItsClassAndCaption)
{
    const HWND found = FindWindowW(L"BrisquetLauncherQz", L"Vemoland启动器");
    EXPECT_EQ(found, window_->GetHWND());
    RECT rect;
    GetWindowRect(found, &rect);
    EXPECT_EQ(rect.right - rect.left, 980);
    EXPECT_EQ(rect.bottom - rect.top, 520);
    EXPECT_EQ(GetWindowLongW(found, GWL_STYLE) & WS_CAPTION, 0);
    auto* manager = PaintManagerOf(window_);
    EXPECT_NE(manager->FindControl(L"progress_lbl"), nullptr);
    EXPECT_NE(manager->FindControl(L"Progress"), nullptr);
    EXPECT_NE(manager->FindControl(L"closebtn"), nullptr);
}

// The label is one line; a publisher's message too long for it ends in an ellipsis instead of being
// cut without a sign.
TEST_F(LauncherWindowTest, TheLabelEndsATextTooLongForItsLineWithAnEllipsis)
{
    DuiLib::CControlUI* label = PaintManagerOf(window_)->FindControl(L"progress_lbl");
    ASSERT_NE(label, nullptr);
    const UINT oneLineWithEllipsis = DT_SINGLELINE | DT_END_ELLIPSIS;
    EXPECT_EQ(label->GetTextStyle() & oneLineWithEllipsis, oneLineWithEllipsis);
}

TEST_F(LauncherWindowTest, ReadsTheCommandLineWhenCreated)
{
    // The test program's own command line: its path and the test filter, an option of no interest.
    const std::vector<std::string> lines = capture_.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "launcher_window_test"), lines.end());
    EXPECT_TRUE(capture_.AnyContains("key:gtest_filter, value:LauncherWindowTest."));
    EXPECT_EQ(lines.back(), WideToAnsi(L"启动参数:") + "1");
}

TEST_F(LauncherWindowTest, SendsTheSignedRequestOnceLaidOut)
{
    // The stand-in publisher answers "code" 0 only to a request signed with its key.
    EXPECT_TRUE(RunUntil(capture_, "OnGetGameSuccCallback~~~"));
    EXPECT_TRUE(capture_.AnyContains("BasePcRequest::getPostContent = game_id=44&time="));
    EXPECT_TRUE(capture_.AnyContains("NULL != m_GetPackSuccCallBack"));
    EXPECT_TRUE(capture_.AnyContains("Notify"));
}

}  // namespace
