// The game-centre window stand-in records what the programs send and post to it, as its README says.
#include "GameCentreStandIn.h"
#include "ScratchFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Wraps the bytes in a COPYDATASTRUCT whose dwData is `kind` and sends it synchronously, so the
// call returns only after the window has handled it; the tests expect TRUE back.
LRESULT SendCopyData(HWND window, WPARAM sender, ULONG_PTR kind, const std::string& bytes)
{
    COPYDATASTRUCT data{kind, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
    return SendMessageW(window, WM_COPYDATA, sender, reinterpret_cast<LPARAM>(&data));
}

TEST(GameCentreStandInTest, RecordsEverySendAndEveryPostUntilItIsEnded)
{
    ScratchFolder folder;
    GameCentreStandIn centre(folder);
    ASSERT_TRUE(centre.Started()) << centre.Why();
    ASSERT_TRUE(IsWindow(centre.Window()));
    // The three bytes hold a NUL and 0xff, so the record has to carry the byte count and hex
    // digits ("6100ff") instead of stopping at the NUL.
    EXPECT_EQ(TRUE, SendCopyData(centre.Window(), 0, 7, std::string("a\0\xff", 3)));
    EXPECT_EQ(TRUE, SendCopyData(centre.Window(), 42, 1, ""));
    ASSERT_TRUE(PostMessageW(centre.Window(), 1347, 0, 0));
    ASSERT_TRUE(PostMessageW(centre.Window(), 1348, 5, -1));
    ASSERT_TRUE(PostMessageW(centre.Window(), WM_CLOSE, 0, 0));
    ASSERT_TRUE(PostMessageW(centre.Window(), 1133, 0, 0));  // still there after WM_CLOSE
    ASSERT_TRUE(centre.End());

    // Lines come in arrival order: copydata gives sender, kind, byte count and hex bytes; WM_CLOSE
    // shows as 16, and 1133 posted after it is still recorded.
    const std::vector<std::string> expected = {"copydata 0 7 3 6100ff", "copydata 42 1 0", "post 1347 0 0",
                                               "post 1348 5 -1",        "post 16 0 0",     "post 1133 0 0"};
    EXPECT_EQ(expected, centre.Lines());
    const std::vector<CopyDataRecord> sent = centre.CopyData();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(std::string("a\0\xff", 3), sent[0].data);
    EXPECT_EQ(42u, sent[1].wParam);
    const std::vector<PostedRecord> posted = centre.Posted();
    // Only the four posts are counted here; posted[1] is 1348, and its lParam of -1 must come back
    // signed.
    ASSERT_EQ(4u, posted.size());
    EXPECT_EQ(1348u, posted[1].message);
    EXPECT_EQ(-1, posted[1].lParam);
}

TEST(GameCentreStandInTest, AHungWindowLetsSendersTimeOutAndRecordsNothing)
{
    ScratchFolder folder;
    GameCentreStandIn centre(folder, GameCentreStandIn::Mode::Hung);
    ASSERT_TRUE(centre.Started()) << centre.Why();
    COPYDATASTRUCT data{1, 0, nullptr};
    DWORD_PTR result = 0;
    // Zero means the 500 ms passed without an answer, since the hung window handles nothing.
    EXPECT_EQ(0, SendMessageTimeoutW(centre.Window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_BLOCK, 500,
                                     &result));
    ASSERT_TRUE(centre.End());
    EXPECT_TRUE(centre.Lines().empty());
}

}  // namespace
