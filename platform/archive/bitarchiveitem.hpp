// One item of an archive as the archive's list names it, before anything is unpacked.
#pragma once

#include <cstdint>
#include <string>

namespace bit7z {

class BitArchiveItem {
public:
    virtual ~BitArchiveItem() = default;

    uint32_t index() const { return index_; }
    bool isDir() const { return isDir_; }
    // The last part of the path.
    std::wstring name() const;
    // The path as stored in the archive, unchecked: it may climb out of a folder or name a device.
    std::wstring path() const { return path_; }

private:
    // Only the archive's reader makes items.
    BitArchiveItem(uint32_t index, std::wstring path, bool isDir);
    friend class BitArchiveInfo;

    uint32_t index_;
    std::wstring path_;
    bool isDir_;
};

}  // namespace bit7z
