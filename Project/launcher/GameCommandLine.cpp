/*
 * Builds the game's command line from the launch values. Each value is screened for characters
 * that would break the comma-separated format, converted from OEM text to wide text, and joined
 * after the fixed socket address. The line is built twice, once with the real token and once with
 * a masked one.
 */
#include "GameCommandLine.h"

#include "TextConvert.h"
#include "TextHelpers.h"
#include "TokenMask.h"

#include <algorithm>

namespace {

bool Unsafe(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    // Bytes 0x80 and above pass, so multibyte OEM text is kept.
    return c == ',' || c == ' ' || c == '\t' || c == '"' || byte < 0x20 || byte == 0x7F;
}

std::wstring Checked(const char* key, const std::string& value, std::vector<std::string>& refused)
{
    if (std::none_of(value.begin(), value.end(), Unsafe))
        return OemToWide(value);
    // A refused value leaves its key with nothing after it, e.g. ",source=,qzext=...".
    refused.push_back(key);
    return {};
}

std::wstring Format(const std::wstring& exePath, const std::wstring& token, const std::wstring& rest)
{
    std::wstring text = exePath + L" web_socket=" + OemToWide(kGameSocketAddress) + L",token=" + token + rest;
    if (text.size() > kGameCommandLineLimit)
        text.resize(kGameCommandLineLimit);
    return text;
}

}  // namespace

GameCommandLine BuildGameCommandLine(const GameLaunchValues& values)
{
    GameCommandLine line;
    // One value after the other, so the refused keys come in the line's order.
    const std::wstring token = Checked("token", values.token, line.refused);
    std::wstring rest = L",source=" + Checked("source", values.source, line.refused);
    rest += L",qzext=" + Checked("qzext", values.qzext, line.refused);
    rest += L",device=" + Checked("device", values.device, line.refused);
    rest += L",serverid=" + Checked("serverid", values.serverId, line.refused);
    rest += L",gkey=vemo";
    const std::wstring exePath = AnsiToWide(values.exePath);
    line.text = Format(exePath, token, rest);
    line.masked = Format(exePath, MaskTokenValue(token), rest);
    return line;
}
