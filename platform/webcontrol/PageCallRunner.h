// Runs a page's calls one by one from the control's message loop, as a page's script runs between
// other messages; a pause waits on a timer instead of holding the thread.
#pragma once

#include <PageScript.h>

#include <windows.h>

#include <functional>
#include <vector>

namespace webcontrol {

class PageCallRunner {
public:
    using Perform = std::function<void(const pagescript::PageCall& call)>;

    // Steps arrive as `stepMessage` (wParam: the run) and pauses end as WM_TIMER `timerId` on `window`.
    PageCallRunner(HWND window, UINT stepMessage, UINT_PTR timerId, Perform perform);

    // Replaces whatever runs with these calls; the first one runs from the message loop.
    void Start(std::vector<pagescript::PageCall> calls);
    // The page is gone: none of its calls runs any more.
    void Stop();

    void OnStepMessage(WPARAM run);
    void OnPauseEnd();

private:
    void RunNext();

    HWND window_;
    UINT stepMessage_;
    UINT_PTR timerId_;
    Perform perform_;
    std::vector<pagescript::PageCall> calls_;
    size_t next_ = 0;
    unsigned run_ = 0;
};

}  // namespace webcontrol
