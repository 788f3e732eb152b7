// A value worth computing once per process, but only once it has succeeded: a failed attempt is
// handed back without being kept, so the next call tries again.
#pragma once

#include <functional>
#include <mutex>
#include <string>

class KeptOnSuccess {
public:
    explicit KeptOnSuccess(std::wstring failure) : failure_(std::move(failure)) {}

    // The kept value, or what `compute` gives now. Calls from several threads compute at most once
    // at a time.
    std::wstring Get(const std::function<std::wstring()>& compute)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (kept_)
            return value_;
        std::wstring value = compute();
        if (value != failure_) {
            value_ = value;
            kept_ = true;
        }
        return value;
    }

private:
    std::mutex mutex_;
    const std::wstring failure_;
    std::wstring value_;
    bool kept_ = false;
};
