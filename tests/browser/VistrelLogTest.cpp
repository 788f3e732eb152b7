// The module's diagnostics reach the host's log hook as warning lines of "Vistrel", token masked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CefHostMessages.h"
#include "HostMessagePost.h"
#include "VistrelLog.h"

namespace {

struct Line {
    int level;
    std::wstring source;
    std::wstring text;
};

std::vector<Line>& Lines()
{
    static std::vector<Line> lines;
    return lines;
}

void Capture(int level, const wchar_t* source, const wchar_t* text)
{
    Lines().push_back({level, source, text});
}

class VistrelLog : public testing::Test {
protected:
    void SetUp() override
    {
        Lines().clear();
        previous_ = SetVistrelLogHook(Capture);
    }
    void TearDown() override { SetVistrelLogHook(previous_); }

    LogHook previous_ = nullptr;
};

TEST_F(VistrelLog, ADroppedMessageIsOneWarningLine)
{
    PostStringToHost(nullptr, WM_CEF_POPUP_URL, "https://example.test/", 0);
    ASSERT_EQ(1u, Lines().size());
    EXPECT_EQ(kLogWarning, Lines()[0].level);
    EXPECT_EQ(L"Vistrel", Lines()[0].source);
    EXPECT_EQ(L"Message " + std::to_wstring(WM_CEF_POPUP_URL) + L" of a browser without a host window was dropped",
              Lines()[0].text);
}

TEST_F(VistrelLog, TheTokenNeverReachesTheHook)
{
    LogVistrel(L"dropped (https://example.test/page?token=secret-value&x=1)");
    ASSERT_EQ(1u, Lines().size());
    EXPECT_EQ(std::wstring::npos, Lines()[0].text.find(L"secret-value")) << Lines()[0].text;
    EXPECT_NE(std::wstring::npos, Lines()[0].text.find(L"x=1")) << Lines()[0].text;
}

}  // namespace
