// Keys, the context menu and the developer tools.
#include "EngineTestHost.h"

namespace {

// The window handle the engine made for the browser with this id; the tests post window messages
// straight to it.
HWND WindowOf(const CefRefPtr<TestClient>& client, int id)
{
    return client->Browser(id)->GetHost()->GetWindowHandle();
}

TEST_F(EngineTest, KeyDownReachesOnPreKeyEventAsRawKeyDown)
{
    int id = OpenBrowser("about:blank");
    ASSERT_NE(id, 0);
    // OnPreKeyEvent records this key. Because handleKeysBeforePage is still true, it returns true
    // and the key goes no further.
    PostMessageW(WindowOf(client_, id), WM_KEYDOWN, VK_F2, 0);
    EngineEvent key;
    ASSERT_TRUE(client_->TakeKind("pre-key", &key));
    EXPECT_EQ(key.number, VK_F2);
    // The recorded name is the event type written with std::to_string, so the expected value is
    // built the same way.
    EXPECT_EQ(key.name, std::to_string(KEYEVENT_RAWKEYDOWN));
}

TEST_F(EngineTest, KeyLeftByOnPreKeyEventGoesOnToOnKeyEvent)
{
    // OnPreKeyEvent now returns false, which leaves the key to the page. The engine then hands it
    // to OnKeyEvent, which records it as "key".
    client_->handleKeysBeforePage = false;
    int id = OpenBrowser("about:blank");
    ASSERT_NE(id, 0);
    PostMessageW(WindowOf(client_, id), WM_KEYUP, VK_F12, 0);
    EngineEvent key;
    ASSERT_TRUE(client_->TakeKind("key", &key));
    EXPECT_EQ(key.number, VK_F12);
    EXPECT_EQ(key.name, std::to_string(KEYEVENT_KEYUP));
}

// Returns the window that holds keyboard focus on the thread owning the given window, which need
// not be the calling thread.
HWND FocusOfThreadOf(HWND window)
{
    // GetGUIThreadInfo needs cbSize set; if the call fails, the zeroed struct gives a null focus
    // window.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

TEST_F(EngineTest, SetFocusGivesTheKeyboardToTheBrowserAndTakesItAway)
{
    int id = OpenBrowser("about:blank");
    ASSERT_NE(id, 0);
    const HWND window = WindowOf(client_, id);
    // A browser asked for afterwards arrives once the UI thread has done what was asked before.
    client_->Browser(id)->GetHost()->SetFocus(true);
    ASSERT_NE(OpenBrowser("about:blank"), 0);
    EXPECT_EQ(FocusOfThreadOf(window), window);
    client_->Browser(id)->GetHost()->SetFocus(false);
    ASSERT_NE(OpenBrowser("about:blank"), 0);
    // After SetFocus(false), the browser's window must no longer be its thread's focus window.
    EXPECT_NE(FocusOfThreadOf(window), window);
}

TEST_F(EngineTest, RightClickRunsTheMenuTheHandlerBuilt)
{
    int id = OpenBrowser("about:blank");
    ASSERT_NE(id, 0);
    // The right button is released at client point (5, 5). OnBeforeContextMenu leaves a single
    // item, MENU_ID_USER_FIRST + 2, and RunContextMenu continues with the command at index 0, so
    // that id is what OnContextMenuCommand records.
    PostMessageW(WindowOf(client_, id), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EngineEvent command;
    ASSERT_TRUE(client_->TakeKind("menu-command", &command));
    EXPECT_EQ(command.number, MENU_ID_USER_FIRST + 2);
}

TEST_F(EngineTest, DevToolsOpenOnceAsATopLevelWindowWithTheAskedCaption)
{
    int id = OpenBrowser("about:blank");
    ASSERT_NE(id, 0);
    CefRefPtr<CefBrowserHost> host = client_->Browser(id)->GetHost();
    CefWindowInfo info;
    info.SetAsPopup(nullptr, "DevTools");
    EXPECT_FALSE(host->HasDevTools());
    host->ShowDevTools(info, client_.get(), CefBrowserSettings(), CefPoint());
    // DevTools is asked for twice with the same settings; the checks below expect only one tools
    // window.
    host->ShowDevTools(info, client_.get(), CefBrowserSettings(), CefPoint());
    EXPECT_TRUE(host->HasDevTools());
    // Browsers are created in the order asked for: once the marker is there, a second tools window would be too.
    CefWindowInfo markerInfo;
    markerInfo.SetAsChild(host_.Handle(), CefRect(0, 0, 10, 10));
    CefBrowserHost::CreateBrowser(markerInfo, client_.get(), "about:blank", CefBrowserSettings(), nullptr, nullptr);
    EngineEvent tools, marker;
    ASSERT_TRUE(client_->TakeKind("created", &tools));
    ASSERT_TRUE(client_->TakeKind("created", &marker));
    EXPECT_TRUE(client_->Browser(tools.browserId)->IsPopup());
    EXPECT_FALSE(client_->Browser(marker.browserId)->IsPopup());
    // With a time-out of 0, Take scans the queue once and fails at once, so this proves no third
    // "created" is already queued.
    EXPECT_FALSE(client_->Take([](const EngineEvent& e) { return e.kind == "created"; }, nullptr, 0));
    HWND window = WindowOf(client_, tools.browserId);
    wchar_t caption[32] = L"";
    GetWindowTextW(window, caption, 32);
    EXPECT_STREQ(caption, L"DevTools");
    // A window that is its own root has no parent, so the tools window is top-level and not a
    // child of the host.
    EXPECT_EQ(GetAncestor(window, GA_ROOT), window);
    host->CloseDevTools();
    // CloseDevTools closes the tools browser, and its OnBeforeClose records this event.
    ASSERT_TRUE(client_->TakeKind("before-close"));
    EXPECT_FALSE(host->HasDevTools());
}

}  // namespace
