// Joins the calling thread to COM for the length of a scope without disturbing a caller's own
// apartment: COM is uninitialised at the end only when this scope's initialisation took effect.
#pragma once

#include <objbase.h>

class ComApartment {
public:
    // COINIT_MULTITHREADED for a worker; a thread with windows asks for COINIT_APARTMENTTHREADED.
    explicit ComApartment(DWORD model = COINIT_MULTITHREADED) : result_(CoInitializeEx(nullptr, model)) {}
    ~ComApartment()
    {
        if (result_ == S_OK || result_ == S_FALSE)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // A thread already in the other kind of apartment can make the calls all the same.
    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    const HRESULT result_;
};
