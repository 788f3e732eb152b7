#pragma once
#include "PackageFile.h"

#include <cstdint>
#include <memory>
#include <string>

// One transfer into the package file: the answer's status and range are checked before its first
// byte is written, so an error page, a range the server did not honour or bytes beyond the package
// never reach the file; a write the disk refuses ends it.
class DownloadAttempt {
public:
    // The file holds `local` bytes of a package of `total` bytes and is open for appending.
    DownloadAttempt(std::unique_ptr<PackageFile> file, int64_t local, int64_t total);

    // The transfer's header and body functions: they return the bytes taken, and fewer end it.
    size_t OnHeader(const char* line, size_t bytes);
    size_t OnWrite(const char* data, size_t bytes);

    // Bytes of the package before this attempt's first byte (0 when the server sent it all again).
    int64_t Base() const { return m_base; }
    int64_t Total() const { return m_total; }
    // Bytes of the package this attempt has put into the file.
    int64_t Written() const { return m_written; }
    // Why the answer was refused; empty when it was not.
    const std::string& Refusal() const { return m_refusal; }
    long Status() const { return m_status; }
    // The server's answer says the package is no longer the size the download started with: a range
    // it cannot satisfy, a part of a package of another size, or a whole answer of another length.
    bool SizeChanged() const;
    // The disk did not take a write (it is full).
    bool DiskRefused() const { return m_diskRefused; }

private:
    bool Accept(long status);
    void ReadContentRange(const std::string& value);

    std::unique_ptr<PackageFile> m_file;
    int64_t m_base;
    int64_t m_total;
    int64_t m_written = 0;
    bool m_decided = false;
    int64_t m_length = -1;  // the answer's Content-Length
    bool m_diskRefused = false;
    int64_t m_rangeStart = -1;
    int64_t m_rangeTotal = -1;
    long m_status = 0;
    std::string m_refusal;
};
