// Which refusals reach the log. A page can repeat a refused call, or a call whose message cannot be
// delivered, without end: only the first refusal of each kind (its text, which names the sender)
// from each browser is written, later ones are counted, and their number is written once, when the
// browser closes.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class RefusalTally {
public:
    // Distinct texts kept per browser. Beyond them, the first refusal of a new text is still written
    // and all later new ones share one count, so a page making up senders fills neither log nor memory.
    static constexpr size_t kMostTexts = 32;
    static constexpr wchar_t kFurtherTexts[] = L"Further refusals of other kinds or senders";

    // True when this is the first refusal of `text` in the browser: the caller writes it. Otherwise
    // it is counted. Any thread.
    bool IsFirst(int browserId, const std::wstring& text);
    // The texts of the browser whose later refusals were counted, each with their number; the
    // browser is forgotten.
    std::vector<std::pair<std::wstring, unsigned long>> Close(int browserId);

private:
    std::mutex lock_;
    std::map<int, std::map<std::wstring, unsigned long>> counted_;  // by browser: text, refusals after the first
};
