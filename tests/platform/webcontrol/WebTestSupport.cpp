/*
 * Implements the helpers the web control tests share: a message pump with a deadline, environment
 * and address helpers, the recording event handler, the members offered on external, and the
 * fixture's setup. SetUp points a file-wide pointer at the running test's logLines and installs a
 * log hook that appends to it, then replaces the shell-open function with one that collects
 * addresses; TearDown puts both back, so the two must run in pairs. The handler's events and the
 * host's record fill up only while the pump dispatches messages, which the Wait helpers keep doing
 * until their condition holds.
 */
#include "WebTestSupport.h"

#include <WebAddressInShell.h>
#include <WebControlLog.h>

#include <winsock2.h>

#include <algorithm>

namespace {

// Unwraps one level of VT_VARIANT|VT_BYREF and returns the BSTR text; null, any other type or a
// null BSTR gives an empty string.
std::wstring TextOf(const VARIANT* value)
{
    const VARIANT* v = value && value->vt == (VT_VARIANT | VT_BYREF) ? value->pvarVal : value;
    return v && v->vt == VT_BSTR && v->bstrVal ? std::wstring(v->bstrVal) : std::wstring();
}

// A member's id is kFirstMember plus its index here: g_callCppFunc 1000, record 1001, navigate
// 1002.
const wchar_t* const kMembers[] = {L"g_callCppFunc", L"record", L"navigate"};
const DISPID kFirstMember = 1000;

LogHook previousLog = nullptr;
ShellOpenFunction previousShell;
// The running test's lines: the control logs from the test's own thread.
std::vector<std::wstring>* currentLogLines = nullptr;

// Level and source are ignored; currentLogLines must be set by SetUp before the hook is installed,
// or the first line would write through null.
void CaptureLogLine(int, const wchar_t*, const wchar_t* text)
{
    currentLogLines->push_back(text);
}

}  // namespace

// Checks done after each dispatched message, so it returns as soon as the condition holds; between
// batches it sleeps until new input or the deadline. With a 20000 ms timeout starting at tick 5000
// the deadline is 25000, so at tick 24000 it waits at most 1000 ms.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            if (done())
                return true;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
    return true;
}

// A missing variable gives size 0, and a value of 1024 characters or more gives the needed size,
// at least 1024; both return an empty string.
std::wstring Env(const wchar_t* name)
{
    wchar_t value[1024];
    const DWORD size = GetEnvironmentVariableW(name, value, 1024);
    return size > 0 && size < 1024 ? std::wstring(value, size) : std::wstring();
}

// Binding to port 0 lets the system pick a free loopback port; the socket is closed at once, so
// nothing listens on the port in the returned address.
std::wstring UnreachableAddress()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int size = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    closesocket(s);
    return L"http://127.0.0.1:" + std::to_wstring(ntohs(address.sin_port)) + L"/page.html";
}

// The status may arrive directly as VT_I4 or wrapped by reference; any other form leaves -1.
void RecordingHandler::NavigateError(IDispatch* browser, VARIANT*& url, VARIANT*&, VARIANT*& status,
                                     VARIANT_BOOL*& cancel)
{
    RecordedEvent e{L"NavigateError", TextOf(url), status && status->vt == VT_I4 ? status->lVal : -1, L"", browser};
    if (status && status->vt == (VT_VARIANT | VT_BYREF) && status->pvarVal->vt == VT_I4)
        e.status = status->pvarVal->lVal;
    events.push_back(e);
    if (cancelErrors)
        *cancel = VARIANT_TRUE;
}

void RecordingHandler::DocumentComplete(IDispatch* browser, VARIANT*& url)
{
    events.push_back({L"DocumentComplete", TextOf(url), 0, L"", browser});
}

void RecordingHandler::NewWindow3(IDispatch**, VARIANT_BOOL*& cancel, DWORD, BSTR context, BSTR url)
{
    // No browser is recorded for NewWindow3; null BSTRs become empty strings.
    events.push_back({L"NewWindow3", url ? url : L"", 0, context ? context : L"", nullptr});
    if (cancelNewWindows)
        *cancel = VARIANT_TRUE;
}

// Without external the base class answers; otherwise the caller receives a reference it will
// release, hence the AddRef.
HRESULT RecordingHandler::GetExternal(IDispatch** answer)
{
    if (!external)
        return CWebBrowserEventHandler::GetExternal(answer);
    *answer = external;
    external->AddRef();
    return S_OK;
}

DISPID ExternalRecord::IdOf(const wchar_t* name)
{
    // Case-sensitive linear search over the three names.
    for (DISPID i = 0; i < 3; ++i) {
        if (wcscmp(name, kMembers[i]) == 0)
            return kFirstMember + i;
    }
    return DISPID_UNKNOWN;
}

bool ExternalRecord::Owns(DISPID id) const
{
    return id >= kFirstMember && id < kFirstMember + 3;
}

std::wstring ExternalRecord::Record(DISPID id, const DISPPARAMS* params, VARIANT* result)
{
    std::wstring arguments;
    for (UINT i = params->cArgs; i-- > 0;)
        arguments += (arguments.empty() ? L"" : L"|") + std::wstring(params->rgvarg[i].bstrVal);
    calls.push_back(std::wstring(kMembers[id - kFirstMember]) + L"(" + arguments + L")");
    if (result) {
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString(L"{}");
    }
    return id == kFirstMember + 2 ? siteUrl + arguments : std::wstring();
}

// The handler and CA file are set on the host before any test navigates; siteUrl lets
// external.navigate build full addresses.
void WebControlTest::SetUp()
{
    currentLogLines = &logLines;
    previousLog = webcontrol::SetWebControlLogHook(CaptureLogLine);
    previousShell = ReplaceShellOpenFunction([this](const std::wstring& url) { shellOpened.push_back(url); });
    host.SetWebBrowserEventHandler(&events);
    host.SetCaFile(Env(L"VEMO_TEST_CA_FILE"));
    host.record.siteUrl = Env(L"VEMO_TEST_HTTP_URL");
}

// Puts back the log hook and shell function that SetUp replaced.
void WebControlTest::TearDown()
{
    webcontrol::SetWebControlLogHook(previousLog);
    ReplaceShellOpenFunction(previousShell);
}

bool WebControlTest::WaitForCall(const ExternalRecord& record, const std::wstring& call)
{
    return PumpUntil([&] { return std::find(record.calls.begin(), record.calls.end(), call) != record.calls.end(); });
}

bool WebControlTest::Logged(const std::wstring& part) const
{
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const std::wstring& line) { return line.find(part) != std::wstring::npos; });
}
