// Values written as text.
#pragma once

#include "include/cef_values.h"

// Compact JSON by default; an empty string for no value.
ENGINE_EXPORT CefString CefWriteJSON(CefRefPtr<CefValue> node, cef_json_writer_options_t options);
