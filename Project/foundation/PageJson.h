// Readers for the JSON texts that pages send the web game client through "Cef_Function".
#pragma once

#include <string>

// What a page hands over with a game start. The texts are the bytes of the JSON strings with their
// escapes decoded; no code page is applied.
struct GameParams {
    std::string token;
    std::string qzext;
    std::string url;
};

// True when `json` is one JSON object with a string member `name`, which then goes to `value`.
bool GetJsonString(std::string json, std::string name, std::string& value);

// True when `json` is one JSON object with a member "token". Each of "qzext", "token" and "url" that
// is a string replaces its field; a member that is missing or not a string leaves its field as it
// was, so values of an earlier request stay. On false nothing changes.
bool ParseGameParams(const std::string& json, GameParams& params);
