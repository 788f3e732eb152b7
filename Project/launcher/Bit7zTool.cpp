#include "Bit7zTool.h"

#include <bit7z.hpp>
#include "ArchiveItemName.h"
#include "DebugLog.h"
#include "DetachedThread.h"
#include "FileErrors.h"
#include "TextConvert.h"

#include <cstdio>

namespace TessikSdk {

namespace {

// The kit stops with E_ABORT when it cannot make an item's file, and passes a failed write's own error on.
bool IsWriteFailure(HRESULT code)
{
    return code == E_ABORT || (HRESULT_FACILITY(code) == FACILITY_WIN32 && IsDiskFullError(HRESULT_CODE(code)));
}

// The first item of the archive that must not be written under the folder, and why; empty when every
// item may be. Read from the archive's list before the extractor writes anything.
std::string RefusedItem(const bit7z::Bit7zLibrary& library, const std::wstring& archivePath)
{
    const bit7z::BitArchiveInfo info(library, archivePath, bit7z::BitFormat::SevenZip);
    for (const bit7z::BitArchiveItem& item : info.items()) {
        const std::string why = WhyItemNameIsRefused(item.path());
        if (!why.empty())
            return "the package holds an item that must not be unpacked, " + WideToAnsi(item.path()) + ": " + why;
    }
    return {};
}

}  // namespace

Bit7zTool::Bit7zTool(std::wstring dllPath) : m_dllPath(std::move(dllPath)) {}

void Bit7zTool::extract(std::wstring archivePath, std::wstring destDir)
{
    const bool started = StartDetachedThread(
        L"unpack", [tool = *this, archivePath, destDir]() mutable { tool.extractWorker(archivePath, destDir); });
    if (!started && m_failCallback)
        m_failCallback(archivePath, "the unpacking thread could not start");
}

void Bit7zTool::extractWorker(const std::wstring& archivePath, const std::wstring& destDir)
{
    bool failed = true;
    std::string error;
    HRESULT code = E_FAIL;
    try {
        bit7z::Bit7zLibrary library(m_dllPath);
        error = RefusedItem(library, archivePath);
        if (error.empty()) {
            bit7z::BitExtractor extractor(library, bit7z::BitFormat::SevenZip);
            extractor.setTotalCallback([this](uint64_t total) { onTotal(total); });
            extractor.setProgressCallback([this](uint64_t done) { onProgress(done); });
            extractor.setFileCallback([this](std::wstring name) { onFile(std::move(name)); });
            extractor.extract(archivePath, destDir);
            failed = false;
        }
    } catch (bit7z::BitException& e) {
        error = e.what();
        code = e.getErrorCode();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (failed) {
        // Also on the standard output, where a console or a redirected run of the launcher shows it.
        std::fprintf(stdout, "%s\n", error.c_str());
        std::fflush(stdout);
        DebugLog(error);
        if (m_diskErrorCallback && IsWriteFailure(code))
            m_diskErrorCallback(archivePath, error);
        else if (m_failCallback)
            m_failCallback(archivePath, error);
    } else if (m_successCallback) {
        m_successCallback(archivePath);
    }
}

void Bit7zTool::onTotal(uint64_t total)
{
    m_totalSize = total;
}

void Bit7zTool::onProgress(uint64_t done)
{
    if (!m_progressCallback)
        return;
    // An archive of empty files only has nothing to wait for.
    m_progressCallback(m_totalSize == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(m_totalSize));
}

void Bit7zTool::onFile(std::wstring name)
{
    if (m_fileCallback)
        m_fileCallback(std::move(name));
}

}  // namespace TessikSdk
