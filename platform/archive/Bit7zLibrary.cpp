/*
 * Loads the 7-Zip plug-in DLL and looks up its CreateObject export, which createObject calls to
 * make COM objects such as the archive handler; the module stays loaded as long as this object
 * lives.
 */
#include "bit7zlibrary.hpp"

#include "bitexception.hpp"
#include "MessageText.h"

namespace bit7z {

Bit7zLibrary::Bit7zLibrary(const std::wstring& dllPath) : module_(LoadLibraryW(dllPath.c_str())), createObject_(nullptr)
{
    if (!module_)
        throw BitException("cannot load the 7-Zip library: " + WinErrorText(GetLastError()));
    createObject_ =
        reinterpret_cast<CreateObjectFunc>(reinterpret_cast<void*>(GetProcAddress(module_, "CreateObject")));
    // A constructor that throws runs no destructor, so the module is freed here before throwing.
    if (!createObject_) {
        FreeLibrary(module_);
        throw BitException("the 7-Zip library has no CreateObject");
    }
}

Bit7zLibrary::~Bit7zLibrary()
{
    FreeLibrary(module_);
}

void* Bit7zLibrary::createObject(const GUID& classId, const GUID& interfaceId) const
{
    void* object = nullptr;
    const HRESULT hr = createObject_(&classId, &interfaceId, &object);
    if (FAILED(hr) || !object)
        throw BitException("the 7-Zip library cannot make the archive handler: " + HresultText(hr));
    return object;
}

}  // namespace bit7z
