// Folders nested in a test's scratch folder until the path passes MAX_PATH, for what must work in a
// deep install. They go with the object, the files named through it first: the shell's removal of
// the scratch folder does not reach that deep.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class DeepFolder {
public:
    explicit DeepFolder(const std::wstring& under)
    {
        std::wstring folder = under;
        while (folder.size() <= MAX_PATH) {
            folder += L"\\" + std::wstring(40, L'd');
            if (!CreateDirectoryW(folder.c_str(), nullptr))
                return;
            levels_.push_back(folder);
        }
        path_ = folder;
    }
    ~DeepFolder()
    {
        for (const std::wstring& file : files_)
            DeleteFileW(file.c_str());
        for (auto level = levels_.rbegin(); level != levels_.rend(); ++level)
            RemoveDirectoryW(level->c_str());
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // The deepest folder, longer than MAX_PATH; empty when it could not be made.
    const std::wstring& Path() const { return path_; }
    // `name` in the deepest folder; that file is deleted with the folders.
    std::wstring File(const std::wstring& name)
    {
        files_.push_back(path_ + L"\\" + name);
        return files_.back();
    }

private:
    std::vector<std::wstring> levels_;
    std::vector<std::wstring> files_;
    std::wstring path_;
};
