// Reading the JSON texts the loader is given (its command JSON, the page's requests), with the
// rules the loader has always read them by: comments allowed, trailing commas and single quotes not.
#pragma once

#include <json/value.h>

#include <string>

// False when `text` is no JSON by those rules, or too deeply nested to read.
bool ParseLoaderJson(const std::string& text, Json::Value& root);
