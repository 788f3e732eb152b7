// A fresh, empty folder under the temporary folder for one test, removed with everything in it.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

// The whole content of a file opened for reading, which is closed after; a program may still be
// writing it (the callers open it with FILE_SHARE_WRITE).
inline std::string ReadAndCloseFile(HANDLE file)
{
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

class ScratchFolder {
public:
    ScratchFolder()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        static LONG count = 0;
        path_ = std::wstring(temp) + L"vemo_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(GetTickCount64()) + L"_" + std::to_wstring(InterlockedIncrement(&count));
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~ScratchFolder()
    {
        std::wstring from = path_;
        from.push_back(L'\0');  // the shell wants a double-zero-terminated list
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NO_UI;
        SHFileOperationW(&op);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, without a trailing backslash.
    const std::wstring& Path() const { return path_; }
    std::wstring Join(const std::wstring& name) const { return path_ + L"\\" + name; }

    // Writes `bytes` as the whole content of the file `name` in the folder; false when it cannot.
    bool Write(const std::wstring& name, const std::string& bytes) const
    {
        const HANDLE file =
            CreateFileW(Join(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        return ok && written == bytes.size();
    }

    // The whole content of the file `name` in the folder; empty when it cannot be read.
    std::string Read(const std::wstring& name) const
    {
        const HANDLE file = CreateFileW(Join(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return std::string();
        return ReadAndCloseFile(file);
    }

private:
    std::wstring path_;
};
