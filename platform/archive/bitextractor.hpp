// Unpacks a whole 7z archive into a folder through the plug-in, reporting size, progress and names.
#pragma once

#include "bit7zlibrary.hpp"
#include "bitexception.hpp"
#include "bitformat.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace bit7z {

using TotalCallback = std::function<void(uint64_t total)>;
using ProgressCallback = std::function<void(uint64_t done)>;
using FileCallback = std::function<void(std::wstring name)>;

class BitExtractor {
public:
    // The plug-in reads 7z archives only, so the format asked for changes nothing here.
    BitExtractor(const Bit7zLibrary& library, const BitInFormat& format);

    void setTotalCallback(const TotalCallback& callback) { total_ = callback; }
    void setProgressCallback(const ProgressCallback& callback) { progress_ = callback; }
    void setFileCallback(const FileCallback& callback) { file_ = callback; }

    // Every item lands under outDir (folders made as needed, files overwritten). An archive with an
    // item that would land outside outDir is refused before anything is written. Throws BitException.
    void extract(const std::wstring& archivePath, const std::wstring& outDir) const;

private:
    const Bit7zLibrary& library_;
    TotalCallback total_;
    ProgressCallback progress_;
    FileCallback file_;
};

}  // namespace bit7z
