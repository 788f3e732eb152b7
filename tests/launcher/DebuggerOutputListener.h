// Listens to the debugger output of other processes (the DBWIN_BUFFER protocol) and keeps the lines
// of one process. Only one listener can run in a Wine session at a time.
#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DebuggerOutputListener {
public:
    DebuggerOutputListener()
        : bufferReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
          dataReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")),
          stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, kBufferName)),
          view_(mapping_ ? static_cast<char*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, kSize)) : nullptr)
    {
        if (view_)
            thread_ = std::thread([this] { Listen(); });
    }

    ~DebuggerOutputListener()
    {
        SetEvent(stop_);
        if (thread_.joinable())
            thread_.join();
        if (view_)
            UnmapViewOfFile(view_);
        for (HANDLE handle : {mapping_, stop_, dataReady_, bufferReady_})
            if (handle)
                CloseHandle(handle);
    }

    bool Listening() const { return view_ != nullptr; }

    std::vector<std::string> LinesOf(DWORD processId) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> lines;
        for (const auto& entry : lines_)
            if (entry.first == processId)
                lines.push_back(entry.second);
        return lines;
    }

    // Waits until a line of the process holds `text`; false when none did within `milliseconds`.
    bool WaitFor(DWORD processId, const std::string& text, DWORD milliseconds) const
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] {
            for (const auto& entry : lines_)
                if (entry.first == processId && entry.second.find(text) != std::string::npos)
                    return true;
            return false;
        });
    }

private:
    static constexpr DWORD kSize = 4096;
    static constexpr DWORD kIdleLookMs = 500;
    // Well above what a writer on a busy machine takes between taking the buffer and signalling its
    // data (a Wine server call each way), well below the 10 s a writer waits for the buffer.
    static constexpr ULONGLONG kWriterGoneMs = 3000;
    static constexpr ULONGLONG kMostDrainMs = 30000;
    static constexpr DWORD kDrainPollMs = 20;
    static constexpr const wchar_t* kBufferName = L"DBWIN_BUFFER";

    void Listen()
    {
        const HANDLE waits[] = {dataReady_, stop_};
        SetEvent(bufferReady_);
        ULONGLONG takenSeen = 0;
        for (;;) {
            const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, kIdleLookMs);
            if (woken == WAIT_TIMEOUT) {
                takenSeen = OfferAgainIfWriterGone(takenSeen);
                continue;
            }
            if (woken != WAIT_OBJECT_0)
                return Drain();
            takenSeen = 0;
            DWORD processId;
            memcpy(&processId, view_, sizeof processId);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                lines_.emplace_back(
                    processId,
                    std::string(view_ + sizeof processId, strnlen(view_ + sizeof processId, kSize - sizeof processId)));
            }
            arrived_.notify_all();
            SetEvent(bufferReady_);
        }
    }

    // A writer that took the buffer and was ended before it signalled its data (a launcher ends its
    // process with threads still logging) would leave every later writer in the session waiting, so the
    // buffer is offered again once it has stayed taken without data for kWriterGoneMs. Offered sooner,
    // it would let the next writer overwrite the line of a writer that is only slow. Returns when the
    // buffer was first seen taken, 0 while it is not.
    ULONGLONG OfferAgainIfWriterGone(ULONGLONG takenSeen)
    {
        if (WaitForSingleObject(bufferReady_, 0) == WAIT_OBJECT_0) {
            SetEvent(bufferReady_);  // still on offer: nobody took it
            return 0;
        }
        const ULONGLONG now = GetTickCount64();
        if (!takenSeen)
            return now;
        if (now - takenSeen < kWriterGoneMs)
            return takenSeen;
        SetEvent(bufferReady_);
        return 0;
    }

    // A writer opens the buffer by its name and holds it while it waits up to 10 s to be offered it. One
    // that opened it as the listener went would keep the name alive, and every writer of the Wine session
    // after it would open it too and wait out its 10 s in turn, for as long as writers kept coming: the
    // lines of every other test took 10 s each. So the name is let go first, and the buffer is offered
    // until no writer holds the name any more.
    void Drain()
    {
        UnmapViewOfFile(view_);
        view_ = nullptr;
        CloseHandle(mapping_);
        mapping_ = nullptr;
        const ULONGLONG end = GetTickCount64() + kMostDrainMs;
        do {
            SetEvent(bufferReady_);
            WaitForSingleObject(dataReady_, kDrainPollMs);
        } while (BufferNamed() && GetTickCount64() < end);
    }

    static bool BufferNamed()
    {
        const HANDLE held = OpenFileMappingW(FILE_MAP_READ, FALSE, kBufferName);
        if (held)
            CloseHandle(held);
        return held != nullptr;
    }

    HANDLE bufferReady_, dataReady_, stop_, mapping_;
    char* view_;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<std::pair<DWORD, std::string>> lines_;
};
