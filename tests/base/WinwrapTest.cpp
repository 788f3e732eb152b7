#include "CommandLineArguments.h"
#include "DetachedThread.h"
#include "ModulePath.h"
#include "NamedMutex.h"
#include "OwnedGdiObject.h"
#include "OwnedHandle.h"
#include "OwnedMemoryDC.h"
#include "SelectedGdiObject.h"
#include "WindowDC.h"

#include "DeepFolder.h"
#include "PollUntil.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(OwnedHandleTest, BothNoHandleAnswersMeanNone)
{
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

TEST(OwnedHandleTest, ClosesWhatItHoldsOnceAndHandsOnWhatItReleases)
{
    const HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    {
        OwnedHandle first(raw);
        OwnedHandle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_TRUE(IsOpen(raw));
    }
    EXPECT_FALSE(IsOpen(raw));

    OwnedHandle kept(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE handedOn = kept.release();
    EXPECT_TRUE(IsOpen(handedOn));
    CloseHandle(handedOn);
}

TEST(NamedMutexTest, TheSecondOfOneNameSeesTheFirstAndTheNameGoesWithTheLastHandle)
{
    const std::wstring name = L"vemo-winwrap-test-" + std::to_wstring(GetCurrentProcessId());
    {
        const NamedMutex first = CreateNamedMutex(name, true);
        ASSERT_TRUE(first.handle) << "error " << GetLastError();
        EXPECT_FALSE(first.existed);
        const NamedMutex second = CreateNamedMutex(name, false);
        EXPECT_TRUE(second.handle);
        EXPECT_TRUE(second.existed);
    }
    EXPECT_FALSE(CreateNamedMutex(name, false).existed) << "a closed mutex kept its name";
}

TEST(ModulePathTest, IsTheProgramsOwnFileAndItsFolder)
{
    wchar_t expected[MAX_PATH] = {};
    ASSERT_NE(0u, GetModuleFileNameW(nullptr, expected, MAX_PATH));
    EXPECT_EQ(std::wstring(expected), ModuleFilePath());
    const std::wstring folder = ModuleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(0u, ModuleFilePath().rfind(folder + L"\\", 0)) << "folder " << folder.size() << " characters";
    EXPECT_EQ(std::wstring::npos, ModuleFilePath().find(L'\\', folder.size() + 1));
}

TEST(SplitCommandLineTest, GivesTheSystemsElementsInOrder)
{
    std::vector<std::wstring> arguments{L"left over"};
    ASSERT_TRUE(SplitCommandLine(L"prog.exe --a=1 \"two words\" \"q\\\"x\"", arguments));
    EXPECT_EQ((std::vector<std::wstring>{L"prog.exe", L"--a=1", L"two words", L"q\"x"}), arguments);
}

TEST(SelectedGdiObjectTest, PutsTheReplacedObjectBack)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ original = GetCurrentObject(dc, OBJ_BITMAP);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    {
        const SelectedGdiObject selected(dc, bitmap);
        EXPECT_TRUE(selected.Selected());
        EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
    }
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_BITMAP));
    EXPECT_TRUE(DeleteObject(bitmap)) << "a bitmap still selected cannot be deleted";
    DeleteDC(dc);
}

// A GDI object that has been deleted has no type any more.
bool Exists(HGDIOBJ object)
{
    return GetObjectType(object) != 0;
}

TEST(OwnedGdiObjectTest, DeletesEachKindOnceWhenItGoes)
{
    const struct {
        const char* kind;
        std::function<HGDIOBJ()> make;
    } kinds[] = {
        {"bitmap", [] { return HGDIOBJ(CreateBitmap(4, 4, 1, 32, nullptr)); }},
        {"brush", [] { return HGDIOBJ(CreateSolidBrush(RGB(1, 2, 3))); }},
        {"font",
         [] { return HGDIOBJ(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma")); }},
        {"region", [] { return HGDIOBJ(CreateRectRgn(0, 0, 3, 3)); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        const HGDIOBJ raw = kind.make();
        ASSERT_TRUE(Exists(raw));
        {
            OwnedGdiObject<HGDIOBJ> first(raw);
            OwnedGdiObject<HGDIOBJ> second(std::move(first));
            EXPECT_FALSE(first);
            first.reset();
            EXPECT_TRUE(Exists(raw)) << "a moved-from owner deletes nothing";
        }
        EXPECT_FALSE(Exists(raw));
    }
}

TEST(OwnedGdiObjectTest, ResetDeletesTheOldAndReleaseHandsOn)
{
    OwnedBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    const HBRUSH old = brush.get();
    brush.reset(CreateSolidBrush(RGB(4, 5, 6)));
    EXPECT_FALSE(Exists(old));
    const HBRUSH handedOn = brush.release();
    EXPECT_FALSE(brush);
    EXPECT_TRUE(Exists(handedOn));
    DeleteObject(handedOn);
}

TEST(OwnedMemoryDCTest, DeletesTheDCAndLeavesItsSelectedBitmapUsable)
{
    OwnedBitmap bitmap(CreateBitmap(4, 4, 1, 32, nullptr));
    HDC raw = nullptr;
    {
        OwnedMemoryDC dc(CreateCompatibleDC(nullptr));
        raw = dc.get();
        EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(raw));
        // Declared after the DC: the selection ends first, as it must.
        const SelectedGdiObject selected(dc.get(), bitmap.get());
        OwnedMemoryDC moved(std::move(dc));
        EXPECT_FALSE(dc);
        EXPECT_EQ(raw, moved.get());
    }
    EXPECT_EQ(0u, GetObjectType(raw));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(bitmap.get()));
}

TEST(WindowDCTest, TheScreensDCIsLentWhileHeld)
{
    const WindowDC screen(nullptr);
    ASSERT_NE(nullptr, screen.get());
    EXPECT_GT(GetDeviceCaps(screen.get(), LOGPIXELSY), 0);
}

TEST(PaintDCTest, PaintsTheInvalidAreaAndValidatesIt)
{
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    ValidateRect(window, nullptr);
    const RECT invalid = {5, 6, 20, 30};
    InvalidateRect(window, &invalid, FALSE);
    {
        const PaintDC paint(window);
        EXPECT_NE(nullptr, paint.get());
        EXPECT_TRUE(EqualRect(&invalid, &paint.Area()));
    }
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "nothing is left to paint";
    DestroyWindow(window);
}

struct ThreadLine {
    std::wstring source;
    std::wstring text;
};

std::mutex linesLock;
std::vector<ThreadLine> lines;
HANDLE lineWritten = nullptr;

void CaptureThreadLine(int, const wchar_t* source, const wchar_t* text)
{
    {
        const std::lock_guard<std::mutex> hold(linesLock);
        lines.push_back({source, text});
    }
    SetEvent(lineWritten);
}

struct EscapingException {
    const wchar_t* name;
    void (*work)();
    const wchar_t* logged;
};

void PrintTo(const EscapingException& c, std::ostream* out)
{
    *out << std::string(c.name, c.name + wcslen(c.name));
}

class DetachedThreadEdgeTest : public ::testing::TestWithParam<EscapingException> {
protected:
    void SetUp() override
    {
        lines.clear();
        lineWritten = CreateEventW(nullptr, FALSE, FALSE, nullptr);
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

TEST_P(DetachedThreadEdgeTest, CatchesAndLogsWhatEscapesTheWork)
{
    ASSERT_TRUE(StartDetachedThread(GetParam().name, GetParam().work));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(lineWritten, 10000));
    const std::lock_guard<std::mutex> hold(linesLock);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(GetParam().name, lines[0].source);
    EXPECT_NE(std::wstring::npos, lines[0].text.find(GetParam().logged)) << lines[0].text.c_str();
}

INSTANTIATE_TEST_SUITE_P(Escapes, DetachedThreadEdgeTest,
                         ::testing::Values(EscapingException{L"standard", [] { throw std::runtime_error("disk gone"); },
                                                             L"disk gone"},
                                           EscapingException{L"other", [] { throw 42; }, L"unknown kind"}),
                         [](const ::testing::TestParamInfo<EscapingException>& info) {
                             const std::wstring name = info.param.name;
                             return std::string(name.begin(), name.end());
                         });

thread_local int workerTouches = 0;

// Holds the process to one processor of those it may use, as a busy machine does: a thread that starts
// a worker is then often put aside before it has let go of it, while the worker runs to its end.
class OneProcessor {
public:
    OneProcessor()
    {
        DWORD_PTR system = 0;
        if (GetProcessAffinityMask(GetCurrentProcess(), &previous_, &system) && previous_ != 0)
            held_ = SetProcessAffinityMask(GetCurrentProcess(), previous_ & (~previous_ + 1)) != FALSE;
    }
    ~OneProcessor()
    {
        if (held_)
            SetProcessAffinityMask(GetCurrentProcess(), previous_);
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;
    bool held() const { return held_; }

private:
    DWORD_PTR previous_ = 0;
    bool held_ = false;
};

// Rows of workers started back to back from several threads, each worker touching thread-local state
// as its first act. With the toolchain's threading runtime, a worker that ended before its starter had
// let go of it gave its thread record back twice, the second time while a newer worker was using it:
// that worker then found its thread-local keys locked and spun for ever at its first access, or the
// process fell over. It takes a busy processor: on an idle machine, and in a row that waited for each
// worker before starting the next, a starter let go in time.
TEST(DetachedThreadTest, EveryThreadOfALongRowReachesTheEndOfItsWork)
{
    constexpr int kStarters = 4;
    constexpr int kThreadsEach = 1000;
    constexpr int kThreads = kStarters * kThreadsEach;
    const OneProcessor busy;
    ASSERT_TRUE(busy.held());
    // Shared with the workers: one that is late must not outlive what it counts into.
    const auto ended = std::make_shared<std::atomic<int>>(0);
    std::atomic<int> notStarted{0};
    std::vector<std::thread> starters;
    for (int s = 0; s < kStarters; ++s) {
        starters.emplace_back([&] {
            for (int i = 0; i < kThreadsEach; ++i) {
                // A thread's own thread-local state starts afresh: its first touch makes 1.
                if (!StartDetachedThread(L"row", [ended] {
                        if (++workerTouches == 1)
                            ++*ended;
                    }))
                    ++notStarted;
            }
        });
    }
    for (std::thread& starter : starters)
        starter.join();
    EXPECT_EQ(0, notStarted.load());
    EXPECT_TRUE(PollUntil([&] { return *ended + notStarted == kThreads; }, 60000))
        << *ended << " of " << kThreads << " threads reached the end of their work within 60 s";
}

// A copy of the probe module loaded from a folder deeper than MAX_PATH.
class DeepModule {
public:
    explicit DeepModule(const ScratchFolder& scratch) : folder_(scratch.Path())
    {
        wchar_t probe[MAX_PATH] = {};
        GetEnvironmentVariableW(L"VEMO_TEST_MODULE_PROBE", probe, MAX_PATH);
        if (folder_.Path().empty())
            return;
        path_ = folder_.File(L"probe.dll");
        if (CopyFileW(probe, path_.c_str(), FALSE))
            module_ = LoadLibraryW(path_.c_str());
    }
    ~DeepModule()
    {
        if (module_)
            FreeLibrary(module_);
    }
    DeepModule(const DeepModule&) = delete;
    DeepModule& operator=(const DeepModule&) = delete;

    HMODULE Module() const { return module_; }
    const std::wstring& Path() const { return path_; }

private:
    DeepFolder folder_;
    std::wstring path_;
    HMODULE module_ = nullptr;
};

TEST(ModulePathTest, ReadsAPathLongerThanMaxPath)
{
    ScratchFolder scratch;
    const DeepModule deep(scratch);
    ASSERT_NE(nullptr, deep.Module()) << "the probe module loads from the deep folder";
    ASSERT_GT(deep.Path().size(), static_cast<size_t>(MAX_PATH));
    EXPECT_EQ(deep.Path(), ModuleFilePath(deep.Module()));
}

}  // namespace
