// An archive opened for reading its item list.
#pragma once

#include "bit7zlibrary.hpp"
#include "bitarchiveitem.hpp"
#include "bitformat.hpp"

#include <memory>
#include <string>
#include <vector>

namespace bit7z {

class BitArchiveInfo {
public:
    // Opens the archive; throws BitException when it cannot be opened or is no archive of the format.
    BitArchiveInfo(const Bit7zLibrary& lib, const std::wstring& in_file, const BitInFormat& format);
    ~BitArchiveInfo();
    BitArchiveInfo(const BitArchiveInfo&) = delete;
    BitArchiveInfo& operator=(const BitArchiveInfo&) = delete;

    // Every item of the archive, in the archive's order; throws BitException.
    std::vector<BitArchiveItem> items() const;

private:
    class Opened;
    std::unique_ptr<Opened> archive_;
};

}  // namespace bit7z
