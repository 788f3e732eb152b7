// Runs a document's page calls in its frame's script context, as the page's script would run them.
#pragma once

#include <string>

#include "RendererBrowser.h"

namespace engine {

// Runs every call block of the document; malformed lines are logged and left out.
void RunPageCalls(RendererFrame& frame, RendererBrowser& browser, CefRefPtr<CefV8Context> context,
                  const std::string& document);
// Runs script text handed to the frame: one page call per line.
void RunScriptText(RendererFrame& frame, RendererBrowser& browser, CefRefPtr<CefV8Context> context,
                   const std::string& script);

}  // namespace engine
