/*
 * Provides the shared pieces of the engine tests: one TestApp for every process, engine start-up
 * with a chosen CA file, and relaunching this program to run probes or renderer switches. It also
 * lists child processes through a process snapshot, and provides the EngineTest fixture methods
 * that open child browsers in a HostWindow and build loopback URLs. main hands each process to the
 * engine first, through TheApp; only then does it pick a probe or start the engine and run the
 * tests. A probe starts and shuts down the engine within its own process and reports through its
 * exit code.
 */
#include "EngineTestHost.h"

#include "ModulePath.h"
#include "engine/EngineExtras.h"

#include <tlhelp32.h>

#include <cstdlib>
#include <vector>

const char kExitProbeSwitch[] = "engine-test-exit-probe";
const char kShutdownProbeSwitch[] = "engine-test-shutdown-probe";
const char kWrongCaProbeSwitch[] = "engine-test-wrong-ca-probe";

namespace {

std::wstring OwnPath()
{
    return ModuleFilePath();
}

}  // namespace

CefRefPtr<TestApp> TheApp()
{
    // A function-local static, so CefExecuteProcess and CefInitialize are handed the same app
    // object.
    static CefRefPtr<TestApp> app = new TestApp();
    return app;
}

bool StartEngine(const char* caFileVariable)
{
    CefSettings settings{};
    const char* caFile = getenv(caFileVariable);
    settings.no_sandbox = 1;
    // The engine runs its UI thread on a thread of its own, which is why OpenBrowser expects the
    // test's thread not to be the UI thread.
    settings.multi_threaded_message_loop = 1;
    settings.log_severity = LOGSEVERITY_DISABLE;
    // When the variable is unset, an empty string is passed as the CA file.
    SetEngineHttpsCaFile(caFile ? caFile : "");
    return CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), settings, TheApp().get(), nullptr);
}

int RunSelf(const std::wstring& arguments, DWORD* processId)
{
    // The program path is quoted so that a path containing spaces stays one argument.
    std::wstring line = L"\"" + OwnPath() + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into its command-line buffer, hence the non-const line.data(); -1
    // when the process cannot start.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    if (processId)
        *processId = info.dwProcessId;
    DWORD exitCode = static_cast<DWORD>(-1);
    // Waits at most 30 s; a process still running after that is terminated, and exitCode stays at
    // (DWORD)-1, which returns as -1.
    if (WaitForSingleObject(info.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(info.hProcess, &exitCode);
    else
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<int>(exitCode);
}

std::vector<std::string> Children(DWORD parentId)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    // ownName is the file name after the last slash or backslash, so only processes of this same
    // program are counted.
    std::wstring ownPath = OwnPath(), ownName = ownPath.substr(ownPath.find_last_of(L"\\/") + 1);
    std::vector<std::string> children;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // The parentId != own-id check drops an entry listed as its own parent; the
        // case-insensitive name match drops children of other programs.
        if (entry.th32ParentProcessID == parentId && entry.th32ProcessID != parentId &&
            _wcsicmp(entry.szExeFile, ownName.c_str()) == 0)
            children.push_back(CefString(entry.szExeFile).ToString() + " " + std::to_string(entry.th32ProcessID));
    }
    CloseHandle(snapshot);
    return children;
}

int RunShutdownProbe()
{
    if (!StartEngine())
        return 1;
    HostWindow host;
    CefRefPtr<TestClient> client = new TestClient();
    CefWindowInfo info;
    info.SetAsChild(host.Handle(), CefRect(0, 0, 100, 100));
    CefBrowserHost::CreateBrowser(info, client.get(), "about:blank", CefBrowserSettings(), nullptr, nullptr);
    // Without a finished load the engine is shut down untested, so this exits with code 2 instead.
    if (!client->TakeKind("load-end"))
        return 2;
    CefShutdown();
    // 0 only when CefShutdown returned and no renderer child is left; otherwise 3.
    return CountChildren(GetCurrentProcessId()) == 0 ? 0 : 3;
}

int RunWrongCaProbe()
{
    if (!StartEngine("VEMO_TEST_WRONG_CA_FILE"))
        return 1;
    // Stays 2 unless the https load reports an error.
    int result = 2;
    {
        HostWindow host;
        CefRefPtr<TestClient> client = new TestClient();
        CefWindowInfo info;
        info.SetAsChild(host.Handle(), CefRect(0, 0, 100, 100));
        const char* base = getenv("VEMO_TEST_HTTPS_URL");
        CefBrowserHost::CreateBrowser(info, client.get(), std::string(base ? base : "") + "/plain.html",
                                      CefBrowserSettings(), nullptr, nullptr);
        if (client->TakeKind("load-error"))
            result = 0;
    }
    CefShutdown();
    return result;
}

void EngineTest::SetUp()
{
    ASSERT_TRUE(host_.Handle());
}

int EngineTest::OpenBrowser(const std::string& url, const std::string& windowName)
{
    CefWindowInfo info;
    // This 300 by 200 rectangle at (10, 20) is what the window test measures.
    info.SetAsChild(host_.Handle(), CefRect(10, 20, 300, 200));
    CefString(&info.window_name) = windowName;
    EngineEvent created;
    // 0 signals failure both when creation is refused and when no "created" event arrives.
    if (!CefBrowserHost::CreateBrowser(info, client_.get(), url, CefBrowserSettings(), nullptr, nullptr))
        return 0;
    const testing::AssertionResult took = client_->TakeKind("created", &created);
    if (!took) {
        ADD_FAILURE() << took.message();
        return 0;
    }
    EXPECT_TRUE(created.onUiThread) << "browsers arrive on the engine's UI thread";
    EXPECT_FALSE(CefCurrentlyOn(TID_UI)) << "the test's thread is the program's own, not the engine's";
    return created.browserId;
}

std::string EngineTest::SecureUrl(const std::string& path) const
{
    const char* base = getenv("VEMO_TEST_HTTPS_URL");
    // Without the variable the URL points at port 9 on loopback.
    return std::string(base ? base : "https://127.0.0.1:9") + path;
}

std::string EngineTest::ServedUrl(const std::string& path) const
{
    const char* base = getenv("VEMO_TEST_HTTP_URL");
    return std::string(base ? base : "http://127.0.0.1:9") + path;
}
