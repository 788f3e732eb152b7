#include "PageCallRunner.h"

namespace webcontrol {

PageCallRunner::PageCallRunner(HWND window, UINT stepMessage, UINT_PTR timerId, Perform perform)
    : window_(window), stepMessage_(stepMessage), timerId_(timerId), perform_(std::move(perform))
{
}

void PageCallRunner::Start(std::vector<pagescript::PageCall> calls)
{
    Stop();
    calls_ = std::move(calls);
    if (!calls_.empty())
        PostMessageW(window_, stepMessage_, run_, 0);
}

void PageCallRunner::Stop()
{
    ++run_;
    KillTimer(window_, timerId_);
    calls_.clear();
    next_ = 0;
}

void PageCallRunner::OnStepMessage(WPARAM run)
{
    // A step posted for an earlier page may still be queued when a new page starts its calls.
    if (run == run_)
        RunNext();
}

void PageCallRunner::OnPauseEnd()
{
    KillTimer(window_, timerId_);
    RunNext();
}

void PageCallRunner::RunNext()
{
    if (next_ >= calls_.size())
        return;
    const pagescript::PageCall call = calls_[next_++];
    if (call.kind == pagescript::PageCallKind::Pause) {
        SetTimer(window_, timerId_, call.pauseMs, nullptr);
        return;
    }
    const unsigned run = run_;
    perform_(call);
    // The call may have navigated away (an external member that loads another page).
    if (run == run_ && next_ < calls_.size())
        PostMessageW(window_, stepMessage_, run_, 0);
}

}  // namespace webcontrol
