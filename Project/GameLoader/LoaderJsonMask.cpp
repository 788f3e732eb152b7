/*
 * Reparses a JSON text with the loader's reader and walks objects and arrays recursively. Each
 * masked member's value is replaced with a length note, and the result is written back. Text the
 * reader rejects is reduced to its byte count.
 */
#include "LoaderJsonMask.h"

#include "LoaderJsonReader.h"
#include "TextConvert.h"

#include <json/value.h>

namespace {

// The token, and the extra data that travels with it.
bool IsMasked(const std::string& name)
{
    return name == "token" || name == "qzext";
}

std::string MaskNote(const Json::Value& value)
{
    // A string "abcd" becomes "<masked, 4 bytes>". Numbers, objects and arrays become "<masked>",
    // so nothing beneath a masked member is kept.
    return value.isString() ? "<masked, " + std::to_string(value.asString().size()) + " bytes>" : "<masked>";
}

void MaskMembers(Json::Value& value)
{
    if (value.isObject()) {
        for (const std::string& name : value.getMemberNames()) {
            Json::Value& member = value[name];
            // Names match exactly and case-sensitively: "Token" is not masked, and its value is
            // walked like any other.
            if (IsMasked(name))
                member = MaskNote(member);
            else
                MaskMembers(member);
        }
    } else if (value.isArray()) {
        for (Json::Value& element : value)
            MaskMembers(element);
    }
}

}  // namespace

std::wstring MaskLoaderJson(const std::string& text)
{
    Json::Value root;
    if (!ParseLoaderJson(text, root))
        return L"<" + std::to_wstring(text.size()) + L" bytes, no JSON, not written>";
    MaskMembers(root);
    return AnsiToWide(WriteLoaderJson(root));
}
