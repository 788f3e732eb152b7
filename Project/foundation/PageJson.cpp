#include "PageJson.h"

#include <rapidjson/document.h>

namespace {

// Iterative parsing: a page that nests arrays a million deep gets false, not a stack overflow.
// Otherwise the default rules, so nothing but white space may follow the root value.
bool ParseObject(const std::string& json, rapidjson::Document& document)
{
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    return !document.HasParseError() && document.IsObject();
}

// Strings may hold escaped zeros, so their length is taken, not their first zero.
bool ReadString(const rapidjson::Value& object, const std::string& name, std::string& value)
{
    const auto member = object.FindMember(rapidjson::StringRef(name.data(), name.size()));
    if (member == object.MemberEnd() || !member->value.IsString())
        return false;
    value.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

}  // namespace

bool GetJsonString(std::string json, std::string name, std::string& value)
{
    rapidjson::Document document;
    return ParseObject(json, document) && ReadString(document, name, value);
}

bool ParseGameParams(const std::string& json, GameParams& params)
{
    rapidjson::Document document;
    if (!ParseObject(json, document) || !document.HasMember("token"))
        return false;
    ReadString(document, "qzext", params.qzext);
    ReadString(document, "token", params.token);
    ReadString(document, "url", params.url);
    return true;
}
