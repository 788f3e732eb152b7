/*
 * Carries out the plug-in's extraction calls: GetStream makes each planned item's folder or opens
 * its target file, SetOperationResult closes that file and checks the item's result, and the size
 * calls pass through to the caller's callbacks. The first failure is kept with its code, and the
 * plug-in is told to abort.
 */
#include "ExtractCallback.h"

#include "FileStreams.h"
#include "Folders.h"
#include "MessageText.h"

namespace bit7z {

namespace {

const char* ResultText(Int32 result)
{
    using namespace NArchive::NExtract::NOperationResult;
    switch (result) {
    case kUnsupportedMethod: return "unsupported method";
    case kCRCError: return "CRC error";
    case kUnavailable: return "data unavailable";
    case kUnexpectedEnd: return "unexpected end of data";
    case kDataAfterEnd: return "data after the end";
    case kIsNotArc: return "not an archive";
    case kHeadersError: return "damaged headers";
    case kWrongPassword: return "wrong password";
    default: return "data error";
    }
}

HANDLE CreateTargetFile(const std::wstring& path)
{
    // Missing parent folders are made first, so a file does not depend on its folder item coming
    // before it.
    if (!CreateFolders(ParentFolder(path)))
        return INVALID_HANDLE_VALUE;
    // A read-only file from an earlier unpack must not stop this one from replacing it.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // CREATE_ALWAYS replaces an existing file, cutting it to zero length.
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

}  // namespace

HRESULT ExtractCallback::Stop(const std::string& why, HRESULT code)
{
    // Later failures keep the first reason, which is the one BitExtractor throws; the plug-in
    // always gets E_ABORT.
    if (error_.empty()) {
        error_ = why;
        errorCode_ = code;
    }
    return E_ABORT;
}

Z7_COM7F_IMF(ExtractCallback::SetTotal(UInt64 total))
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (callbacks_.total)
        callbacks_.total(total);
    return S_OK;
}

Z7_COM7F_IMF(ExtractCallback::SetCompleted(const UInt64* done))
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (done && callbacks_.progress)
        callbacks_.progress(*done);
    return S_OK;
}

Z7_COM7F_IMF(ExtractCallback::GetStream(UInt32 index, ISequentialOutStream** outStream, Int32 askMode))
{
    *outStream = nullptr;
    // Items the plug-in only tests or skips get no stream, so nothing is written for them.
    if (askMode != NArchive::NExtract::NAskMode::kExtract)
        return S_OK;
    if (index >= items_.size())
        return Stop("the archive named an item it does not list", E_FAIL);
    std::lock_guard<std::mutex> lock(mutex_);
    current_ = index;
    const ExtractItem& item = items_[index];
    if (callbacks_.file)
        callbacks_.file(item.name);
    // A folder gets no stream; the plug-in writes nothing for it.
    if (item.isDir)
        return CreateFolders(item.target) ? S_OK : Stop("cannot make the folder " + NarrowText(item.target), E_ABORT);
    const HANDLE file = CreateTargetFile(item.target);
    if (file == INVALID_HANDLE_VALUE)
        return Stop("cannot write " + NarrowText(item.target) + ": " + WinErrorText(GetLastError()), E_ABORT);
    // out_ keeps one reference and the AddRef gives the plug-in its own, so the file's handle
    // closes only once both are released.
    out_ = new OutFileStream(file);
    *outStream = out_;
    out_->AddRef();
    return S_OK;
}

Z7_COM7F_IMF(ExtractCallback::PrepareOperation(Int32))
{
    return S_OK;
}

Z7_COM7F_IMF(ExtractCallback::SetOperationResult(Int32 result))
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Drops this side's reference to the finished item's file.
    out_.Release();
    if (result != NArchive::NExtract::NOperationResult::kOK)
        return Stop(std::string(ResultText(result)) + " in " + NarrowText(items_[current_].name), E_FAIL);
    return S_OK;
}

}  // namespace bit7z
