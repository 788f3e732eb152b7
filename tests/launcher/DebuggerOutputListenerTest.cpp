// The test listener of the debugger output: a slow writer keeps its line, a writer that never finishes
// holds up nobody for long, and the listener's end leaves no writer of the Wine session waiting.
#include "DebuggerOutputListener.h"
#include "PollUntil.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

// Writers that keep writing lines, as the programs beside a launcher test do, each timing its lines.
// Their threads are left to run: one stuck behind a writer that waits would hold the test for minutes,
// and the process's end stops them.
class BusyWriters {
public:
    BusyWriters()
    {
        for (int i = 0; i < 4; ++i)
            std::thread([state = state_] { Write(*state); }).detach();
    }
    ~BusyWriters() { state_->stop = true; }

    void Watch() { state_->watchFrom = GetTickCount64(); }
    // The longest a line took that was begun after Watch().
    ULONGLONG LongestWatched() const { return state_->longest; }
    int Written() const { return state_->written; }

private:
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<ULONGLONG> watchFrom{0};
        std::atomic<ULONGLONG> longest{0};
        std::atomic<int> written{0};
    };

    static void Write(State& state)
    {
        while (!state.stop) {
            const ULONGLONG begun = GetTickCount64();
            OutputDebugStringA("a line of a busy writer");
            const ULONGLONG took = GetTickCount64() - begun;
            ++state.written;
            const ULONGLONG from = state.watchFrom;
            if (from && begun >= from) {
                ULONGLONG longest = state.longest;
                while (took > longest && !state.longest.compare_exchange_weak(longest, took)) {}
            }
            // A moment between lines, as between the lines of real writers.
            Sleep(1);
        }
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// One writer of the session's protocol, driven step by step: it takes the writers' mutex and the
// buffer as the system's writer does, and signals its data only when told.
class StepWriter {
public:
    StepWriter()
        : mutex_(CreateMutexW(nullptr, FALSE, L"DBWinMutex")),
          bufferReady_(OpenEventW(SYNCHRONIZE, FALSE, L"DBWIN_BUFFER_READY")),
          dataReady_(OpenEventW(EVENT_MODIFY_STATE, FALSE, L"DBWIN_DATA_READY")),
          mapping_(OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"DBWIN_BUFFER"))
    {
    }
    ~StepWriter()
    {
        for (HANDLE handle : {mapping_, dataReady_, bufferReady_, mutex_})
            if (handle)
                CloseHandle(handle);
    }

    bool Opened() const { return mutex_ && bufferReady_ && dataReady_ && mapping_; }

    // Takes the buffer and writes the line into it, without signalling it yet.
    bool TakeAndWrite(const std::string& line)
    {
        // A writer that ended holding the mutex leaves it abandoned, and the next one has it all the same.
        const DWORD mutex = WaitForSingleObject(mutex_, 30000);
        if ((mutex != WAIT_OBJECT_0 && mutex != WAIT_ABANDONED) ||
            WaitForSingleObject(bufferReady_, 10000) != WAIT_OBJECT_0)
            return false;
        char* view = static_cast<char*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, 0));
        if (!view)
            return false;
        const DWORD processId = GetCurrentProcessId();
        memcpy(view, &processId, sizeof processId);
        memcpy(view + sizeof processId, line.c_str(), line.size() + 1);
        UnmapViewOfFile(view);
        return true;
    }
    // True when the buffer is offered to the next writer within `milliseconds`.
    bool OfferedWithin(DWORD milliseconds) { return WaitForSingleObject(bufferReady_, milliseconds) == WAIT_OBJECT_0; }
    void Signal() { SetEvent(dataReady_); }
    void Release() { ReleaseMutex(mutex_); }

private:
    HANDLE mutex_, bufferReady_, dataReady_, mapping_;
};

TEST(DebuggerOutputListenerTest, ASlowWriterKeepsItsLineAndAWriterThatNeverFinishesHoldsUpNobody)
{
    DebuggerOutputListener listener;
    ASSERT_TRUE(listener.Listening());
    StepWriter writer;
    ASSERT_TRUE(writer.Opened());

    // Slow between taking the buffer and signalling, as a writer is on a busy machine: offered to the
    // next writer meanwhile, the buffer would take that writer's line over this one.
    ASSERT_TRUE(writer.TakeAndWrite("a slow writer's line"));
    EXPECT_FALSE(writer.OfferedWithin(1500)) << "the buffer was offered again while a writer held it";
    writer.Signal();
    writer.Release();
    EXPECT_TRUE(listener.WaitFor(GetCurrentProcessId(), "a slow writer's line", 10000));

    // Ended after taking the buffer, before signalling: the next writer, waiting its 10 s, still gets it.
    ASSERT_TRUE(writer.TakeAndWrite("a line never signalled"));
    writer.Release();
    OutputDebugStringA("the line after a writer that never finished");
    EXPECT_TRUE(listener.WaitFor(GetCurrentProcessId(), "the line after a writer that never finished", 10000))
        << "the buffer taken by a writer that never finished was not offered again in time";
}

TEST(DebuggerOutputListenerTest, ItsEndLeavesNoWriterWaiting)
{
    BusyWriters writers;
    {
        DebuggerOutputListener listener;
        ASSERT_TRUE(listener.Listening());
        ASSERT_TRUE(listener.WaitFor(GetCurrentProcessId(), "a line of a busy writer", 30000))
            << "the listener heard no line of the writers within 30 s";
    }
    // A writer waits 10 s for a buffer that nobody offers; the bounds lie well above what lines take
    // without a listener, on a busy machine too.
    writers.Watch();
    const int before = writers.Written();
    EXPECT_TRUE(PollUntil([&] { return writers.Written() >= before + 200; }, 15000))
        << "after the listener's end the writers wrote " << writers.Written() - before << " lines in 15 s";
    EXPECT_LT(writers.LongestWatched(), 5000u)
        << "a line begun after the listener's end took " << writers.LongestWatched() << " ms";
}

}  // namespace
