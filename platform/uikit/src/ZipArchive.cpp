/*
 * Reads a zip archive held wholly in memory. Open scans backwards for the end-of-central-directory
 * record, walks the central directory into a map keyed by normalised name, and keeps the bytes
 * only if every entry parses. Read finds an entry's local header, copies stored data or inflates
 * deflated data with zlib, then checks the result against the directory's CRC-32. Key is the
 * single normalisation shared by Open, Contains and Read. Directory entries and entries with empty
 * names are never stored.
 */
#include "ZipArchive.h"

#include "TextConvert.h"

#include <zlib.h>

#include <cstring>
#include <cwctype>

#include "Util.h"

namespace DuiLib {
namespace detail {

namespace {
// Reads a little-endian 16-bit value with no bounds check, so callers must ensure at + 1 is inside
// d. For example, bytes 0x34, 0x12 give 0x1234.
uint16_t U16(const std::string& d, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8));
}
// The low half is at `at` and the high half at at + 2.
uint32_t U32(const std::string& d, size_t at)
{
    return U16(d, at) | (static_cast<uint32_t>(U16(d, at + 2)) << 16);
}
}  // namespace

// Turns backslashes into slashes, lowercases each character and strips leading slashes. For
// example, L"\\Skin\\Main.XML" becomes L"skin/main.xml".
std::wstring ZipArchive::Key(const std::wstring& name)
{
    std::wstring k = name;
    for (auto& c : k)
        c = (c == L'\\') ? L'/' : static_cast<wchar_t>(towlower(c));
    while (!k.empty() && k[0] == L'/')
        k.erase(0, 1);
    return k;
}

std::shared_ptr<ZipArchive> ZipArchive::Open(std::string data, std::wstring* error)
{
    auto fail = [&](const wchar_t* why) -> std::shared_ptr<ZipArchive> {
        if (error)
            *error = why;
        return nullptr;
    };
    // The record's fixed part is 22 bytes, so shorter data cannot hold one.
    if (data.size() < 22)
        return fail(L"too short to be a zip archive");
    // The end-of-central-directory record is in the last 22 + 65535 bytes.
    size_t minPos = data.size() > 22 + 65535 ? data.size() - 22 - 65535 : 0;
    size_t eocd = std::string::npos;
    // The post-decrement makes the first position checked size - 22, the last place a whole record
    // fits, and includes minPos. For size 100 and minPos 0, p tests 78 down to 0.
    for (size_t p = data.size() - 22 + 1; p-- > minPos;) {
        if (U32(data, p) == 0x06054b50) {
            eocd = p;
            break;
        }
    }
    if (eocd == std::string::npos)
        return fail(L"no end-of-central-directory record (not a zip archive)");
    uint16_t count = U16(data, eocd + 10);
    uint32_t cdSize = U32(data, eocd + 12);
    uint32_t cdOffset = U32(data, eocd + 16);
    // The sum is taken in 64 bits so a huge offset cannot wrap. The directory must end at or
    // before the record.
    if (static_cast<uint64_t>(cdOffset) + cdSize > eocd)
        return fail(L"central directory lies outside the archive");
    auto zip = std::shared_ptr<ZipArchive>(new ZipArchive());
    size_t p = cdOffset;
    for (uint16_t i = 0; i < count; ++i) {
        // 46 bytes is the fixed part of an entry. Too large a count fails here once the entries
        // run out.
        if (p + 46 > eocd || U32(data, p) != 0x02014b50)
            return fail(L"damaged central directory entry");
        Entry e;
        uint16_t flags = U16(data, p + 8);
        e.method = U16(data, p + 10);
        e.crc = U32(data, p + 16);
        e.compressedSize = U32(data, p + 20);
        e.size = U32(data, p + 24);
        uint16_t nameLen = U16(data, p + 28), extraLen = U16(data, p + 30), commentLen = U16(data, p + 32);
        e.localOffset = U32(data, p + 42);
        if (p + 46 + nameLen > eocd)
            return fail(L"damaged central directory entry name");
        std::string rawName = data.substr(p + 46, nameLen);
        // Bit 0x800 marks a UTF-8 name; otherwise the name is converted from the ANSI code page,
        // first measuring the length and then filling the buffer.
        if (flags & 0x800) {
            e.name = MultiByteToWide(rawName, CP_UTF8);
        } else {
            int n = ::MultiByteToWideChar(CP_ACP, 0, rawName.data(), static_cast<int>(rawName.size()), nullptr, 0);
            e.name.assign(n, L'\0');
            ::MultiByteToWideChar(CP_ACP, 0, rawName.data(), static_cast<int>(rawName.size()), &e.name[0], n);
        }
        // Extra and comment lengths are only skipped here. A bad length is caught by the next
        // entry's bounds check.
        p += 46 + nameLen + extraLen + commentLen;
        // Names ending in "/" are directories. If two names share a key, the later entry replaces
        // the earlier one.
        if (!e.name.empty() && e.name.back() != L'/')
            zip->m_entries[Key(e.name)] = e;
    }
    zip->m_data = std::move(data);
    return zip;
}

bool ZipArchive::Contains(const std::wstring& name) const
{
    return m_entries.count(Key(name)) != 0;
}

// Returns the names as stored, in the map's key order.
std::vector<std::wstring> ZipArchive::Names() const
{
    std::vector<std::wstring> names;
    for (const auto& kv : m_entries)
        names.push_back(kv.second.name);
    return names;
}

bool ZipArchive::Read(const std::wstring& name, std::string& out, std::wstring* error) const
{
    auto fail = [&](const std::wstring& why) {
        if (error)
            *error = why;
        return false;
    };
    auto it = m_entries.find(Key(name));
    if (it == m_entries.end())
        return fail(L"no entry '" + name + L"' in the zip");
    const Entry& e = it->second;
    size_t lh = e.localOffset;
    if (lh + 30 > m_data.size() || U32(m_data, lh) != 0x04034b50)
        return fail(L"damaged local header of '" + name + L"'");
    // The local header's own name and extra lengths, at offsets 26 and 28, decide where data
    // starts. For example, lengths 10 and 4 give lh + 44.
    size_t dataAt = lh + 30 + U16(m_data, lh + 26) + U16(m_data, lh + 28);
    if (dataAt + e.compressedSize > m_data.size())
        return fail(L"entry '" + name + L"' runs past the end of the zip");
    out.assign(e.size, '\0');
    if (e.method == 0) {
        if (e.compressedSize != e.size)
            return fail(L"stored entry '" + name + L"' has inconsistent sizes");
        if (e.size)
            std::memcpy(&out[0], m_data.data() + dataAt, e.size);
    } else if (e.method == 8) {
        z_stream zs;
        std::memset(&zs, 0, sizeof(zs));
        // Negative window bits select raw deflate with no zlib header, the form zip stores.
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
            return fail(L"zlib cannot start");
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_data.data() + dataAt));
        zs.avail_in = e.compressedSize;
        zs.next_out = reinterpret_cast<Bytef*>(out.empty() ? nullptr : &out[0]);
        zs.avail_out = e.size;
        // A single call with Z_FINISH suffices because the whole input and the exact output size
        // are known. Success needs stream end and exactly e.size bytes.
        int rc = inflate(&zs, Z_FINISH);
        bool ok = (rc == Z_STREAM_END) && zs.total_out == e.size;
        // Ends the stream before testing the result, so its state is freed on both paths.
        inflateEnd(&zs);
        if (!ok)
            return fail(L"entry '" + name + L"' does not inflate (damaged data)");
    } else {
        return fail(L"entry '" + name + L"' uses an unsupported compression method");
    }
    // Computes CRC-32 over the decoded bytes, the same check for stored and deflated entries.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()));
    if (crc != e.crc)
        return fail(L"entry '" + name + L"' fails its CRC check (damaged data)");
    return true;
}

}  // namespace detail
}  // namespace DuiLib
