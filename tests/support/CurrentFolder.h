// Makes a folder the test process's current folder for one scope, and the one before current again
// after it. A bare "\name" then stands for the root of that folder's drive.
#pragma once

#include <windows.h>

#include <string>

class CurrentFolder {
public:
    explicit CurrentFolder(const std::wstring& folder) : before_(MAX_PATH, L'\0')
    {
        before_.resize(GetCurrentDirectoryW(MAX_PATH, &before_[0]));
        SetCurrentDirectoryW(folder.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryW(before_.c_str()); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::wstring before_;
};
