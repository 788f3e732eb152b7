/*
 * Implements the test host: a HostWindow gathers what the browser module posts to it into a list,
 * taking over and freeing each string payload, and Take removes matching entries from that list
 * while PumpUntil dispatches the thread's messages. Show creates a browser in a host window and
 * waits for its main frame's load-end message, whose wParam is the browser identifier. RoundTrip
 * has the page echo a text and waits for that echo. Pages come from a loopback server named by an
 * environment variable, and the engine's folders sit under a per-process temp folder.
 * RunShutdownProbe runs in a process of its own and reports through its exit code whether shutdown
 * destroyed the browser window.
 */
#include "VistrelTestHost.h"

#include <TextConvert.h>

#include <algorithm>
#include <memory>

// main compares each argument to this switch exactly and, on a match, runs RunShutdownProbe
// instead of the tests.
const char kShutdownProbeSwitch[] = "--vistrel-shutdown-probe";
const wchar_t kBrowserClass[] = L"VemoEngineBrowser";

namespace {

const wchar_t kHostClass[] = L"VistrelTestHost";

// The process id keeps concurrent test runs out of each other's cache. GetTempPathW's result ends
// in a backslash, so process 1234 gets "<temp>\vistrel-test-1234".
std::wstring TestFolder()
{
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"vistrel-test-" + std::to_wstring(GetCurrentProcessId());
}

// These three messages carry a heap std::string pointer in wParam that the receiving window must
// delete. WM_CEF_LOAD_END carries no string.
bool CarriesString(UINT message)
{
    return message == WM_CEF_POPUP_URL || message == WM_CEF_ODER_REQUEST || message == WM_CEF_FUNCTION;
}

// EnumWindows callback that keeps only windows of this process. Returning TRUE lets the
// enumeration continue over every top-level window.
BOOL CALLBACK CollectWindow(HWND window, LPARAM found)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == GetCurrentProcessId())
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

}  // namespace

std::wstring CacheFolder()
{
    return TestFolder() + L"\\缓存 cache";
}

std::wstring UserDataFolder()
{
    return TestFolder() + L"\\用户 data";
}

CefInitParams TestInitParams()
{
    CefInitParams params;
    params.instance = GetModuleHandleW(nullptr);
    params.commandLine = GetCommandLineW();
    params.showCommand = SW_SHOWNORMAL;
    // The non-ASCII folder names go to the engine as UTF-8.
    params.cachePath = WideToUtf8(CacheFolder());
    params.userDataPath = WideToUtf8(UserDataFolder());
    return params;
}

HostWindow::HostWindow() : TestHostWindow(kHostClass, L"browser host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN) {}

HostWindow::~HostWindow()
{
    Destroy();
}

bool HostWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Load-end messages are kept too, so Show can find them, but only string carriers have a
    // pointer to take over.
    if (CarriesString(message) || message == WM_CEF_LOAD_END) {
        PostedMessage posted{message, wParam, lParam, {}};
        if (CarriesString(message)) {
            // The unique_ptr deletes the string once its text is copied, so no PostedMessage ever
            // owns memory.
            std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(wParam));
            posted.text = *text;
        }
        received_.push_back(posted);
        return true;
    }
    // Messages still queued go with the window: their strings are the receiver's to free.
    if (message == WM_DESTROY) {
        MSG queued;
        // Only the range from WM_CEF_LOAD_END to WM_CEF_FUNCTION is drained. Non-string messages
        // in it are dropped without freeing anything.
        while (PeekMessageW(&queued, window, WM_CEF_LOAD_END, WM_CEF_FUNCTION, PM_REMOVE)) {
            if (CarriesString(queued.message))
                delete reinterpret_cast<std::string*>(queued.wParam);
        }
    }
    return false;
}

HWND HostWindow::BrowserWindow() const
{
    // This is the first child of the host with the engine's browser class. It is null before
    // CreateBrowser has made one or after it is gone.
    return FindWindowExW(Handle(), nullptr, kBrowserClass, nullptr);
}

testing::AssertionResult HostWindow::Take(const std::function<bool(const PostedMessage&)>& match, PostedMessage* taken,
                                          DWORD timeoutMs, const std::string& what)
{
    const bool found = PumpUntil(
        [&] {
            // This takes the earliest match in arrival order. The loop returns right after erase,
            // so the invalidated iterator is never advanced. received_ only grows while PumpUntil
            // dispatches.
            for (auto it = received_.begin(); it != received_.end(); ++it) {
                if (match(*it)) {
                    if (taken)
                        *taken = *it;
                    received_.erase(it);
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    if (found)
        return testing::AssertionSuccess() << "took " << what;
    // On a time-out the report lists each untaken message number, with its text in quotes, or
    // "none".
    std::string seen;
    for (const PostedMessage& m : received_)
        seen += (seen.empty() ? "" : ", ") + std::to_string(m.message) + (m.text.empty() ? "" : " \"" + m.text + "\"");
    return testing::AssertionFailure() << "waited " << timeoutMs << " ms for " << what
                                       << "; the messages not taken: " << (seen.empty() ? "none" : seen);
}

testing::AssertionResult HostWindow::TakeText(UINT message, const std::string& text)
{
    // Both the number and the whole text must match exactly, with a fixed 20-second wait.
    return Take([&](const PostedMessage& m) { return m.message == message && m.text == text; }, nullptr, 20000,
                "message " + std::to_string(message) + " with \"" + text + "\"");
}

std::vector<PostedMessage> HostWindow::Untaken() const
{
    return received_;
}

// Waits for the thread's next message rather than a fixed time, so every posted message is seen at once.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    // done is checked before any wait, so a condition that already holds returns true without
    // pumping. Each wait lasts at most 50 ms, so done is re-checked even when no message arrives.
    // With a 20000 ms time-out, about 400 such turns pass at most.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50)),
                                  QS_ALLINPUT);
        MSG message;
        // A null window drains every message of this thread, including those of engine windows on
        // it.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

std::string PageUrl(const std::string& path)
{
    const char* base = getenv("VEMO_TEST_HTTP_URL");
    return std::string(base ? base : "http://127.0.0.1:9") + path;
}

std::string OtherSiteUrl(const std::string& path)
{
    std::string url = PageUrl(path);
    return url.replace(url.find("127.0.0.1"), 9, "localhost");
}

std::vector<HWND> TopLevelWindows(const wchar_t* className, const wchar_t* caption)
{
    std::vector<HWND> all, matching;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    for (HWND window : all) {
        // Class names and captions are cut to 63 characters, so only shorter names can compare
        // equal. A null className or caption matches any window.
        wchar_t name[64] = L"", text[64] = L"";
        GetClassNameW(window, name, 64);
        GetWindowTextW(window, text, 64);
        if ((!className || wcscmp(name, className) == 0) && (!caption || wcscmp(text, caption) == 0))
            matching.push_back(window);
    }
    return matching;
}

int VistrelTest::Show(CefBrowserObject& object, HostWindow& host, const std::string& url)
{
    // The zero-sized rectangle is passed as is. A missing host handle or a failed CreateBrowser
    // gives 0 without waiting.
    if (!host.Handle() || !object.CreateBrowser(host.Handle(), url, RECT{0, 0, 0, 0}))
        return 0;
    PostedMessage loaded;
    const testing::AssertionResult took = host.Take([](const PostedMessage& m) { return m.message == WM_CEF_LOAD_END; },
                                                    &loaded, 20000, "the main frame's load of " + url);
    if (!took) {
        // This records a non-fatal failure with Take's report, so the caller's ASSERT_NE(0, ...)
        // stops the test with the reason already logged.
        ADD_FAILURE() << took.message();
        return 0;
    }
    return static_cast<int>(loaded.wParam);
}

testing::AssertionResult VistrelTest::RoundTrip(CefBrowserObject& object, HostWindow& host, const std::wstring& text)
{
    object.CallJSFunction(L"report", text.c_str());
    // The page's answer arrives as narrow text, so the wide text is converted to ANSI for the
    // exact comparison.
    return host.TakeText(WM_CEF_FUNCTION, WideToAnsi(text));
}

int RunShutdownProbe()
{
    int exitCode = 0;
    // Exit codes: 10 means the engine did not start, 2 means the page never loaded, 3 means the
    // browser window outlived CefShutDown, and 0 means it was destroyed.
    if (!CefBrowserObject::CefInit(TestInitParams(), exitCode))
        return 10;
    int result = 0;
    {
        HostWindow host;
        CefBrowserObject object;
        if (!object.CreateBrowser(host.Handle(), PageUrl("/plain.html"), RECT{0, 0, 100, 100}) ||
            !host.Take([](const PostedMessage& m) { return m.message == WM_CEF_LOAD_END; }))
            result = 2;
        // The handle is read before shutdown, since afterwards FindWindowExW could no longer find
        // the destroyed window.
        const HWND browserWindow = host.BrowserWindow();
        CefBrowserObject::CefShutDown();
        if (!result && IsWindow(browserWindow))
            result = 3;
    }
    return result;
}

void CloseTopLevelBrowsers()
{
    // Every top-level engine window of this process is closed, pop-ups and developer tools alike.
    for (HWND window : TopLevelWindows(kBrowserClass, nullptr)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // The wait ends when none remain or after PumpUntil's default 20 seconds, and tear-down goes
    // on either way.
    PumpUntil([] { return TopLevelWindows(kBrowserClass, nullptr).empty(); });
}
