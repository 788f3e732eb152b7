/*
 * Builds the statistics service's boot-up request. The fields become twelve query pairs in a fixed
 * order, with the start details also packed as a JSON text in the data field. Each value is
 * converted to UTF-8 and then percent-encoded.
 */
#include "BootupBeacon.h"

#include "TextConvert.h"
#include "UrlEncode.h"

#include <utility>
#include <vector>

namespace {

// The service reads the start details from this JSON object, written without blanks.
std::wstring DataJson(const BootupFields& fields)
{
    // Numbers are written bare and the OS version as a JSON string, for example
    // {"osversion":"10.0","time":0,"type":1,"game_id":0}.
    return L"{\"osversion\":\"" + fields.osVersion + L"\",\"time\":" + std::to_wstring(fields.time) + L",\"type\":" +
           std::to_wstring(fields.startType) + L",\"game_id\":" + std::to_wstring(fields.gameId) + L"}";
}

}  // namespace

std::wstring BootupQuery(const BootupFields& fields)
{
    const std::vector<std::pair<const wchar_t*, std::wstring>> query = {
        {L"product", L"QZpackages"},
        {L"event", L"bootup"},
        {L"uid", fields.uid},
        {L"zcid", fields.uid},
        {L"um", fields.um},
        {L"platform", L"Windows"},
        {L"channel", fields.channel},
        {L"version", fields.version},
        {L"key", L"0"},
        {L"data", DataJson(fields)},
        {L"osversion", fields.osVersion},
        {L"signature", fields.signature},
    };
    std::wstring text;
    for (const auto& [key, value] : query) {
        if (!text.empty())
            text += L"&";
        // The whole JSON text is percent-encoded as one value, so its braces and quotes reach the
        // service escaped.
        text += key + (L"=" + AnsiToWide(PercentEncode(WideToUtf8(value))));
    }
    return text;
}

std::wstring BootupUrl(const std::wstring& host, const BootupFields& fields)
{
    return L"https://" + host + L"/hm4.gif?" + BootupQuery(fields);
}
