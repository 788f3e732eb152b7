/*
 * Provides the disk-backed PackageFile. It is opened for appending, so a download resumes after
 * the bytes already there, and is unbuffered so each refused write shows at once. Empty reopens
 * the same path truncated.
 */
#include "PackageFile.h"

#include "OwnedFile.h"

#include <cstdio>

namespace {

// Unbuffered, so that every write reaches the system at once and its refusal is seen there.
class DiskPackageFile : public PackageFile {
public:
    explicit DiskPackageFile(const std::string& path) : m_path(path) { Open("ab"); }

    bool IsOpen() const { return static_cast<bool>(m_file); }

    bool Append(const char* data, size_t bytes) override
    {
        // A short count from fwrite, as on a full disk, or a file that failed to reopen, reports
        // failure.
        return m_file && std::fwrite(data, 1, bytes, m_file.get()) == bytes;
    }

    bool Empty() override { return Open("wb"); }

private:
    bool Open(const char* mode)
    {
        if (!m_file.Reopen(m_path.c_str(), mode))
            return false;
        // setvbuf must follow the open before any write, which is why every reopen repeats it.
        std::setvbuf(m_file.get(), nullptr, _IONBF, 0);
        return true;
    }

    std::string m_path;
    OwnedFile m_file;
};

}  // namespace

std::unique_ptr<PackageFile> OpenPackageFile(const std::string& path)
{
    auto file = std::make_unique<DiskPackageFile>(path);
    if (!file->IsOpen())
        return nullptr;
    return file;
}
