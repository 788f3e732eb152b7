// The address of the game page the loader shows in web mode.
#pragma once

#include <string>

struct GamePageValues {
    std::wstring fileParam;
    std::wstring token;
    std::wstring source;
    std::wstring qzext;
    std::wstring tokenLogin;
};

// "https://" host "/client/index/vemo?fileparam=" and the file parameter, then "&token=",
// "&source=", "&qzext=" and "&tokenLogin=" pairs for the values that are not empty. Every value is
// percent-encoded from UTF-8, so none can end its pair or add another ("+/=" of Base64 survive).
std::wstring GamePageUrl(const std::wstring& host, const GamePageValues& values);
