// Points this test process's log writer at a folder of its own and reads back what was logged.
#pragma once

#include "Logger.h"

#include "ScratchFolder.h"

#include <windows.h>

#include <string>

class LogCapture {
public:
    LogCapture()
    {
        // Static, so the folder outlives the writer, which keeps its file open until the process ends.
        static ScratchFolder folder;
        static const bool configured = (Logger::initializePathDir(folder.Path() + L"\\"), true);
        (void)configured;
        start_ = Content().size();
    }

    // Everything logged since this capture began.
    std::string Since() const { return Content().substr(start_); }

    // How many times `text` was logged since this capture began.
    size_t Count(const std::string& text) const
    {
        const std::string logged = Since();
        size_t count = 0;
        for (size_t at = logged.find(text); at != std::string::npos; at = logged.find(text, at + text.size()))
            ++count;
        return count;
    }

private:
    static std::string Content()
    {
        const HANDLE file = CreateFileA(Logger::Instance().FileName().c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return std::string();
        return ReadAndCloseFile(file);
    }

    size_t start_ = 0;
};
