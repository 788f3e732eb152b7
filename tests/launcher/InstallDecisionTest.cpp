#include "Api.h"
#include "CaseName.h"
#include "InstallDecision.h"
#include "InstallFlow.h"
#include "ProgressDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the decision table: the installed version (empty for no game), whether its last
// unpack finished, the version offered, whether an update is allowed, and the action expected.
struct DecisionCase {
    const char* name;
    const char* local;
    bool finished;
    const char* versionName;
    bool allowUpdate;
    InstallAction action;
};

class DecideInstallTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(DecideInstallTest, PicksTheFirstMatchingRow)
{
    const DecisionCase& c = GetParam();
    EXPECT_EQ(DecideInstall(c.local, c.finished, c.versionName, c.allowUpdate), c.action);
}

// The rows OlderWithUpdate and OlderWithoutUpdate differ only in allowUpdate, which alone chooses
// between DownloadUpdate and DownloadPackage for an older finished game.
INSTANTIATE_TEST_SUITE_P(
    Table, DecideInstallTest,
    ::testing::Values(
        // No game: the full package, whatever else holds.
        DecisionCase{"NoGame", "", false, "1.0.0.1", true, InstallAction::DownloadPackage},
        DecisionCase{"NoGameNoVersion", "", true, "", false, InstallAction::DownloadPackage},
        // A game whose last unpack did not finish: the full package from nothing, even at the same version.
        DecisionCase{"UnfinishedSameVersion", "1.0.0.1", false, "1.0.0.1", true, InstallAction::DownloadPackageAfresh},
        DecisionCase{"SameVersion", "1.0.0.1", true, "1.0.0.1", false, InstallAction::StartGame},
        DecisionCase{"OlderWithUpdate", "1.0.0.0", true, "1.0.0.1", true, InstallAction::DownloadUpdate},
        DecisionCase{"OlderWithoutUpdate", "1.0.0.0", true, "1.0.0.1", false, InstallAction::DownloadPackage},
        // The file version always has four numbers, so three never match it.
        DecisionCase{"ThreeNumbers", "1.0.0.0", true, "1.0.0", true, InstallAction::DownloadUpdate},
        DecisionCase{"NoVersionGiven", "1.0.0.1", true, "", false, InstallAction::DownloadPackage}),
    CaseName());

TEST(ProgressDisplayTest, ShowsTheTruncatedPercentageInsideTheBar)
{
    // Download figures are already percentages. They are truncated, not rounded (99.99 gives 99),
    // and clamped to 0..100 (-3 gives 0, 250 gives 100).
    const std::pair<double, int> downloads[] = {{0.0, 0},     {42.7, 42}, {99.99, 99},
                                                {100.0, 100}, {-3.0, 0},  {250.0, 100}};
    for (const auto& row : downloads)
        EXPECT_EQ(DownloadPercentShown(row.first), row.second) << row.first;
    // Unpack figures are fractions scaled by 100 and also truncated, so 0.999 gives 99.
    const std::pair<double, int> unpacks[] = {{0.0, 0}, {0.5, 50}, {0.999, 99}, {1.0, 100}};
    for (const auto& row : unpacks)
        EXPECT_EQ(UnpackPercentShown(row.first), row.second) << row.first;
    EXPECT_EQ(ProgressText(ProgressKind::Download, 99), L"正在下载资源[99/100]");
    EXPECT_EQ(ProgressText(ProgressKind::Unpack, 50), L"正在解压资源[50/100]");
}

// The window side of the seam: progress posted to a window, as the launcher window receives it.
class WindowHost : public InstallHost {
public:
    explicit WindowHost(HWND window) : window_(window) {}
    void ShowProgress(ProgressKind kind, int percent) override { PostProgress(window_, kind, percent); }
    void StartGame(const std::string&) override {}
    void RequestPackage() override {}
    void ShowNotice(const std::wstring&) override {}

private:
    HWND window_;
};

// Drains the calling thread's queue of progress messages addressed to the window, oldest first.
// The window is made on the test thread, so posts made during the flow calls wait here until read.
std::vector<std::pair<WPARAM, LPARAM>> PostedProgress(HWND window)
{
    std::vector<std::pair<WPARAM, LPARAM>> posted;
    MSG msg;
    while (PeekMessageW(&msg, window, kProgressMessage, kProgressMessage, PM_REMOVE))
        posted.emplace_back(msg.wParam, msg.lParam);
    return posted;
}

TEST(ProgressDisplayTest, ReachesTheWindowOncePerShownChange)
{
    // A message-only window has a queue but is never shown.
    const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    WindowHost host(window);
    TessikSdk::Api api{PcApiSettings{}};
    InstallFlow flow("C:\\launcher", api, host);
    // 10.9 truncates to the 10 already shown, so it posts nothing, while 99.99 and 100.0 post 99
    // and 100.
    for (const double percent : {10.2, 10.9, 99.99, 100.0})
        flow.OnDownloadProgress(percent, 0, 0, 0);
    flow.OnUnzipProgress(0.5);
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {
        {0, 10}, {0, 99}, {0, 100}, {static_cast<WPARAM>(ProgressKind::Unpack), 50}};
    EXPECT_EQ(PostedProgress(window), expected);
    DestroyWindow(window);
}

// What the label would show, in order.
class LabelHost : public InstallHost {
public:
    void ShowProgress(ProgressKind kind, int percent) override { shown.push_back(ProgressText(kind, percent)); }
    void StartGame(const std::string&) override {}
    void RequestPackage() override {}
    void ShowNotice(const std::wstring& text) override { shown.push_back(text); }

    std::vector<std::wstring> shown;
};

TEST(ProgressDisplayTest, AWaitForTheNetworkIsShownUntilTheDownloadGoesOn)
{
    LabelHost host;
    TessikSdk::Api api{PcApiSettings{}};
    InstallFlow flow("C:\\launcher", api, host);
    flow.OnDownloadProgress(40.0, 0, 0, 0);
    flow.OnDownloadWaiting(true);
    flow.OnDownloadProgress(40.0, 0, 0, 0);  // an attempt that brings nothing leaves the notice
    flow.OnDownloadWaiting(false);           // the progress is back at once, its figure unchanged
    flow.OnDownloadProgress(41.0, 0, 0, 0);
    // The call that ends the wait re-shows 40 by itself, and only the move to 41 adds another
    // entry.
    EXPECT_EQ(host.shown, (std::vector<std::wstring>{L"正在下载资源[40/100]", L"网络中断，等待恢复后继续下载",
                                                     L"正在下载资源[40/100]", L"正在下载资源[41/100]"}));
}

}  // namespace
