// The process-wide resources: the instance, the resource path, and the resource zip with the
// registry of zips already loaded from the program's resources.
#include "uikit/UIManager.h"

#include "KitGlobals.h"
#include "ModulePath.h"
#include "Util.h"
#include "ZipArchive.h"

namespace DuiLib {

using namespace detail;

namespace {

// Reads the whole file into data. Files of 1 GiB or more are refused, an empty file succeeds with
// empty data, and a short read fails.
bool ReadDiskFile(const std::wstring& path, std::string& data)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    bool ok = ::GetFileSizeEx(h, &size) && size.QuadPart < (1LL << 30);
    if (ok) {
        data.assign(static_cast<size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        ok = data.empty() ||
             (::ReadFile(h, &data[0], static_cast<DWORD>(data.size()), &read, nullptr) && read == data.size());
    }
    ::CloseHandle(h);
    return ok;
}

}  // namespace

void CPaintManagerUI::SetInstance(HINSTANCE hInst)
{
    std::lock_guard<std::mutex> l(G().lock);
    G().instance = hInst;
}

HINSTANCE CPaintManagerUI::GetInstance()
{
    std::lock_guard<std::mutex> l(G().lock);
    // Without a set instance, the module of the running program is used.
    return G().instance ? G().instance : ::GetModuleHandleW(nullptr);
}

void CPaintManagerUI::SetResourceDll(HINSTANCE hInst)
{
    std::lock_guard<std::mutex> l(G().lock);
    G().resourceDll = hInst;
}

// Without a resource DLL, resources come from the instance.
HINSTANCE CPaintManagerUI::GetResourceDll()
{
    {
        std::lock_guard<std::mutex> l(G().lock);
        if (G().resourceDll)
            return G().resourceDll;
    }
    return GetInstance();
}

CDuiString CPaintManagerUI::GetInstancePath()
{
    const std::wstring p = ModuleFilePath(GetInstance());
    const size_t slash = p.find_last_of(L"\\/");
    // Gives the module's directory with its trailing separator. A path without any separator gives
    // an empty string.
    return slash == std::wstring::npos ? CDuiString() : CDuiString(p.c_str(), static_cast<int>(slash + 1));
}

void CPaintManagerUI::SetResourcePath(LPCTSTR pStrPath)
{
    std::wstring p = pStrPath ? pStrPath : L"";
    // A separator is appended so names can be joined directly. An empty path stays empty, so
    // GetResourcePath falls back to the instance directory.
    if (!p.empty() && p.back() != L'\\' && p.back() != L'/')
        p += L'\\';
    std::lock_guard<std::mutex> l(G().lock);
    G().resourcePath = p;
}

const CDuiString& CPaintManagerUI::GetResourcePath()
{
    // A per-thread copy is returned by reference. It holds the value until the next call on the
    // same thread, and other threads cannot change it.
    static thread_local CDuiString copy;
    {
        std::lock_guard<std::mutex> l(G().lock);
        copy = G().resourcePath.c_str();
    }
    if (copy.IsEmpty())
        copy = GetInstancePath();
    return copy;
}

bool CPaintManagerUI::SetResourceZip(LPCTSTR pstrZip, bool bCachedResourceZip)
{
    std::wstring name = pstrZip ? pstrZip : L"";
    // A relative name is resolved against the resource path. The name, not the full path, is what
    // GetResourceZip later reports.
    std::wstring path = IsAbsolutePath(name) ? name : GetResourcePath().GetData() + name;
    std::string data;
    if (!ReadDiskFile(path, data)) {
        UILog(L"resource zip \"%ls\" cannot be read", path.c_str());
        return false;
    }
    std::wstring error;
    // The zip is opened before the lock is taken, and the global zip changes only when opening
    // succeeds. A failure leaves the previous zip in place.
    auto zip = ZipArchive::Open(std::move(data), &error);
    if (!zip) {
        UILog(L"resource zip \"%ls\" is damaged: %ls", path.c_str(), error.c_str());
        return false;
    }
    std::lock_guard<std::mutex> l(G().lock);
    G().zip = zip;
    G().zipName = name;
    G().zipCached = bCachedResourceZip;
    return true;
}

bool CPaintManagerUI::SetResourceZip(LPVOID pVoid, unsigned int len)
{
    if (!pVoid) {
        UILog(L"resource zip in memory: no data");
        return false;
    }
    std::wstring error;
    // The bytes are copied into the archive's own string, so the caller's buffer need not outlive
    // this call.
    auto zip = ZipArchive::Open(std::string(static_cast<const char*>(pVoid), len), &error);
    if (!zip) {
        UILog(L"resource zip in memory (%u bytes) is damaged: %ls", len, error.c_str());
        return false;
    }
    std::lock_guard<std::mutex> l(G().lock);
    G().zip = zip;
    G().zipName = L"<memory>";
    G().zipCached = true;
    return true;
}

bool CPaintManagerUI::SetResourceZipFromResource(LPCTSTR pstrResourceId, LPCTSTR pstrType, HINSTANCE hModule)
{
    if (!hModule)
        hModule = GetResourceDll();
    // An integer id is written as "#" and its number. With the module handle and the type, it
    // forms the key, so a given resource is parsed once per process until Term.
    std::wstring idText = IS_INTRESOURCE(pstrResourceId)
                              ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(pstrResourceId))
                              : std::wstring(pstrResourceId ? pstrResourceId : L"");
    std::wstring type = pstrType ? pstrType : L"ZIPRES";
    std::wstring key = std::to_wstring(reinterpret_cast<UINT_PTR>(hModule)) + L"|" + idText + L"|" + type;
    {
        std::lock_guard<std::mutex> l(G().lock);
        auto it = G().resourceZips.find(key);
        if (it != G().resourceZips.end()) {
            // A cached zip is reused without looking up the resource again.
            G().zip = it->second;
            G().zipName = L"<memory>";
            G().zipCached = true;
            return true;
        }
    }
    HRSRC res = ::FindResourceW(hModule, pstrResourceId, type.c_str());
    if (!res) {
        UILog(L"skin resource %ls of type \"%ls\" not found in the program", idText.c_str(), type.c_str());
        return false;
    }
    HGLOBAL h = ::LoadResource(hModule, res);
    DWORD size = ::SizeofResource(hModule, res);
    const void* data = h ? ::LockResource(h) : nullptr;
    // A resource of size zero is treated as unloadable.
    if (!data || size == 0) {
        UILog(L"skin resource %ls of type \"%ls\" cannot be loaded", idText.c_str(), type.c_str());
        return false;
    }
    std::wstring error;
    auto zip = ZipArchive::Open(std::string(static_cast<const char*>(data), size), &error);
    if (!zip) {
        UILog(L"skin resource %ls of type \"%ls\" is a damaged zip: %ls", idText.c_str(), type.c_str(), error.c_str());
        return false;
    }
    std::lock_guard<std::mutex> l(G().lock);
    G().resourceZips[key] = zip;
    G().zip = zip;
    G().zipName = L"<memory>";
    G().zipCached = true;
    return true;
}

CDuiString CPaintManagerUI::GetResourceZip()
{
    std::lock_guard<std::mutex> l(G().lock);
    return G().zip ? CDuiString(G().zipName.c_str()) : CDuiString();
}

bool CPaintManagerUI::IsCachedResourceZip()
{
    std::lock_guard<std::mutex> l(G().lock);
    return G().zipCached;
}

bool CPaintManagerUI::LoadResourceFile(const std::wstring& name, std::string& data)
{
    if (name.empty())
        return false;
    std::shared_ptr<ZipArchive> zip;
    {
        std::lock_guard<std::mutex> l(G().lock);
        // The zip pointer is copied under the lock, so a concurrent SetResourceZip cannot free it
        // during Read.
        zip = G().zip;
    }
    // Relative names are looked for in the zip first and then on disk if the zip lacks them.
    // Absolute names always go to disk.
    if (zip && !IsAbsolutePath(name) && zip->Read(name, data))
        return true;
    std::wstring path = IsAbsolutePath(name) ? name : GetResourcePath().GetData() + name;
    return ReadDiskFile(path, data);
}

void CPaintManagerUI::Term()
{
    std::lock_guard<std::mutex> l(G().lock);
    // Windows already attached keep their own reference to their zip in windowZip.
    G().zip.reset();
    G().zipName.clear();
    G().resourceZips.clear();
}

}  // namespace DuiLib
