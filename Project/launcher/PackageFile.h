#pragma once
#include <cstddef>
#include <memory>
#include <string>

// The file a download attempt puts the package's bytes into. A byte counts as written only once the
// system took it, so a full disk ends the attempt at its first refused write instead of looking like
// progress.
class PackageFile {
public:
    virtual ~PackageFile() = default;
    // Appends the bytes; false when the system did not take all of them (the disk is full).
    virtual bool Append(const char* data, size_t bytes) = 0;
    // Empties the file, for a package that starts over; false when it cannot be.
    virtual bool Empty() = 0;
};

// Opens `path` for appending, creating it when missing; null when it cannot be opened.
std::unique_ptr<PackageFile> OpenPackageFile(const std::string& path);
