// A read-only zip archive in memory (stored and deflated entries, read with zlib).
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DuiLib {
namespace detail {

class ZipArchive {
public:
    // Parses the archive's directory; null with a reason in *error when the data is not a usable zip.
    static std::shared_ptr<ZipArchive> Open(std::string data, std::wstring* error);
    // Reads one entry (name compared without regard to case, "/" and "\" alike). False with a reason
    // when the entry is missing or damaged.
    bool Read(const std::wstring& name, std::string& out, std::wstring* error = nullptr) const;
    bool Contains(const std::wstring& name) const;
    std::vector<std::wstring> Names() const;

private:
    struct Entry {
        std::wstring name;
        uint16_t method = 0;
        uint32_t crc = 0;
        uint32_t compressedSize = 0;
        uint32_t size = 0;
        uint32_t localOffset = 0;
    };
    static std::wstring Key(const std::wstring& name);
    std::string m_data;
    std::map<std::wstring, Entry> m_entries;
};

}  // namespace detail
}  // namespace DuiLib
