// Unpacks a 7zz-made archive with the plug-in embedded in this program's resources, through the
// plug-in's own COM interfaces, and compares every file with the tree it was made from.
#include <gtest/gtest.h>

#include <windows.h>
// 7-Zip's headers need the COM declarations that the lean windows.h leaves out.
#include <objbase.h>
#include <oleauto.h>

#include "Common/MyInitGuid.h"
#include "Common/MyCom.h"
#include "7zip/Archive/IArchive.h"
#include "7zip/IStream.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// {23170F69-40C1-278A-1000-000110070000}: the 7z format handler.
const GUID kSevenZipFormat = {0x23170F69, 0x40C1, 0x278A, {0x10, 0x00, 0x00, 0x01, 0x10, 0x07, 0x00, 0x00}};

fs::path EnvPath(const char* name)
{
    const char* value = std::getenv(name);
    return value ? fs::path("Z:" + std::string(value)).make_preferred() : fs::path();
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Z7_CLASS_IMP_COM_1(CFileInStream, IInStream)
Z7_IFACE_COM7_IMP(ISequentialInStream)
public:
explicit CFileInStream(HANDLE file) : file_(file) {}
~CFileInStream()
{
    CloseHandle(file_);
}

private:
HANDLE file_;
};

Z7_COM7F_IMF(CFileInStream::Read(void* data, UInt32 size, UInt32* processed))
{
    DWORD done = 0;
    const BOOL ok = ReadFile(file_, data, size, &done, nullptr);
    if (processed)
        *processed = done;
    return ok ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

Z7_COM7F_IMF(CFileInStream::Seek(Int64 offset, UInt32 origin, UInt64* position))
{
    LARGE_INTEGER move, now;
    move.QuadPart = offset;
    if (!SetFilePointerEx(file_, move, &now, origin))
        return HRESULT_FROM_WIN32(GetLastError());
    if (position)
        *position = static_cast<UInt64>(now.QuadPart);
    return S_OK;
}

Z7_CLASS_IMP_COM_1(CFileOutStream, ISequentialOutStream)
public:
explicit CFileOutStream(const fs::path& path) : out_(path, std::ios::binary) {}
bool IsOpen() const
{
    return out_.is_open();
}

private:
std::ofstream out_;
}
;

Z7_COM7F_IMF(CFileOutStream::Write(const void* data, UInt32 size, UInt32* processed))
{
    out_.write(static_cast<const char*>(data), size);
    if (processed)
        *processed = out_ ? size : 0;
    return out_ ? S_OK : E_FAIL;
}

Z7_CLASS_IMP_COM_1(COpenCallback, IArchiveOpenCallback)
}
;
Z7_COM7F_IMF(COpenCallback::SetTotal(const UInt64*, const UInt64*))
{
    return S_OK;
}
Z7_COM7F_IMF(COpenCallback::SetCompleted(const UInt64*, const UInt64*))
{
    return S_OK;
}

// Writes each entry below the target folder; this test's archive is trusted, so names are used as given.
Z7_CLASS_IMP_COM_1(CExtractCallback, IArchiveExtractCallback)
Z7_IFACE_COM7_IMP(IProgress)
public:
CExtractCallback(IInArchive* archive, fs::path target) : archive_(archive), target_(std::move(target)) {}
int failures = 0;

private:
IInArchive* archive_;
fs::path target_;
}
;

Z7_COM7F_IMF(CExtractCallback::SetTotal(UInt64))
{
    return S_OK;
}
Z7_COM7F_IMF(CExtractCallback::SetCompleted(const UInt64*))
{
    return S_OK;
}
Z7_COM7F_IMF(CExtractCallback::PrepareOperation(Int32))
{
    return S_OK;
}

Z7_COM7F_IMF(CExtractCallback::SetOperationResult(Int32 result))
{
    failures += result != NArchive::NExtract::NOperationResult::kOK;
    return S_OK;
}

Z7_COM7F_IMF(CExtractCallback::GetStream(UInt32 index, ISequentialOutStream** stream, Int32 mode))
{
    *stream = nullptr;
    if (mode != NArchive::NExtract::NAskMode::kExtract)
        return S_OK;
    PROPVARIANT name{}, isDir{};
    archive_->GetProperty(index, kpidPath, &name);
    archive_->GetProperty(index, kpidIsDir, &isDir);
    const fs::path path = target_ / fs::path(name.bstrVal ? name.bstrVal : L"");
    const bool folder = isDir.vt == VT_BOOL && isDir.boolVal != VARIANT_FALSE;
    PropVariantClear(&name);
    PropVariantClear(&isDir);
    std::error_code ec;
    fs::create_directories(folder ? path : path.parent_path(), ec);
    if (folder)
        return S_OK;
    auto* file = new CFileOutStream(path);
    CMyComPtr<ISequentialOutStream> out(file);
    if (!file->IsOpen())
        return E_FAIL;
    *stream = out.Detach();
    return S_OK;
}

// Writes the plug-in resource out to a file, as the launcher does, and returns its path.
fs::path WritePlugin()
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(101), L"DLL7ZXA");
    if (!found)
        return {};
    const void* bytes = LockResource(LoadResource(nullptr, found));
    const fs::path path = fs::temp_directory_path() / ("harness7z_" + std::to_string(GetCurrentProcessId()) + ".dll");
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(bytes), SizeofResource(nullptr, found));
    return path;
}

}  // namespace

TEST(SevenZipPluginTest, UnpacksA7zzArchiveByteForByte)
{
    const fs::path plugin = WritePlugin();
    ASSERT_FALSE(plugin.empty()) << "the plug-in resource is missing";
    HMODULE module = LoadLibraryW(plugin.c_str());
    ASSERT_NE(nullptr, module);
    auto createObject =
        reinterpret_cast<Func_CreateObject>(reinterpret_cast<void*>(GetProcAddress(module, "CreateObject")));
    ASSERT_NE(nullptr, createObject);

    const fs::path target = fs::temp_directory_path() / ("harness7z_out_" + std::to_string(GetCurrentProcessId()));
    int failures = -1;
    {
        CMyComPtr<IInArchive> archive;
        ASSERT_EQ(S_OK, createObject(&kSevenZipFormat, &IID_IInArchive, reinterpret_cast<void**>(&archive)));
        HANDLE file = CreateFileW(EnvPath("VEMO_TEST_ARCHIVE").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        CMyComPtr<IInStream> input(new CFileInStream(file));
        CMyComPtr<IArchiveOpenCallback> opening(new COpenCallback);
        const UInt64 scan = 1 << 20;
        ASSERT_EQ(S_OK, archive->Open(input, &scan, opening));
        auto* extracting = new CExtractCallback(archive, target);
        CMyComPtr<IArchiveExtractCallback> callback(extracting);
        ASSERT_EQ(S_OK, archive->Extract(nullptr, static_cast<UInt32>(-1), 0, callback));
        failures = extracting->failures;
        archive->Close();
    }
    FreeLibrary(module);
    fs::remove(plugin);
    EXPECT_EQ(0, failures);

    const fs::path tree = EnvPath("VEMO_TEST_TREE");
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        const fs::path unpacked = target / fs::relative(entry.path(), tree);
        ASSERT_TRUE(fs::exists(unpacked)) << unpacked.string();
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadAll(entry.path()), ReadAll(unpacked)) << unpacked.string();
            ++compared;
        }
    }
    EXPECT_EQ(4, compared);
    fs::remove_all(target);
}
