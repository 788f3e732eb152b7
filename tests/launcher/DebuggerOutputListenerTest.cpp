// The test listener of the debugger output: its end leaves no writer of the Wine session waiting.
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
