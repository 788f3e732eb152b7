// Collects the launcher's debugger-output lines of this test process.
#pragma once

#include "DebugLog.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class DebugCapture {
public:
    DebugCapture() : state_(std::make_shared<State>())
    {
        // The state outlives the capture: a detached worker may still write after the test ends.
        auto state = state_;
        SetDebugLogObserver([state](const std::string& line) {
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->lines.push_back(line);
                state->arrivals.push_back(std::chrono::steady_clock::now());
            }
            state->added.notify_all();
        });
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->lines;
    }

    // Every line with the milliseconds from the capture's start to the moment its writing returned, one
    // a line: for a failure to show where a flow stood and which line took long.
    std::string Timeline() const
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        std::string listing;
        for (size_t i = 0; i < state_->lines.size(); ++i)
            listing += "\n  +" +
                       std::to_string(
                           std::chrono::duration_cast<std::chrono::milliseconds>(state_->arrivals[i] - state_->start)
                               .count()) +
                       " ms " + state_->lines[i];
        return listing;
    }

    bool AnyContains(const std::string& text) const
    {
        const auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // True once a line holding the text was written, false when none came within the time.
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) const
    {
        std::unique_lock<std::mutex> lock(state_->mutex);
        return state_->added.wait_for(lock, timeout, [&] {
            return std::any_of(state_->lines.begin(), state_->lines.end(),
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
        });
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable added;
        std::vector<std::string> lines;
        const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        std::vector<std::chrono::steady_clock::time_point> arrivals;  // one per line
    };
    std::shared_ptr<State> state_;
};
