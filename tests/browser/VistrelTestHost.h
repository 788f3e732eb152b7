// The test program hosts the browser module as the web game client does: host windows that receive
// the module's posted messages (freeing every string they carry), browsers made through
// CefBrowserObject, and pages from the loopback server.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CefBrowserObject.h"
#include "TestHostWindow.h"

// A message the module posted to a host window, its string already taken over and freed.
struct PostedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::string text;  // the string of 1126, 1128 and 1129
};

extern const char kShutdownProbeSwitch[];

// The engine's cache and user-data folders this test program asked for (non-ASCII names).
std::wstring CacheFolder();
std::wstring UserDataFolder();
CefInitParams TestInitParams();

// The probe process: starts the engine, shows a page and shuts the engine down with it still open.
int RunShutdownProbe();

// A top-level window of the test's thread standing for the client's browser window: it keeps the
// module's posted messages, freeing their strings.
class HostWindow : public TestHostWindow {
public:
    HostWindow();
    ~HostWindow() override;

    // The engine's window of the browser shown here, or null.
    HWND BrowserWindow() const;
    // Waits, answering this thread's messages, for the first message not yet taken that matches; takes it.
    // After the time-out a failure that names `what` and the messages not taken.
    testing::AssertionResult Take(const std::function<bool(const PostedMessage&)>& match,
                                  PostedMessage* taken = nullptr, DWORD timeoutMs = 20000,
                                  const std::string& what = "a matching message");
    testing::AssertionResult TakeText(UINT message, const std::string& text);
    // Every message received and not taken so far.
    std::vector<PostedMessage> Untaken() const;

protected:
    bool OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<PostedMessage> received_;
};

// Runs the thread's messages until `done` holds or the time is up; for what no handle or message announces.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000);
// The loopback server's address for a page.
std::string PageUrl(const std::string& path);
// The same page under the name "localhost", which stands for another site: not an allowed host.
std::string OtherSiteUrl(const std::string& path);
// The top-level windows of this process whose caption or class is given.
std::vector<HWND> TopLevelWindows(const wchar_t* className, const wchar_t* caption);
// The engine's browser windows' class; pop-ups are top-level ones, the developer tools among them.
extern const wchar_t kBrowserClass[];
// Closes every top-level browser window and waits until they are gone.
void CloseTopLevelBrowsers();

class VistrelTest : public ::testing::Test {
protected:
    // Shows the page in the host window and waits for its main frame to load; the browser's identifier or 0.
    int Show(CefBrowserObject& object, HostWindow& host, const std::string& url);
    // The page's `report` called through CallJSFunction, and its answer awaited: by then the engine
    // has done everything asked of it before.
    testing::AssertionResult RoundTrip(CefBrowserObject& object, HostWindow& host,
                                       const std::wstring& text = L"round trip");

    HostWindow host_;
    CefBrowserObject browser_;
};
