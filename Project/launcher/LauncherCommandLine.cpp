/*
 * Turns the launcher's command-line elements into LauncherOptions. Each element is converted to
 * the OEM code page and split into key and value. It is then logged, with any token value masked,
 * and stored under its key. Elements without "--" and unknown keys are logged but change nothing;
 * a repeated key keeps its last value.
 */
#include "LauncherCommandLine.h"

#include "CommandLineArguments.h"
#include "DebugLog.h"
#include "TextConvert.h"
#include "TextHelpers.h"
#include "TokenMask.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Only the token's length in characters shows.
std::string MaskedToken(const std::string& token)
{
    return WideToAnsi(MaskTokenValue(OemToWide(token)));
}

struct Option {
    bool isOption = false;
    std::string key;
    std::string value;
};

// "--key=value": the first "=" ends the key, so Base64 values keep their trailing "=".
Option ParseElement(const std::string& element)
{
    Option option;
    if (element.compare(0, 2, "--") != 0)
        return option;
    option.isOption = true;
    std::string::size_type equals = element.find('=', 2);
    // For "--sid=7", equals is 5, so the key is substr(2, 3), "sid". Without any "=", the key runs
    // to the end and the value stays empty.
    option.key = element.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (equals != std::string::npos)
        option.value = element.substr(equals + 1);
    return option;
}

// Read the way atoi reads it: leading blanks and a sign, digits up to the first other character.
HWND WindowFromText(const std::string& text)
{
    // Text with no leading digits gives 0, a null window; the number goes through int32_t before
    // widening to pointer size, so a negative value sign-extends.
    const long number = std::strtol(text.c_str(), nullptr, 10);
    return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(number)));
}

void Store(LauncherOptions& options, const Option& option)
{
    if (option.key == "winid") {
        options.parentWnd = WindowFromText(option.value);
    } else if (option.key == "token") {
        options.token = option.value;
        DebugLog(WideToAnsi(L"启动参数 token:") + MaskedToken(option.value));
    } else if (option.key == "source") {
        options.source = option.value;
        if (!option.value.empty())
            DebugLog(WideToAnsi(L"启动参数 source:") + option.value);
    } else if (option.key == "serverid" || option.key == "sid") {
        options.serverId = option.value;
        if (!option.value.empty())
            DebugLog(WideToAnsi(L"启动参数 serverid:") + option.value);
    } else if (option.key == "qzext") {
        options.qzext = option.value;
        if (!option.value.empty())
            DebugLog(WideToAnsi(L"启动参数 qzext:") + option.value);
    }
}

void ReadElement(LauncherOptions& options, const std::string& element)
{
    const Option option = ParseElement(element);
    // Only a "--token" option counts as secret; the logged element is rebuilt from the masked
    // value, so the raw token never reaches a log line.
    const bool secret = option.isOption && option.key == "token";
    const std::string shownValue = secret ? MaskedToken(option.value) : option.value;
    DebugLog(WideToAnsi(L"启动参数:") + (secret ? "--token=" + shownValue : element));
    if (!option.isOption)
        return;
    if (!option.value.empty())
        DebugLog(WideToAnsi(L"启动参数key:") + option.key + ", value:" + shownValue);
    Store(options, option);
}

}  // namespace

std::vector<std::wstring> SplitProcessCommandLine()
{
    std::vector<std::wstring> arguments;
    SplitCommandLine(GetCommandLineW(), arguments);
    return arguments;
}

LauncherOptions ReadLauncherCommandLine(const std::vector<std::wstring>& elements)
{
    LauncherOptions options;
    // With one element there is only the program path and nothing is parsed; otherwise the program
    // path is read too, which stores nothing unless it starts with "--".
    options.hasArgs = elements.size() >= 2;
    if (options.hasArgs)
        for (const std::wstring& element : elements)
            ReadElement(options, WideToMultiByte(element, CP_OEMCP));
    DebugLog(WideToAnsi(L"启动参数:") + (options.hasArgs ? "1" : "0"));
    return options;
}
