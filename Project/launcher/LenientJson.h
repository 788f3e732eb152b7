#pragma once
#include <json/json.h>

#include <string>

// Reads the first JSON value of a text the lenient way: comments allowed, any value as the root, text
// after the value not looked at. The text counts up to its first NUL. False when it is not JSON.
bool ParseLenientJson(const std::string& text, Json::Value& root);
