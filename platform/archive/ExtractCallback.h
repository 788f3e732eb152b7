// What the plug-in calls while it unpacks: where each item goes, the sizes, and each item's result.
#pragma once

#include "bitextractor.hpp"
#include "SevenZip.h"

#include <mutex>
#include <string>
#include <vector>

namespace bit7z {

struct ExtractItem {
    std::wstring name;    // as stored in the archive, for the file callback and messages
    std::wstring target;  // where it lands, checked to lie under the destination
    bool isDir;
};

struct ExtractCallbacks {
    const TotalCallback& total;
    const ProgressCallback& progress;
    const FileCallback& file;
};

Z7_CLASS_IMP_COM_1(ExtractCallback, IArchiveExtractCallback)
Z7_IFACE_COM7_IMP(IProgress)
public:
ExtractCallback(const std::vector<ExtractItem>& items, const ExtractCallbacks& callbacks)
    : items_(items), callbacks_(callbacks)
{
}
// Why the plug-in was stopped, empty when it was not.
const std::string& error() const
{
    return error_;
}
// What stopped it: E_ABORT when an item's file or folder could not be made (as the library it stands
// in for reports it), E_FAIL when the archive's data was at fault.
HRESULT errorCode() const
{
    return errorCode_;
}

private:
HRESULT Stop(const std::string& why, HRESULT code);

const std::vector<ExtractItem>& items_;
ExtractCallbacks callbacks_;
// The plug-in may report progress from its own threads while it asks for streams.
std::mutex mutex_;
UInt32 current_ = 0;
CMyComPtr<ISequentialOutStream> out_;
std::string error_;
HRESULT errorCode_ = S_OK;
};

}  // namespace bit7z
