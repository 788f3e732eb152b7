// Reading the JSON texts the loader is given (its command JSON, the page's requests), with the
// rules the loader has always read them by: comments allowed, trailing commas and single quotes not;
// and writing the loader's own.
#pragma once

#include <json/value.h>

#include <string>

// False when `text` is no JSON by those rules, or too deeply nested to read. Of a member written
// twice, the later value is read.
bool ParseLoaderJson(const std::string& text, Json::Value& root);

// Compact, members in key order, no comments. Text already in the ANSI code page is kept as bytes
// rather than read as UTF-8 and escaped.
std::string WriteLoaderJson(const Json::Value& root);
