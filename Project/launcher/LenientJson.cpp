/*
 * Parses text with a jsoncpp reader set up for leniency, ignoring its error messages and returning
 * only whether a value was read.
 */
#include "LenientJson.h"

#include <cstring>
#include <memory>

bool ParseLenientJson(const std::string& text, Json::Value& root)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    builder["allowComments"] = true;
    builder["strictRoot"] = false;
    // Trailing commas still make the parse fail.
    builder["allowTrailingCommas"] = false;
    builder["failIfExtra"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const char* begin = text.c_str();
    return reader->parse(begin, begin + std::strlen(begin), &root, &errors);
}
