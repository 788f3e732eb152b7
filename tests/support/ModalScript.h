// Drives a modal window from inside its own message loop: one step per timer tick, each given the
// open window (found by its class among this process's windows: the test programs of one Wine session
// share a desktop, and another program's box of the same class is none of this test's), so a test
// scripts the clicks a player would make.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ModalScript {
public:
    ModalScript(const wchar_t* windowClass, std::vector<std::function<void(HWND)>> steps)
    {
        State().windowClass = windowClass;
        State().steps = std::move(steps);
        timer_ = SetTimer(nullptr, 0, 100, &ModalScript::Tick);
    }
    ~ModalScript() { KillTimer(nullptr, timer_); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

private:
    struct Steps {
        std::wstring windowClass;
        std::vector<std::function<void(HWND)>> steps;
    };
    // A thread timer's procedure gets no context of its own.
    static Steps& State()
    {
        static Steps state;
        return state;
    }
    static HWND OwnWindowOfClass(const wchar_t* windowClass)
    {
        for (HWND window = FindWindowExW(nullptr, nullptr, windowClass, nullptr); window;
             window = FindWindowExW(nullptr, window, windowClass, nullptr)) {
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            if (processId == GetCurrentProcessId())
                return window;
        }
        return nullptr;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        const HWND window = OwnWindowOfClass(State().windowClass.c_str());
        if (!window || State().steps.empty())
            return;
        const auto step = State().steps.front();
        State().steps.erase(State().steps.begin());
        step(window);
    }

    UINT_PTR timer_ = 0;
};

// A left click at a point of the window's client area.
inline void ClickAt(HWND window, int x, int y)
{
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
