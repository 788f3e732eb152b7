/*
 * Checks that OpenWebAddressInShell passes only http and https addresses on to the shell and logs
 * every call with the token masked. The fixture swaps in a recording open function and the log
 * hook, and TearDown restores both.
 */
#include "WebAddressInShell.h"

#include "LogCapture.h"
#include "LogHookToLogger.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Accepted addresses are recorded in opened instead of going to the real shell.
        previous_ = ReplaceShellOpenFunction([this](const std::wstring& url) { opened.push_back(url); });
        previousLog_ = SetShellLogHook(WriteHookLineToLog);
    }
    void TearDown() override
    {
        SetShellLogHook(previousLog_);
        ReplaceShellOpenFunction(previous_);
    }

    std::vector<std::wstring> opened;

private:
    ShellOpenFunction previous_;
    LogHook previousLog_ = nullptr;
};

TEST_F(ShellOpenTest, OnlyWebAddressesReachTheShell)
{
    const struct {
        const wchar_t* url;
        bool web;
    } cases[] = {
        {L"http://127.0.0.1/help.html", true},
        {L"HTTPS://pay.example/p", true},
        {L"file:///C:/windows/win.ini", false},
        {L"vemo-custom:run?x=1", false},
        {L"javascript:alert(1)", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"http:", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(c.web, OpenWebAddressInShell(c.url)) << c.url;
        // A refused address must not reach the open function at all.
        EXPECT_EQ(c.web ? std::vector<std::wstring>{c.url} : std::vector<std::wstring>{}, opened) << c.url;
    }
}

TEST_F(ShellOpenTest, LogsEachAddressWithTheTokenMasked)
{
    LogCapture log;
    OpenWebAddressInShell(L"https://pay.example/p?a=1&token=s3cr3t&b=2");
    OpenWebAddressInShell(L"vemo-custom:run?token=s3cr3t");
    // The token is cleared in both the accepted line and the refused line.
    EXPECT_EQ(std::string::npos, log.Since().find("s3cr3t")) << log.Since();
    EXPECT_EQ(1u, log.Count("open in the shell: https://pay.example/p?a=1&token=&b=2\r\n"));
    EXPECT_EQ(1u, log.Count("refused, not a web address: vemo-custom:run?token=\r\n"));
}

}  // namespace
