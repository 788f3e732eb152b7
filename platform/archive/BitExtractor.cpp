/*
 * Unpacks a whole 7z archive: it opens the archive, plans every item's target path under the
 * destination, makes the destination folder, then lets the plug-in extract all items through an
 * ExtractCallback that writes them and passes sizes, progress and names to the extractor's
 * callbacks.
 */
#include "bitextractor.hpp"

#include "ExtractCallback.h"
#include "Folders.h"
#include "InArchive.h"
#include "ItemPath.h"
#include "MessageText.h"

namespace bit7z {

namespace {

ExtractItem ReadItem(IInArchive& archive, UInt32 index, const std::wstring& outDir)
{
    const StoredItem stored = ReadStoredItem(archive, index);
    ExtractItem item;
    item.name = stored.path;
    item.isDir = stored.isDir;
    // ItemTargetPath gives nothing for a name that is empty, absolute, holds a colon, climbs with
    // .. or names a device.
    const std::optional<std::wstring> target = ItemTargetPath(outDir, item.name);
    if (!target)
        throw BitException("refused an item that would land outside the folder: " + NarrowText(item.name));
    item.target = *target;
    return item;
}

// Every item is checked before the first one is written, so a refused archive writes nothing.
std::vector<ExtractItem> PlanItems(IInArchive& archive, const std::wstring& outDir)
{
    const UInt32 count = ItemCount(archive);
    std::vector<ExtractItem> items;
    items.reserve(count);
    for (UInt32 i = 0; i < count; ++i)
        items.push_back(ReadItem(archive, i, outDir));
    return items;
}

}  // namespace

// 7z, as the extraction plug-in's own number for the format.
const BitInFormat BitFormat::SevenZip(0x07);

BitExtractor::BitExtractor(const Bit7zLibrary& library, const BitInFormat&) : library_(library) {}

void BitExtractor::extract(const std::wstring& archivePath, const std::wstring& outDir) const
{
    CMyComPtr<IInArchive> archive = OpenArchive(library_, archivePath);
    const std::vector<ExtractItem> items = PlanItems(*archive, outDir);
    if (!CreateFolders(outDir)) {
        const DWORD error = GetLastError();
        throw BitException("cannot make the folder " + NarrowText(outDir) + ": " + WinErrorText(error),
                           HRESULT_FROM_WIN32(error));
    }
    // The callback refers to items and to the extractor's callback members, which both outlive
    // Extract; keep holds a reference so the object lives through the call.
    ExtractCallback* callback = new ExtractCallback(items, ExtractCallbacks{total_, progress_, file_});
    CMyComPtr<IArchiveExtractCallback> keep = callback;
    // A null index list with a count of (UInt32)-1 asks for every item; 0 means extract rather
    // than test.
    const HRESULT hr = archive->Extract(nullptr, static_cast<UInt32>(-1), 0, callback);
    archive->Close();
    // The callback's own reason is thrown first, since a stop it made also comes back as a failing
    // hr.
    if (!callback->error().empty())
        throw BitException(callback->error(), callback->errorCode());
    if (hr != S_OK)
        throw BitException("unpacking failed: " + HresultText(hr), hr);
}

}  // namespace bit7z
