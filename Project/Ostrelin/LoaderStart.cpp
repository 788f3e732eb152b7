/*
 * Builds the game loader's path and command line and starts it through the shell without waiting
 * for it.
 */
#include "LoaderStart.h"

#include "Base64.h"
#include "ClientCommon.h"
#include "CommandLineQuote.h"
#include "FileTests.h"

#include <windows.h>
#include <shellapi.h>

std::wstring LoaderArguments(const GameParams& params)
{
    // Each argument is quoted on its own, and they are joined by single spaces in this fixed
    // order.
    const std::wstring arguments[] = {
        L"--source=QZ",
        L"--tokenLogin=1",
        L"--token=" + AnsiToWide(params.token),
        L"--qzext=" + AnsiToWide(Base64Encode(params.qzext)),
    };
    std::wstring line;
    for (const std::wstring& argument : arguments) {
        if (!line.empty())
            line += L' ';
        line += QuoteCommandLineArgument(argument);
    }
    return line;
}

std::wstring LoaderBesideClient(const std::wstring& clientFolder)
{
    // For C:\Game this gives C:\Game\vemoqz_main.exe.
    return clientFolder.empty() ? std::wstring() : clientFolder + L"\\vemoqz_main.exe";
}

std::wstring LoaderProgramPath(const std::wstring& exePath, bool newerLoader)
{
    if (!newerLoader)
        return exePath;
    // Without a known application-data folder, or without the newer file in it, the given path is
    // kept.
    std::wstring newer = GetLocalAppDataDir();
    if (newer.empty())
        return exePath;
    EnsureTrailingSlash(newer);
    newer += L"vemoqz_NEW.exe";
    return FileExists(newer) ? newer : exePath;
}

unsigned long StartProgram(const std::wstring& program, const std::wstring& arguments)
{
    if (program.empty())
        return ERROR_FILE_NOT_FOUND;
    SHELLEXECUTEINFOW start = {};
    start.cbSize = sizeof start;
    // No error dialog of the shell's own; the caller logs the failure.
    start.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    start.lpVerb = L"open";
    start.lpFile = program.c_str();
    start.lpParameters = arguments.c_str();
    start.nShow = SW_SHOWNORMAL;
    // ShellExecuteExW sets the thread's last error when it fails, and that becomes the returned
    // code.
    return ShellExecuteExW(&start) ? 0 : GetLastError();
}
