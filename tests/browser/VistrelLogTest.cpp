// The module's diagnostics reach the host's log hook as warning lines of "Vistrel", token masked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CefHostMessages.h"
#include "HostMessagePost.h"
#include "RefusalTally.h"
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

class VistrelLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        Lines().clear();
        previous_ = SetVistrelLogHook(Capture);
    }
    void TearDown() override { SetVistrelLogHook(previous_); }

    LogHook previous_ = nullptr;
};

// A page can make a browser drop messages without end: the first drop of each kind is one warning
// line, the rest are counted and their number written when the browser closes.
TEST_F(VistrelLogTest, ADroppedMessageIsOneWarningLineAndItsRepeatsOneCount)
{
    const int browser = 9001;
    for (int i = 0; i < 5; ++i)
        PostStringToHost(nullptr, WM_CEF_POPUP_URL, "https://example.test/", 0, browser);
    PostStringToHost(nullptr, WM_CEF_FUNCTION, "{}", 0, browser);
    const std::wstring dropped =
        L"Message " + std::to_wstring(WM_CEF_POPUP_URL) + L" of a browser without a host window was dropped";
    ASSERT_EQ(2u, Lines().size()) << "one line per kind of drop, not one per drop";
    EXPECT_EQ(kLogWarning, Lines()[0].level);
    EXPECT_EQ(L"Vistrel", Lines()[0].source);
    EXPECT_EQ(dropped + L" (later ones are counted)", Lines()[0].text);

    LogVistrelCountedRefusals(browser);
    ASSERT_EQ(3u, Lines().size());
    EXPECT_EQ(L"4 more, not written: " + dropped, Lines()[2].text);
    LogVistrelCountedRefusals(browser);
    EXPECT_EQ(3u, Lines().size()) << "a closed browser's counts are written once";
}

// Senders a page makes up (a frame per host name) fill neither the log nor the memory.
TEST(RefusalTallyTextsTest, BeyondTheMostTextsNewOnesShareOneCount)
{
    RefusalTally tally;
    size_t written = 0;
    for (size_t i = 0; i < RefusalTally::kMostTexts + 10; ++i)
        written += tally.IsFirst(1, L"dropped (http://host" + std::to_wstring(i) + L".test)");
    EXPECT_EQ(RefusalTally::kMostTexts + 1, written);
    EXPECT_FALSE(tally.IsFirst(1, L"dropped (http://host0.test)"));
    EXPECT_TRUE(tally.IsFirst(2, L"dropped (http://host0.test)")) << "each browser counts on its own";
    const auto counted = tally.Close(1);
    ASSERT_EQ(2u, counted.size());
    EXPECT_EQ(std::make_pair(std::wstring(RefusalTally::kFurtherTexts), 9ul), counted[0]);
    EXPECT_EQ(1ul, counted[1].second);
}

TEST_F(VistrelLogTest, TheTokenNeverReachesTheHook)
{
    LogVistrel(L"dropped (https://example.test/page?token=secret-value&x=1)");
    ASSERT_EQ(1u, Lines().size());
    EXPECT_EQ(std::wstring::npos, Lines()[0].text.find(L"secret-value")) << Lines()[0].text;
    EXPECT_NE(std::wstring::npos, Lines()[0].text.find(L"x=1")) << Lines()[0].text;
}

}  // namespace
