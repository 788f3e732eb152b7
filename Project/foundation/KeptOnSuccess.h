// A value worth computing once per process, but only once it has succeeded: a failed attempt is
// handed back without being kept, so the next call tries again.
#pragma once

#include <functional>
#include <mutex>
#include <string>

class KeptOnSuccess {
public:
    explicit KeptOnSuccess(std::wstring failure) : failure_(std::move(failure)) {}

    // The kept value, or what `compute` gives now. `compute` runs outside the lock, so a slow
    // attempt on one thread never holds back a caller on another; of two that succeed at once, the
    // first kept is the one every caller gets.
    std::wstring Get(const std::function<std::wstring()>& compute)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (kept_)
                return value_;
        }
        std::wstring value = compute();
        if (value == failure_)
            return value;
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!kept_) {
            value_ = std::move(value);
            kept_ = true;
        }
        return value_;
    }

private:
    std::mutex mutex_;
    const std::wstring failure_;
    std::wstring value_;
    bool kept_ = false;
};
