/*
 * Builds the game page address: the host and a fixed path with the file parameter, then a key and
 * value for each non-empty value, every value first turned into UTF-8 and percent-encoded.
 */
#include "GamePageUrl.h"

#include "TextConvert.h"
#include "UrlEncode.h"

namespace {

std::wstring Encoded(const std::wstring& value)
{
    const std::string encoded = PercentEncode(WideToUtf8(value));
    // Each byte of the encoded text widens to the same character, so "%E4" stays three characters.
    return std::wstring(encoded.begin(), encoded.end());  // ASCII only
}

void AddPair(std::wstring& url, const wchar_t* key, const std::wstring& value)
{
    if (!value.empty())
        url += key + Encoded(value);
}

}  // namespace

std::wstring GamePageUrl(const std::wstring& host, const GamePageValues& values)
{
    std::wstring url = L"https://" + host + L"/client/index/vemo?fileparam=" + Encoded(values.fileParam);
    AddPair(url, L"&token=", values.token);
    AddPair(url, L"&source=", values.source);
    AddPair(url, L"&qzext=", values.qzext);
    AddPair(url, L"&tokenLogin=", values.tokenLogin);
    return url;
}
