// Sub-processes, browser windows, renderer lifetime, closing and shutdown.
#include <gmock/gmock.h>

#include "EngineTestHost.h"

namespace {

// One run of the test program with the given arguments and the exit code it must end with.
struct SubProcessCase {
    const wchar_t* arguments;
    int exitCode;
};

TEST(EngineSubProcessTest, ExecuteProcessReturnsTheSubProcessExitCode)
{
    // The probe switch is answered by main after CefExecuteProcess has returned a negative code,
    // so getting kExitProbeCode (77) shows that a process with no type is left to the program.
    const SubProcessCase cases[] = {
        {L"--type=gpu-process", 0},                         // no work of that kind here: ends at once
        {L"--type=renderer", 2},                            // a renderer without its browser's pipes
        {L"--type=renderer --browser-id=1 --ipc-in=x", 2},  // malformed pipe switches
        {L"--engine-test-exit-probe", kExitProbeCode},      // no type: the browser process goes on
    };
    for (const SubProcessCase& c : cases)
        EXPECT_EQ(RunSelf(c.arguments), c.exitCode) << std::string(c.arguments, c.arguments + wcslen(c.arguments));
}

TEST_F(EngineTest, BrowserWindowHasExactlyTheAskedStyleCaptionPlaceAndParent)
{
    int id = OpenBrowser("about:blank", "engine child caption");
    ASSERT_NE(id, 0);
    HWND window = client_->Browser(id)->GetHost()->GetWindowHandle();
    ASSERT_TRUE(IsWindow(window));
    // The style must match exactly, with no extra bits that the engine might add on its own.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
              static_cast<DWORD>(WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE));
    wchar_t caption[64] = L"";
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"engine child caption");
    EXPECT_EQ(GetParent(window), host_.Handle());
    RECT rect;
    GetWindowRect(window, &rect);
    // Converts both corners from screen to host client coordinates, so width and height can be
    // compared with the 300 by 200 rectangle that OpenBrowser asks for.
    MapWindowPoints(HWND_DESKTOP, host_.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 200);
}

TEST_F(EngineTest, RendererStartsWithItsBrowserAndEndsBeforeOnBeforeClose)
{
    DWORD self = GetCurrentProcessId();
    // Starts from no renderers, so the counts below can only come from the browsers opened here.
    ASSERT_EQ(CountChildren(self), 0u);
    int first = OpenBrowser("about:blank");
    int second = OpenBrowser("about:blank");
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    // Two browsers give two renderer children, one per browser.
    EXPECT_EQ(CountChildren(self), 2u);

    client_->Browser(first)->GetHost()->CloseBrowser(true);
    EngineEvent closed;
    ASSERT_TRUE(client_->TakeKind("before-close", &closed));
    EXPECT_EQ(closed.browserId, first);
    // By the time before-close arrives, the closed browser's renderer has already ended, while the
    // other browser's renderer is still running.
    EXPECT_EQ(CountChildren(self), 1u);
    EXPECT_EQ(client_->Browser(first)->GetHost()->GetWindowHandle(), nullptr);
}

TEST_F(EngineTest, CloseWithoutForceAsksDoCloseThenClosesTheTopLevelWindow)
{
    int id = OpenBrowser("about:blank");
    ASSERT_NE(id, 0);
    // A close without force goes through do-close, so the host window receives WM_CLOSE and is
    // destroyed as well.
    client_->Browser(id)->GetHost()->CloseBrowser(false);
    ASSERT_TRUE(client_->TakeKind("do-close"));
    ASSERT_TRUE(client_->TakeKind("before-close"));
    EXPECT_TRUE(host_.ReceivedClose());
    EXPECT_TRUE(host_.Destroyed());
    EXPECT_THAT(Children(GetCurrentProcessId()), testing::IsEmpty());
}

TEST_F(EngineTest, ClosingTheHostWindowClosesItsBrowser)
{
    int id = OpenBrowser("about:blank");
    ASSERT_NE(id, 0);
    // Destroying the host window must close the browser inside it and end its renderer.
    DestroyWindow(host_.Handle());
    EngineEvent closed;
    ASSERT_TRUE(client_->TakeKind("before-close", &closed));
    EXPECT_EQ(closed.browserId, id);
    EXPECT_THAT(Children(GetCurrentProcessId()), testing::IsEmpty());
}

TEST_F(EngineTest, ABrowserClosedDuringAPagesPauseEndsAtOnce)
{
    int id = OpenBrowser(ServedUrl("/slow.html"));
    ASSERT_NE(id, 0);
    // Waits until the page has reported, so the close below lands while the page is in its pause.
    ASSERT_TRUE(client_->TakeMessage("Report"));
    client_->Browser(id)->GetHost()->CloseBrowser(true);
    // The page pauses for 60 s (engine_pages.py): a close that waited for it would take that long; one
    // that ends the renderer with its pipe is done well within the wait, however busy the machine.
    EXPECT_TRUE(client_->TakeKind("before-close")) << "the renderer waits for the page's 60 s pause";
}

TEST(EngineShutdownTest, ShutdownWithAnOpenBrowserReturnsAndLeavesNoRenderer)
{
    DWORD probe = 0;
    // Runs in a separate process because shutting the engine down here would end it for every
    // other test; Children is then read for the probe's process id.
    EXPECT_EQ(RunSelf(L"--engine-test-shutdown-probe", &probe), 0);
    EXPECT_THAT(Children(probe), testing::IsEmpty());
}

}  // namespace
