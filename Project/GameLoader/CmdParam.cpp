/*
 * Turns the process's command line into the command JSON string. ParseCmdParam hands
 * GetCommandLineW to ParseCommandLineText, which splits it into arguments. A lone argument after
 * the program path passes through as its own text, unless it begins with "--installed=", in which
 * case it is rewritten as a JSON object. Any other count runs every argument through the option
 * table. GetCmdParamValue is the one matcher both paths share: it stores the text after a prefix
 * under its key.
 */
#include "CmdParam.h"

#include "CommandLineArguments.h"
#include "LoaderCommon.h"
#include "LoaderJsonReader.h"
#include "Logger.h"
#include "TokenMask.h"

#include <windows.h>

#include <vector>

namespace {

const char kLogName[] = "ParseCmdParam";

struct Option {
    const char* key;
    const wchar_t* prefix;
};

// In the order they are tried: an argument counts for the first prefix it begins with.
const Option kOptions[] = {
    {"winid", L"--winid="},         {"source", L"--source="},     {"tokenLogin", L"--tokenLogin="},
    {"token", L"--token="},         {"qzext", L"--qzext="},       {"installed", L"--installed="},
    {"gameMgrId", L"--gameMgrId="}, {"typeMode", L"--typeMode="},
};

// The loader's compact form, then a line feed.
std::wstring WriteCommandJson(const Json::Value& root)
{
    return AnsiToWide(WriteLoaderJson(root) + "\n");
}

void ReadOptions(const std::vector<std::wstring>& arguments, Json::Value& root)
{
    // Position 0, the program's path, is scanned too, but it sets a key only if it happens to
    // begin with one of the prefixes.
    for (size_t position = 0; position < arguments.size(); ++position) {
        const std::wstring& argument = arguments[position];
        VEMO_LOG_AS(kLogName, 2, L"CommandLineToArgvW argCount:" << position << L" szArgList:" << MaskToken(argument));
        // Each match assigns root[key], so a repeated option overwrites the earlier one and the
        // last occurrence wins.
        for (const Option& option : kOptions)
            if (GetCmdParamValue(root, argument, option.key, option.prefix))
                break;
    }
}

}  // namespace

bool ParseCmdParam(std::wstring& commandJson)
{
    return ParseCommandLineText(GetCommandLineW(), commandJson);
}

bool ParseCommandLineText(const wchar_t* commandLine, std::wstring& commandJson)
{
    std::vector<std::wstring> arguments;
    if (!SplitCommandLine(commandLine, arguments)) {
        VEMO_LOG_AS(kLogName, 0, L"CommandLineToArgvW szArgList is NULL");
        return false;
    }
    Json::Value root;
    // With exactly one argument, a notice such as {"type":1} reaches the caller verbatim rather
    // than being dropped as an unknown option.
    if (arguments.size() == 2) {
        commandJson = arguments[1];
        if (GetCmdParamValue(root, arguments[1], "installed", L"--installed="))
            commandJson = WriteCommandJson(root);
    } else {
        ReadOptions(arguments, root);
        commandJson = WriteCommandJson(root);
    }
    return true;
}

bool GetCmdParamValue(Json::Value& root, const std::wstring& argument, const char* key, const std::wstring& prefix)
{
    // Only at the start: a token or other value that happens to hold "--winid=" must stay a value.
    if (argument.compare(0, prefix.size(), prefix) != 0)
        return false;
    // For example, "--token=abc" stores "abc", and a bare "--token=" stores an empty string.
    root[key] = WideToAnsi(argument.substr(prefix.size()));
    return true;
}
