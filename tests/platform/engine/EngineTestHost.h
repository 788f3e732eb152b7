// What the engine tests share: the running engine, a host window as the program would give one,
// browsers created in it, and a look at this process's children.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestClient.h"
#include "TestHostWindow.h"
#include "TestApp.h"

// Switches that make the test program a probe instead of a test run.
extern const char kExitProbeSwitch[];
extern const char kShutdownProbeSwitch[];
extern const char kWrongCaProbeSwitch[];
const int kExitProbeCode = 77;

CefRefPtr<TestApp> TheApp();
// With the test CA of the loopback server's https pages as the settings' CA file.
bool StartEngine(const char* caFileVariable = "VEMO_TEST_CA_FILE");

// A top-level window of the test's thread; it records WM_CLOSE and then closes as usual.
class HostWindow : public TestHostWindow {
public:
    HostWindow() : TestHostWindow(L"EngineTestHost", L"engine host", WS_OVERLAPPEDWINDOW) {}
};

// Runs the test program with the given arguments and returns its exit code (-1 when it did not end in time).
int RunSelf(const std::wstring& arguments, DWORD* processId = nullptr);
// The live processes of this test program whose parent is the given process, as "name id": its
// renderers. (Wine may start its own desktop process as a child too; that one is not counted.)
std::vector<std::string> Children(DWORD parentId);
inline size_t CountChildren(DWORD parentId)
{
    return Children(parentId).size();
}

// The probe process: starts the engine, opens a browser and shuts the engine down with it still
// open; 0 when that returned and no renderer is left.
int RunShutdownProbe();
// The probe process: starts the engine trusting a CA that signed nothing served, and loads an https
// page; 0 when the load failed.
int RunWrongCaProbe();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    // A child browser of the host window on the address; its identifier, or 0.
    int OpenBrowser(const std::string& url, const std::string& windowName = "engine child");
    std::string ServedUrl(const std::string& path) const;
    std::string SecureUrl(const std::string& path) const;

    CefRefPtr<TestClient> client_ = new TestClient();
    HostWindow host_;
};
