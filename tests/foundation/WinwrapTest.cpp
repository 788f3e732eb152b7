/*
 * Checks three small Windows wrappers. OwnedHandle treats null and INVALID_HANDLE_VALUE alike and
 * closes what it holds exactly once. SelectedGdiObject puts back the object it replaced.
 * StartDetachedThread catches exceptions escaping the work and logs them. The thread tests install
 * a log hook that records lines under a lock and signals an auto-reset event, so the test can wait
 * for the detached thread's line.
 */
#include "DetachedThread.h"
#include "OwnedHandle.h"
#include "SelectedGdiObject.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// GetHandleInformation fails on a closed handle, which makes it a probe for whether a wrapper has
// closed one.
bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(OwnedHandle, BothNoHandleAnswersMeanNone)
{
    // Both values must read as empty, so get and release return nullptr rather than
    // INVALID_HANDLE_VALUE.
    for (HANDLE none : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        OwnedHandle handle(none);
        EXPECT_FALSE(handle);
        EXPECT_EQ(nullptr, handle.get());
        EXPECT_EQ(nullptr, handle.release());
    }
    OwnedHandle received;
    *received.Receive() = INVALID_HANDLE_VALUE;
    EXPECT_FALSE(received);
}

TEST(OwnedHandle, ClosesWhatItHoldsOnceAndHandsOnWhatItReleases)
{
    const HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    {
        OwnedHandle first(raw);
        // The move empties first, so only second closes raw when the block ends.
        OwnedHandle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_TRUE(IsOpen(raw));
    }
    EXPECT_FALSE(IsOpen(raw));

    OwnedHandle kept(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // After release, kept no longer owns the handle, so the handle stays open and must be closed
    // here.
    const HANDLE handedOn = kept.release();
    EXPECT_TRUE(IsOpen(handedOn));
    CloseHandle(handedOn);
}

TEST(SelectedGdiObject, PutsTheReplacedObjectBack)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ original = GetCurrentObject(dc, OBJ_BITMAP);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    {
        const SelectedGdiObject selected(dc, bitmap);
        EXPECT_TRUE(selected.Selected());
        EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
    }
    // Leaving the scope must reselect the DC's original bitmap.
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_BITMAP));
    EXPECT_TRUE(DeleteObject(bitmap)) << "a bitmap still selected cannot be deleted";
    DeleteDC(dc);
}

struct ThreadLine {
    std::wstring source;
    std::wstring text;
};

// These are shared between the detached thread's hook and the test thread, and linesLock guards
// lines.
std::mutex linesLock;
std::vector<ThreadLine> lines;
// SetUp creates this as an auto-reset event and TearDown closes it.
HANDLE lineWritten = nullptr;

void CaptureThreadLine(int, const wchar_t* source, const wchar_t* text)
{
    {
        const std::lock_guard<std::mutex> hold(linesLock);
        lines.push_back({source, text});
    }
    // Signalled after the lock is released, so the woken test can take the lock at once.
    SetEvent(lineWritten);
}

struct EscapingException {
    const wchar_t* name;
    void (*work)();
    const wchar_t* logged;
};

// Gives gtest a readable name for each parameter. The narrowing copy suits the ASCII names used
// here.
void PrintTo(const EscapingException& c, std::ostream* out)
{
    *out << std::string(c.name, c.name + wcslen(c.name));
}

class DetachedThreadEdge : public ::testing::TestWithParam<EscapingException> {
protected:
    void SetUp() override
    {
        lines.clear();
        lineWritten = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        // Keeps the previous hook so TearDown can restore it for later tests.
        previous_ = SetDetachedThreadLogHook(CaptureThreadLine);
    }
    void TearDown() override
    {
        SetDetachedThreadLogHook(previous_);
        CloseHandle(lineWritten);
    }

private:
    LogHook previous_ = nullptr;
};

TEST_P(DetachedThreadEdge, CatchesAndLogsWhatEscapesTheWork)
{
    ASSERT_TRUE(StartDetachedThread(GetParam().name, GetParam().work));
    // Waits up to 10 seconds for the detached thread's log line.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(lineWritten, 10000));
    const std::lock_guard<std::mutex> hold(linesLock);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(GetParam().name, lines[0].source);
    EXPECT_NE(std::wstring::npos, lines[0].text.find(GetParam().logged)) << lines[0].text.c_str();
}

INSTANTIATE_TEST_SUITE_P(Escapes, DetachedThreadEdge,
                         ::testing::Values(EscapingException{L"standard", [] { throw std::runtime_error("disk gone"); },
                                                             L"disk gone"},
                                           EscapingException{L"other", [] { throw 42; }, L"unknown kind"}),
                         [](const ::testing::TestParamInfo<EscapingException>& info) {
                             const std::wstring name = info.param.name;
                             return std::string(name.begin(), name.end());
                         });

}  // namespace
