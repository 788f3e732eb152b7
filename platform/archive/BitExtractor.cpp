#include "bitextractor.hpp"

#include "ExtractCallback.h"
#include "FileStreams.h"
#include "Folders.h"
#include "ItemPath.h"
#include "MessageText.h"

namespace bit7z {

namespace {

// {23170F69-40C1-278A-1000-000110070000}: the plug-in's handler of 7z archives.
const GUID kSevenZipHandler = {0x23170F69, 0x40C1, 0x278A, {0x10, 0x00, 0x00, 0x01, 0x10, 0x07, 0x00, 0x00}};

// How far into the file the handler may look for the archive's signature.
const UInt64 kMaxSignatureOffset = 1 << 23;

class PropValue {
public:
    PropValue() { PropVariantInit(&value_); }
    ~PropValue() { PropVariantClear(&value_); }
    PropValue(const PropValue&) = delete;
    PropValue& operator=(const PropValue&) = delete;
    PROPVARIANT* get() { return &value_; }
    const PROPVARIANT& operator*() const { return value_; }

private:
    PROPVARIANT value_;
};

CMyComPtr<IInArchive> OpenArchive(const Bit7zLibrary& library, const std::wstring& archivePath)
{
    OutputDebugStringW(archivePath.c_str());
    const HANDLE file = CreateFileW(archivePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        throw BitException("cannot open the archive " + NarrowText(archivePath) + ": " + WinErrorText(error),
                           HRESULT_FROM_WIN32(error));
    }
    CMyComPtr<IInStream> stream = new InFileStream(file);
    CMyComPtr<IInArchive> archive;
    archive.Attach(static_cast<IInArchive*>(library.createObject(kSevenZipHandler, IID_IInArchive)));
    if (archive->Open(stream, &kMaxSignatureOffset, nullptr) != S_OK)
        throw BitException("not a 7z archive, or a damaged one: " + NarrowText(archivePath));
    return archive;
}

ExtractItem ReadItem(IInArchive& archive, UInt32 index, const std::wstring& outDir)
{
    PropValue path, isDir;
    if (archive.GetProperty(index, kpidPath, path.get()) != S_OK ||
        archive.GetProperty(index, kpidIsDir, isDir.get()) != S_OK)
        throw BitException("cannot read the item list of the archive");
    ExtractItem item;
    item.name = (*path).vt == VT_BSTR ? std::wstring((*path).bstrVal, SysStringLen((*path).bstrVal)) : L"";
    item.isDir = (*isDir).vt == VT_BOOL && (*isDir).boolVal != VARIANT_FALSE;
    const std::optional<std::wstring> target = ItemTargetPath(outDir, item.name);
    if (!target)
        throw BitException("refused an item that would land outside the folder: " + NarrowText(item.name));
    item.target = *target;
    return item;
}

// Every item is checked before the first one is written, so a refused archive writes nothing.
std::vector<ExtractItem> PlanItems(IInArchive& archive, const std::wstring& outDir)
{
    UInt32 count = 0;
    if (archive.GetNumberOfItems(&count) != S_OK)
        throw BitException("cannot read the item list of the archive");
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
    ExtractCallback* callback = new ExtractCallback(items, ExtractCallbacks{total_, progress_, file_});
    CMyComPtr<IArchiveExtractCallback> keep = callback;
    const HRESULT hr = archive->Extract(nullptr, static_cast<UInt32>(-1), 0, callback);
    archive->Close();
    if (!callback->error().empty())
        throw BitException(callback->error(), callback->errorCode());
    if (hr != S_OK)
        throw BitException("unpacking failed: " + HresultText(hr), hr);
}

}  // namespace bit7z
