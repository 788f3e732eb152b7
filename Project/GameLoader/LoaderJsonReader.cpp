#include "LoaderJsonReader.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

bool ParseLoaderJson(const std::string& text, Json::Value& root)
{
    // The builder's defaults are laxer than the loader's reading: they accept {"type":1,}.
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["allowTrailingCommas"] = false;
    builder["allowSingleQuotes"] = false;
    builder["allowDroppedNullPlaceholders"] = false;
    builder["allowNumericKeys"] = false;
    builder["allowSpecialFloats"] = false;
    builder["strictRoot"] = false;
    builder["failIfExtra"] = false;
    builder["rejectDupKeys"] = false;
    builder["skipBom"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        return reader->parse(text.data(), text.data() + text.size(), &root, nullptr);
    } catch (const std::exception&) {
        // Nesting beyond the reader's limit throws; for the caller that is no JSON like any other.
        return false;
    }
}

std::string WriteLoaderJson(const Json::Value& root)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    // Comments read with a text could hold anything, the token among it.
    builder["commentStyle"] = "None";
    return Json::writeString(builder, root);
}
