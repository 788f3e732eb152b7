/*
 * Opens an archive file with the plug-in's 7z handler and reads its item list: OpenArchive wraps
 * the file in an InFileStream and hands it to the handler's Open, and ItemCount and ReadStoredItem
 * read from the opened handler, turning each failing call into a BitException.
 */
#include "InArchive.h"

#include "bitexception.hpp"
#include "FileStreams.h"
#include "MessageText.h"

namespace bit7z {

namespace {

// {23170F69-40C1-278A-1000-000110070000}: the plug-in's handler of 7z archives.
const GUID kSevenZipHandler = {0x23170F69, 0x40C1, 0x278A, {0x10, 0x00, 0x00, 0x01, 0x10, 0x07, 0x00, 0x00}};

// How far into the file the handler may look for the archive's signature.
const UInt64 kMaxSignatureOffset = 1 << 23;

// Holds one PROPVARIANT for GetProperty and clears it when it goes, so a returned BSTR is freed;
// copying is deleted so it is cleared once.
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

}  // namespace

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
    // The stream now owns the file handle, so it closes on every path below, the throwing ones
    // included.
    CMyComPtr<IInStream> stream = new InFileStream(file);
    CMyComPtr<IInArchive> archive;
    // createObject hands over a reference, which Attach takes without adding another.
    archive.Attach(static_cast<IInArchive*>(library.createObject(kSevenZipHandler, IID_IInArchive)));
    if (archive->Open(stream, &kMaxSignatureOffset, nullptr) != S_OK)
        throw BitException("not a 7z archive, or a damaged one: " + NarrowText(archivePath));
    return archive;
}

UInt32 ItemCount(IInArchive& archive)
{
    UInt32 count = 0;
    if (archive.GetNumberOfItems(&count) != S_OK)
        throw BitException("cannot read the item list of the archive");
    return count;
}

StoredItem ReadStoredItem(IInArchive& archive, UInt32 index)
{
    PropValue path, isDir;
    if (archive.GetProperty(index, kpidPath, path.get()) != S_OK ||
        archive.GetProperty(index, kpidIsDir, isDir.get()) != S_OK)
        throw BitException("cannot read the item list of the archive");
    StoredItem item;
    // A path of any other type reads as an empty path; SysStringLen keeps any embedded nulls.
    item.path = (*path).vt == VT_BSTR ? std::wstring((*path).bstrVal, SysStringLen((*path).bstrVal)) : L"";
    // Only a VT_BOOL that is not VARIANT_FALSE marks a folder.
    item.isDir = (*isDir).vt == VT_BOOL && (*isDir).boolVal != VARIANT_FALSE;
    return item;
}

}  // namespace bit7z
