#include "FetchWorker.h"

#include "DetachedThread.h"

#include <urlmon.h>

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
    const bool started = StartDetachedThread(L"web-control fetch", [mailbox, navigation, request, cancelled] {
        FetchOutcome outcome;
        outcome.navigation = navigation;
        outcome.result = FetchPage(request, *cancelled);
        mailbox->Deliver(std::move(outcome));
    });
    if (started)
        return;
    // The navigation still ends, with the failure a browser reports for a download that broke off.
    FetchOutcome outcome;
    outcome.navigation = navigation;
    outcome.result.url = request.url;
    outcome.result.failure = INET_E_DOWNLOAD_FAILURE;
    mailbox->Deliver(std::move(outcome));
}

}  // namespace webcontrol
