/*
 * Lists an archive's items: the constructor opens it through OpenArchive and keeps it in Opened,
 * which closes it when the info goes, and items reads each index's stored path and folder flag.
 */
#include "bitarchiveinfo.hpp"

#include "InArchive.h"

namespace bit7z {

class BitArchiveInfo::Opened {
public:
    explicit Opened(CMyComPtr<IInArchive> archive) : archive_(std::move(archive)) {}
    ~Opened() { archive_->Close(); }
    IInArchive& get() const { return *archive_; }

private:
    CMyComPtr<IInArchive> archive_;
};

BitArchiveItem::BitArchiveItem(uint32_t index, std::wstring path, bool isDir)
    : index_(index), path_(std::move(path)), isDir_(isDir)
{
}

std::wstring BitArchiveItem::name() const
{
    // Keeps the text after the last slash of either kind, so docs\readme.txt gives readme.txt and
    // a path ending in a slash gives an empty name.
    const size_t slash = path_.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path_ : path_.substr(slash + 1);
}

// The plug-in reads 7z archives only, so the format asked for changes nothing here.
BitArchiveInfo::BitArchiveInfo(const Bit7zLibrary& lib, const std::wstring& in_file, const BitInFormat&)
    : archive_(std::make_unique<Opened>(OpenArchive(lib, in_file)))
{
}

BitArchiveInfo::~BitArchiveInfo() = default;

std::vector<BitArchiveItem> BitArchiveInfo::items() const
{
    const UInt32 count = ItemCount(archive_->get());
    std::vector<BitArchiveItem> items;
    items.reserve(count);
    for (UInt32 i = 0; i < count; ++i) {
        StoredItem stored = ReadStoredItem(archive_->get(), i);
        items.push_back(BitArchiveItem(i, std::move(stored.path), stored.isDir));
    }
    return items;
}

}  // namespace bit7z
