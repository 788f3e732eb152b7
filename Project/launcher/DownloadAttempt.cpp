#include "DownloadAttempt.h"

#include "TextCase.h"

#include <utility>

#include <cstdio>
#include <cstdlib>
#include <cstring>

DownloadAttempt::DownloadAttempt(std::unique_ptr<PackageFile> file, int64_t local, int64_t total)
    : m_file(std::move(file)), m_base(local), m_total(total)
{
}

size_t DownloadAttempt::OnHeader(const char* line, size_t bytes)
{
    const std::string text(line, bytes);
    if (StartsWithNoCase(text, "HTTP/")) {
        // A new answer (after an interim one) brings its own headers.
        m_rangeStart = m_rangeTotal = m_length = -1;
        if (std::sscanf(text.c_str(), "HTTP/%*s %ld", &m_status) != 1)
            m_status = 0;
    } else if (StartsWithNoCase(text, "Content-Range:")) {
        ReadContentRange(text.substr(std::strlen("Content-Range:")));
    } else if (StartsWithNoCase(text, "Content-Length:")) {
        long long length = -1;
        if (std::sscanf(text.c_str() + std::strlen("Content-Length:"), " %lld", &length) == 1)
            m_length = length;
    }
    return bytes;
}

void DownloadAttempt::ReadContentRange(const std::string& value)
{
    long long start = -1, end = -1, total = -1;
    if (std::sscanf(value.c_str(), " bytes %lld-%lld/%lld", &start, &end, &total) == 3) {
        m_rangeStart = start;
        m_rangeTotal = total;
    }
}

bool DownloadAttempt::Accept(long status)
{
    // A whole answer counts only when it is as long as the package: an error page answered with 200 is
    // not the beginning of the archive.
    if (status == 200 && m_length != m_total) {
        m_refusal =
            "a whole answer of " + std::to_string(m_length) + " bytes for a package of " + std::to_string(m_total);
        return false;
    }
    if (status == 200 && m_base > 0) {
        // The server sent the whole package again instead of the rest: start the file over.
        m_base = 0;
        if (!m_file->Empty()) {
            m_refusal = "the file cannot be started over";
            return false;
        }
        return true;
    }
    if (status == 200)
        return true;
    if (status == 206 && m_rangeTotal >= 0 && m_rangeTotal != m_total) {
        m_refusal = "the package is now " + std::to_string(m_rangeTotal) + " bytes, not " + std::to_string(m_total);
        return false;
    }
    if (status == 206 && m_rangeStart == m_base)
        return true;
    m_refusal = "answer " + std::to_string(status) + " to a request from byte " + std::to_string(m_base);
    return false;
}

size_t DownloadAttempt::OnWrite(const char* data, size_t bytes)
{
    if (!m_decided) {
        m_decided = true;
        if (!Accept(m_status))
            return 0;
    }
    if (!m_refusal.empty())
        return 0;
    if (m_base + m_written + static_cast<int64_t>(bytes) > m_total) {
        m_refusal = "the server sent more than the package's size";
        return 0;
    }
    if (!m_file->Append(data, bytes)) {
        m_diskRefused = true;
        m_refusal = "the disk refused a write";
        return 0;
    }
    m_written += static_cast<int64_t>(bytes);
    return bytes;
}

bool DownloadAttempt::SizeChanged() const
{
    // Read from the headers alone: a 416 often comes without a body, so no write ever decides on it.
    if (m_status == 416)
        return true;
    if (m_status == 206)
        return m_rangeTotal >= 0 && m_rangeTotal != m_total;
    return m_status == 200 && m_length >= 0 && m_length != m_total;
}
