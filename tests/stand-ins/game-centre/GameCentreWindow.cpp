// Stands in for the game centre's window: a top-level window that records, one line each, every
// WM_COPYDATA sent to it and every message posted to it, until it is told to end. The record format
// and the options are in README.md beside this file.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct Options {
    std::wstring record;
    std::wstring readyEvent;
    std::wstring endEvent;
    std::wstring caption = L"game centre";
    bool hang = false;
    bool endOnInput = false;
};

HANDLE g_record = INVALID_HANDLE_VALUE;
// The caret's blink timer, which the system posts on its own.
const UINT kSystemTimer = 0x0118;

bool ReadOptions(int argc, wchar_t** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring name = argv[i];
        if (name == L"--hang") {
            options->hang = true;
            continue;
        }
        if (name == L"--end-on-input") {
            options->endOnInput = true;
            continue;
        }
        if (i + 1 == argc)
            return false;
        const wchar_t* value = argv[++i];
        if (name == L"--record")
            options->record = value;
        else if (name == L"--ready")
            options->readyEvent = value;
        else if (name == L"--end")
            options->endEvent = value;
        else if (name == L"--caption")
            options->caption = value;
        else
            return false;
    }
    return !options->record.empty();
}

// One whole line per write, so a reader never sees half a record.
void WriteLine(const std::string& line)
{
    DWORD written = 0;
    const std::string text = line + "\n";
    WriteFile(g_record, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string Hex(const void* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 15]);
    }
    return text;
}

void RecordCopyData(WPARAM sender, const COPYDATASTRUCT& data)
{
    std::string line = "copydata " + std::to_string(static_cast<uint64_t>(sender)) + " " +
                       std::to_string(static_cast<uint64_t>(data.dwData)) + " " + std::to_string(data.cbData);
    if (data.cbData > 0 && data.lpData)
        line += " " + Hex(data.lpData, data.cbData);
    WriteLine(line);
}

void RecordPosted(const MSG& message)
{
    WriteLine("post " + std::to_string(message.message) + " " + std::to_string(static_cast<uint64_t>(message.wParam)) +
              " " + std::to_string(static_cast<int64_t>(message.lParam)));
}

// Messages the system makes up itself rather than someone posting them.
bool IsSynthesised(UINT message)
{
    return message == WM_PAINT || message == WM_TIMER || message == kSystemTimer ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

LRESULT CALLBACK GameCentreProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA:
        // Recorded before the answer, so the record is complete once the sender's call returns.
        RecordCopyData(wParam, *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_CLOSE: return 0;  // recorded when posted; the window stays until it is told to end
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND MakeWindow(const std::wstring& caption)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = GameCentreProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VemoTestGameCentre";
    RegisterClassW(&windowClass);
    return CreateWindowW(windowClass.lpszClassName, caption.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                         nullptr, windowClass.hInstance, nullptr);
}

// The handle in decimal, in RECORD.hwnd (whole or not at all) and on the standard output.
bool TellWindow(const std::wstring& record, HWND window)
{
    const std::string decimal = std::to_string(reinterpret_cast<uintptr_t>(window));
    const std::wstring partial = record + L".hwnd.partial";
    const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, decimal.data(), static_cast<DWORD>(decimal.size()), &written, nullptr) &&
                    written == decimal.size();
    CloseHandle(file);
    if (!ok || !MoveFileExW(partial.c_str(), (record + L".hwnd").c_str(), MOVEFILE_REPLACE_EXISTING))
        return false;
    std::printf("%s\n", decimal.c_str());
    std::fflush(stdout);
    return true;
}

bool SetNamedEvent(const std::wstring& name)
{
    if (name.empty())
        return true;
    const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (!event)
        return false;
    const bool set = SetEvent(event);
    CloseHandle(event);
    return set;
}

// Handles and records what is in the queue; false once it holds WM_QUIT.
bool HandleQueued(HWND window)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        if ((message.hwnd == window || message.hwnd == nullptr) && !IsSynthesised(message.message))
            RecordPosted(message);
        DispatchMessageW(&message);
    }
    return true;
}

// Handles and records messages until `end` is set (never when it is null) or the queue ends. What was
// posted before the end was asked for is still recorded.
void Serve(HWND window, HANDLE end)
{
    const DWORD count = end ? 1 : 0;
    while (MsgWaitForMultipleObjects(count, &end, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + count)
        if (!HandleQueued(window))
            return;
    HandleQueued(window);
}

DWORD WINAPI ReadUntilEnd(void* ended)
{
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stdin)) {}
    SetEvent(static_cast<HANDLE>(ended));
    return 0;
}

// An event set once the standard input has ended, for a caller that is no Windows program and so
// cannot set a named event.
HANDLE EndOnInput()
{
    const HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (ended && !CreateThread(nullptr, 0, ReadUntilEnd, ended, 0, nullptr)) {
        CloseHandle(ended);
        return nullptr;
    }
    return ended;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: vemo_game_centre --record FILE [--ready EVENT] [--end EVENT] [--end-on-input] "
                             "[--hang] [--caption TEXT]\n");
        return 2;
    }
    g_record =
        CreateFileW(options.record.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (g_record == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "vemo_game_centre: cannot write the record file (error %lu)\n", GetLastError());
        return 3;
    }
    HANDLE end = nullptr;
    if (!options.endEvent.empty() && !(end = OpenEventW(SYNCHRONIZE, FALSE, options.endEvent.c_str()))) {
        std::fprintf(stderr, "vemo_game_centre: no end event (error %lu)\n", GetLastError());
        return 3;
    }
    if (options.endOnInput && !end && !(end = EndOnInput())) {
        std::fprintf(stderr, "vemo_game_centre: cannot watch the standard input (error %lu)\n", GetLastError());
        return 3;
    }
    const HWND window = MakeWindow(options.caption);
    if (!window || !TellWindow(options.record, window) || !SetNamedEvent(options.readyEvent)) {
        std::fprintf(stderr, "vemo_game_centre: cannot make its window or say so (error %lu)\n", GetLastError());
        return 3;
    }
    if (options.hang)
        WaitForSingleObject(end ? end : GetCurrentProcess(), INFINITE);  // a hung window: handles nothing
    else
        Serve(window, end);
    DestroyWindow(window);
    CloseHandle(g_record);
    return 0;
}
