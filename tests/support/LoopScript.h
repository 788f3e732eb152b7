// Drives this thread's modal loops in a fixed order, without timers: each step waits for its
// trigger, a window of a class being made (a message box, a menu) or a message being taken from
// the queue for a window, and then runs inside whatever loop is running, where it posts what a
// player or another program would do next. Only the first step not yet run is looked at, so the
// steps run in their order. One script at a time.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class LoopScript {
public:
    struct Step {
        std::wstring windowClass;  // the trigger is a window of this class being made; empty: a message
        HWND window;               // the trigger is `message` taken for this window (null: any window)
        UINT message;
        std::function<void(HWND)> action;  // given the window made, or the window of the message
    };
    static Step WhenMade(const wchar_t* windowClass, std::function<void(HWND)> action)
    {
        return Step{windowClass, nullptr, 0, std::move(action)};
    }
    static Step WhenTaken(HWND window, UINT message, std::function<void(HWND)> action)
    {
        return Step{L"", window, message, std::move(action)};
    }

    explicit LoopScript(std::vector<Step> steps)
    {
        Steps() = std::move(steps);
        made_ = SetWindowsHookExW(WH_CBT, &LoopScript::OnCbt, nullptr, GetCurrentThreadId());
        taken_ = SetWindowsHookExW(WH_GETMESSAGE, &LoopScript::OnTaken, nullptr, GetCurrentThreadId());
    }
    ~LoopScript()
    {
        UnhookWindowsHookEx(made_);
        UnhookWindowsHookEx(taken_);
        Steps().clear();
    }
    LoopScript(const LoopScript&) = delete;
    LoopScript& operator=(const LoopScript&) = delete;

    bool Hooked() const { return made_ && taken_; }
    // Steps whose trigger has not come.
    size_t Left() const { return Steps().size(); }

private:
    static std::vector<Step>& Steps()
    {
        static std::vector<Step> steps;
        return steps;
    }
    static void RunFirst(HWND window)
    {
        const auto action = Steps().front().action;
        Steps().erase(Steps().begin());
        action(window);
    }
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND && !Steps().empty() && !Steps().front().windowClass.empty()) {
            const HWND window = reinterpret_cast<HWND>(wParam);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (Steps().front().windowClass == name)
                RunFirst(window);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK OnTaken(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* taken = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && !Steps().empty() && Steps().front().windowClass.empty() &&
            (!Steps().front().window || taken->hwnd == Steps().front().window) &&
            taken->message == Steps().front().message)
            RunFirst(taken->hwnd);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK made_ = nullptr;
    HHOOK taken_ = nullptr;
};
