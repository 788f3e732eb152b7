#include <PageScript.h>

#include <gtest/gtest.h>

using pagescript::PageCallKind;
using pagescript::PageCalls;
using pagescript::ReadPageCalls;

namespace {

TEST(PageCallBlockTest, PageWithoutBlockHasNoCalls)
{
    for (const char* page : {"", "<html><body>hello</body></html>", "<script>external.f('x')</script>",
                             "<script type=\"text/javascript\">external.f('x')</script>",
                             "<scripts type=\"text/x-page-calls\">external.f('x')</scripts>"}) {
        SCOPED_TRACE(page);
        const PageCalls calls = ReadPageCalls(page);
        EXPECT_TRUE(calls.calls.empty());
        EXPECT_TRUE(calls.errors.empty());
    }
}

TEST(PageCallBlockTest, ReadsBlocksInPageOrderAndSkipsBadLines)
{
    const std::string page = "<html>\n"                                                  // 1
                             "<script>external.notMe('x')</script>\n"                    // 2
                             "<SCRIPT data-x=1 Type='TEXT/X-PAGE-CALLS'>\n"              // 3
                             "external.first('1')\n"                                     // 4
                             "  bogus line\n"                                            // 5
                             "\n"                                                        // 6
                             "pause(5)\n"                                                // 7
                             "</script>\n"                                               // 8
                             "<p>text</p>\n"                                             // 9
                             "<script type=text/x-page-calls>window.open('a.html')\r\n"  // 10
                             "external.last('2')</Script>\n";                            // 11
    const PageCalls calls = ReadPageCalls(page);

    ASSERT_EQ(4u, calls.calls.size());
    EXPECT_EQ("first", calls.calls[0].name);
    EXPECT_EQ(4, calls.calls[0].line);
    EXPECT_EQ(PageCallKind::Pause, calls.calls[1].kind);
    EXPECT_EQ(7, calls.calls[1].line);
    EXPECT_EQ(PageCallKind::WindowOpen, calls.calls[2].kind);
    EXPECT_EQ("a.html", calls.calls[2].address);
    EXPECT_EQ(10, calls.calls[2].line);
    EXPECT_EQ("last", calls.calls[3].name);
    ASSERT_EQ(1u, calls.calls[3].arguments.size());
    EXPECT_EQ("2", calls.calls[3].arguments[0].text);
    EXPECT_EQ(11, calls.calls[3].line);

    ASSERT_EQ(1u, calls.errors.size());
    EXPECT_EQ(5, calls.errors[0].line);
    EXPECT_EQ("  bogus line", calls.errors[0].text);
    EXPECT_EQ("not a known call", calls.errors[0].reason);
}

TEST(PageCallBlockTest, UnclosedBlockRunsNothingOfItself)
{
    const PageCalls calls = ReadPageCalls("<script type='text/x-page-calls'>external.a('1')</script>\n"
                                          "<script type='text/x-page-calls'>\nexternal.b('2')\n");
    ASSERT_EQ(1u, calls.calls.size());
    EXPECT_EQ("a", calls.calls[0].name);
    ASSERT_EQ(1u, calls.errors.size());
    EXPECT_EQ(2, calls.errors[0].line);
    EXPECT_EQ("the call block is not closed", calls.errors[0].reason);
}

TEST(PageCallBlockTest, TruncatedTagEndsTheReadingQuietly)
{
    const PageCalls calls = ReadPageCalls("<script type='text/x-page-calls'>external.a('1')</script><script type=");
    ASSERT_EQ(1u, calls.calls.size());
    EXPECT_TRUE(calls.errors.empty());
}

}  // namespace
