// Collects the launcher's debugger-output lines of this test process.
#pragma once

#include "DebugLog.h"

#include <algorithm>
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
            std::lock_guard<std::mutex> lock(state->mutex);
            state->lines.push_back(line);
        });
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->lines;
    }

    bool AnyContains(const std::string& text) const
    {
        const auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<State> state_;
};
