// The 7-Zip extraction plug-in, loaded from its file for as long as this object lives.
#pragma once

#include <windows.h>

#include <string>

namespace bit7z {

class Bit7zLibrary {
public:
    // Loads the plug-in and finds its object factory; throws BitException when either fails.
    explicit Bit7zLibrary(const std::wstring& dllPath);
    ~Bit7zLibrary();
    Bit7zLibrary(const Bit7zLibrary&) = delete;
    Bit7zLibrary& operator=(const Bit7zLibrary&) = delete;

    // A new object of the plug-in with one reference owned by the caller; throws BitException.
    void* createObject(const GUID& classId, const GUID& interfaceId) const;

private:
    using CreateObjectFunc = HRESULT(WINAPI*)(const GUID* classId, const GUID* interfaceId, void** object);

    HMODULE module_;
    CreateObjectFunc createObject_;
};

}  // namespace bit7z
