// Stands in for a game-centre window: records the WM_COPYDATA it receives.
// usage: loader_copydata_receiver OUTPUT READY_EVENT [hang]
//  writes its window handle in decimal to OUTPUT.hwnd and sets the named event READY_EVENT;
//  on WM_COPYDATA writes dwData (8 bytes), cbData (4 bytes) and the data to OUTPUT and ends.
//  With "hang" it stops handling messages once it is ready.
#include <windows.h>

#include <cstdint>
#include <string>

namespace {

std::wstring g_output;

void WriteAll(const std::wstring& path, const std::string& bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return DefWindowProcW(window, message, wParam, lParam);
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const uint64_t kind = data->dwData;
    const uint32_t size = data->cbData;
    std::string record(reinterpret_cast<const char*>(&kind), sizeof kind);
    record.append(reinterpret_cast<const char*>(&size), sizeof size);
    record.append(static_cast<const char*>(data->lpData), size);
    WriteAll(g_output, record);
    PostQuitMessage(0);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 2;
    g_output = argv[1];
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ReceiverProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VemoTestGameCentre";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowW(L"VemoTestGameCentre", L"game centre", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                                      nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window)
        return 3;
    WriteAll(g_output + L".hwnd", std::to_string(reinterpret_cast<intptr_t>(window)));
    const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    SetEvent(ready);
    CloseHandle(ready);
    if (argc > 3 && std::wstring(argv[3]) == L"hang")
        Sleep(INFINITE); // a hung window: the test ends this process
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
