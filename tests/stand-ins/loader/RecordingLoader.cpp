// Stands in for the classic game loader, "vemoqz_main.exe", when a test places it beside the web
// game client: it records the arguments it was started with, exactly as its command-line split
// gives them, and ends. The record, "loader-arguments.bin" beside the program, holds each argument
// in UTF-8 followed by a zero byte. When VEMO_TEST_LOADER_EVENT names an event, it is set once the
// record is complete, so a test waits on it instead of polling. Every start also adds one line to
// the record's name followed by ".starts", so a test counts the starts.
// The same source stands in for the launcher, "vemoqz.exe", built with its own record name and
// event variable (tests/stand-ins/launcher).
#include "CommandLineArguments.h"

#include <windows.h>

#include <string>

#ifndef VEMO_RECORD_NAME
#define VEMO_RECORD_NAME L"loader-arguments.bin"
#define VEMO_EVENT_VARIABLE L"VEMO_TEST_LOADER_EVENT"
#endif

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

std::wstring RecordPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.rfind(L'\\')) + L"\\" VEMO_RECORD_NAME;
}

bool WriteRecord(const std::string& record)
{
    // Written aside and renamed, so a reader never sees half a record.
    const std::wstring path = RecordPath();
    const std::wstring partial = path + L".part";
    const HANDLE file =
        CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr) &&
                    written == record.size();
    CloseHandle(file);
    return ok && MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool CountStart()
{
    const std::wstring path = RecordPath() + L".starts";
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, "start\n", 6, &written, nullptr) && written == 6;
    CloseHandle(file);
    return ok;
}

void SignalTest()
{
    wchar_t name[256] = {};
    if (!GetEnvironmentVariableW(VEMO_EVENT_VARIABLE, name, 256))
        return;
    if (const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
        SetEvent(event);
        CloseHandle(event);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    std::vector<std::wstring> arguments;
    SplitCommandLine(GetCommandLineW(), arguments);
    std::string record;
    for (size_t i = 1; i < arguments.size(); ++i)
        record += Utf8(arguments[i].c_str()) + '\0';
    const bool written = WriteRecord(record) && CountStart();
    SignalTest();
    return written ? 0 : 1;
}
