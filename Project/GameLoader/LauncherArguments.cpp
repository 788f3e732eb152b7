/*
 * Builds the launcher's command line as option arguments, each quoted as one argument. It also
 * picks the launcher's path from the install folder or else the loader's folder.
 */
#include "LauncherArguments.h"

#include "CommandLineQuote.h"

namespace {

void AddOption(std::wstring& line, const wchar_t* prefix, const std::wstring& value)
{
    if (!value.empty())
        line += L" " + QuoteCommandLineArgument(prefix + value);
}

}  // namespace

std::wstring BuildLauncherCommandLine(const LauncherValues& values)
{
    // The source option always comes first, even when the source is empty.
    std::wstring line = QuoteCommandLineArgument(L"--source=" + values.source);
    AddOption(line, L"--tokenLogin=", values.tokenLogin);
    AddOption(line, L"--token=", values.token);
    AddOption(line, L"--qzext=", values.qzext);
    AddOption(line, L"--winid=", values.winId);
    AddOption(line, L"--typeMode=", values.typeMode);
    return line;
}

std::wstring LauncherProgramPath(const std::wstring& installDir, const std::wstring& loaderFolder,
                                 const std::wstring& shortName)
{
    // No separator is added here, so installDir must already end in a backslash: "D:\Game\" gives
    // "D:\Game\vemoqz.exe".
    if (!installDir.empty())
        return installDir + shortName + L".exe";
    if (loaderFolder.empty())
        return std::wstring();
    return loaderFolder + L"\\" + shortName + L".exe";
}
