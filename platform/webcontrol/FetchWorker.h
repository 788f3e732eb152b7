// Carrying fetched documents from worker threads back to the control's thread. The mailbox is
// shared with the workers, so a worker that finishes after the control is gone harms nothing.
#pragma once

#include "NavigationFetch.h"

#include <deque>
#include <memory>
#include <mutex>

namespace webcontrol {

struct FetchOutcome {
    unsigned navigation = 0;  // which navigation of the control asked for it
    PageFetchResult result;
};

class FetchMailbox {
public:
    FetchMailbox(HWND window, UINT message) : window_(window), message_(message) {}

    // Any thread: queues the outcome and wakes the control.
    void Deliver(FetchOutcome outcome);
    // The control's thread.
    std::deque<FetchOutcome> TakeAll();
    // The control's thread, when it goes: later deliveries are dropped.
    void Close();

private:
    std::mutex lock_;
    HWND window_;
    UINT message_;
    std::deque<FetchOutcome> outcomes_;
};

// Fetches on a thread of its own and delivers the outcome to `mailbox`.
void StartFetch(std::shared_ptr<FetchMailbox> mailbox, unsigned navigation, PageFetchRequest request,
                std::shared_ptr<std::atomic<bool>> cancelled);

}  // namespace webcontrol
