#include "FetchWorker.h"

#include <thread>

namespace webcontrol {

void FetchMailbox::Deliver(FetchOutcome outcome)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (!window_)
        return;
    outcomes_.push_back(std::move(outcome));
    PostMessageW(window_, message_, 0, 0);
}

std::deque<FetchOutcome> FetchMailbox::TakeAll()
{
    std::lock_guard<std::mutex> guard(lock_);
    std::deque<FetchOutcome> taken;
    taken.swap(outcomes_);
    return taken;
}

void FetchMailbox::Close()
{
    std::lock_guard<std::mutex> guard(lock_);
    window_ = nullptr;
    outcomes_.clear();
}

void StartFetch(std::shared_ptr<FetchMailbox> mailbox, unsigned navigation, PageFetchRequest request,
                std::shared_ptr<std::atomic<bool>> cancelled)
{
    // Detached: a transfer the control no longer waits for ends on its own (the cancel flag stops
    // it early) and its outcome goes to a closed mailbox.
    std::thread([mailbox, navigation, request, cancelled] {
        FetchOutcome outcome;
        outcome.navigation = navigation;
        outcome.result = FetchPage(request, *cancelled);
        mailbox->Deliver(std::move(outcome));
    }).detach();
}

}  // namespace webcontrol
