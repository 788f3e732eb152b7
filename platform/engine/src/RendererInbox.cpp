/*
 * Moves the pipe's frames onto a queue from a reader thread that the constructor starts, and hands
 * them to the main thread through Next. An auto-reset event marks each arrival, and a manual-reset
 * event marks that the pipe has closed. The destructor joins the reader, so it returns only once
 * ReadFrame has failed.
 */
#include "RendererInbox.h"

#include "Wire.h"

namespace engine {

RendererInbox::RendererInbox(HANDLE fromBrowser)
    : pipe_(fromBrowser), arrived_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      closed_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), reader_([this] { Read(); })
{
}

RendererInbox::~RendererInbox()
{
    reader_.join();
    CloseHandle(arrived_);
    CloseHandle(closed_);
}

void RendererInbox::Read()
{
    std::string frame;
    while (ReadFrame(pipe_, frame)) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            frames_.push_back(std::move(frame));
        }
        SetEvent(arrived_);
    }
    SetEvent(closed_);
}

bool RendererInbox::Next(std::string& frame)
{
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!frames_.empty()) {
                frame = std::move(frames_.front());
                frames_.pop_front();
                return true;
            }
        }
        // Frames read before the pipe closed are still taken: the order of the pipe is kept.
        if (WaitForSingleObject(closed_, 0) == WAIT_OBJECT_0) {
            std::lock_guard<std::mutex> hold(lock_);
            if (frames_.empty())
                return false;
            continue;
        }
        // An arrival sets the auto-reset event once per frame, and Next empties the queue before
        // waiting again, so a set that is missed loses no frame.
        HANDLE events[] = {arrived_, closed_};
        WaitForMultipleObjects(2, events, FALSE, INFINITE);
    }
}

bool RendererInbox::Pause(unsigned milliseconds)
{
    return WaitForSingleObject(closed_, milliseconds) == WAIT_TIMEOUT;
}

}  // namespace engine
