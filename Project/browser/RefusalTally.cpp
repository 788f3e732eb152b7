/*
 * Counts repeated refusals per browser under one mutex: IsFirst records each text, and Close hands
 * back that browser's counts and drops them.
 */
#include "RefusalTally.h"

bool RefusalTally::IsFirst(int browserId, const std::wstring& text)
{
    std::lock_guard<std::mutex> hold(lock_);
    std::map<std::wstring, unsigned long>& texts = counted_[browserId];
    // Once 32 texts are held, a new text is filed under kFurtherTexts instead; the first use of
    // that shared key still returns true.
    const std::wstring& key = texts.count(text) || texts.size() < kMostTexts ? text : kFurtherTexts;
    const auto entry = texts.emplace(key, 0);
    if (!entry.second)
        ++entry.first->second;
    return entry.second;
}

std::vector<std::pair<std::wstring, unsigned long>> RefusalTally::Close(int browserId)
{
    std::vector<std::pair<std::wstring, unsigned long>> counted;
    std::lock_guard<std::mutex> hold(lock_);
    auto browser = counted_.find(browserId);
    if (browser == counted_.end())
        return counted;
    for (const auto& text : browser->second) {
        // A text seen only once still carries zero, so it is left out.
        if (text.second)
            counted.push_back(text);
    }
    counted_.erase(browser);
    return counted;
}
