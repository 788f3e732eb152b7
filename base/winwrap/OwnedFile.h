// Owns one C stream and closes it when it goes. A writer calls Close itself: a failed close (the
// last buffered bytes not written) is a failed write, which the destructor could not report.
#pragma once

#include <cstdio>
#include <string>

class OwnedFile {
public:
    OwnedFile() = default;
    explicit OwnedFile(std::FILE* file) : file_(file) {}
    ~OwnedFile() { Close(); }
    OwnedFile(OwnedFile&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }
    OwnedFile& operator=(OwnedFile&& other) noexcept
    {
        if (this != &other) {
            Close();
            file_ = other.file_;
            other.file_ = nullptr;
        }
        return *this;
    }
    OwnedFile(const OwnedFile&) = delete;
    OwnedFile& operator=(const OwnedFile&) = delete;

    std::FILE* get() const { return file_; }
    explicit operator bool() const { return file_ != nullptr; }

    // Opens `path` on this stream instead (std::freopen, or std::fopen when none is held); false, with
    // nothing held, when that fails.
    bool Reopen(const char* path, const char* mode)
    {
        file_ = file_ ? std::freopen(path, mode, file_) : std::fopen(path, mode);
        return file_ != nullptr;
    }

    // True when every byte written reached the file; closing nothing succeeds.
    bool Close()
    {
        if (!file_)
            return true;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return closed;
    }

private:
    std::FILE* file_ = nullptr;
};

// Writes `text` as the whole of the file at `path`, opened with `mode` ("w" or "wb"); true when every
// byte reached the file.
inline bool WriteWholeFile(const std::string& path, const std::string& text, const char* mode)
{
    OwnedFile file(std::fopen(path.c_str(), mode));
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    return file.Close() && written;
}
