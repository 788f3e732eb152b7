/*
 * Wraps Windows file handles as the plug-in's streams; each owns its handle through OwnedHandle,
 * so the file closes when the stream's last reference goes.
 */
#include "FileStreams.h"

namespace bit7z {

Z7_COM7F_IMF(InFileStream::Read(void* data, UInt32 size, UInt32* processed))
{
    DWORD done = 0;
    const BOOL ok = ReadFile(file_.get(), data, size, &done, nullptr);
    if (processed)
        *processed = done;
    return ok ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

Z7_COM7F_IMF(InFileStream::Seek(Int64 offset, UInt32 origin, UInt64* position))
{
    LARGE_INTEGER move, now;
    move.QuadPart = offset;
    // origin goes in as the move method, so the seek origins 0, 1 and 2 act as FILE_BEGIN,
    // FILE_CURRENT and FILE_END.
    if (!SetFilePointerEx(file_.get(), move, &now, origin))
        return HRESULT_FROM_WIN32(GetLastError());
    if (position)
        *position = static_cast<UInt64>(now.QuadPart);
    return S_OK;
}

Z7_COM7F_IMF(OutFileStream::Write(const void* data, UInt32 size, UInt32* processed))
{
    DWORD done = 0;
    const BOOL ok = WriteFile(file_.get(), data, size, &done, nullptr);
    if (processed)
        *processed = done;
    return ok ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

}  // namespace bit7z
