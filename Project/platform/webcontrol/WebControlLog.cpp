#include "WebControlLog.h"

#include <TextConvert.h>
#include <TokenMask.h>

#include <windows.h>

#include <cstdio>

namespace webcontrol {
namespace {

WebControlLogSink& CurrentSink()
{
    static WebControlLogSink sink;
    return sink;
}

}  // namespace

void LogWebControl(const std::wstring& text)
{
    // Lines name addresses, and a page's address may carry the player's token in its query.
    const std::wstring masked = MaskToken(text);
    if (CurrentSink()) {
        CurrentSink()(masked);
        return;
    }
    const std::wstring line = L"[webcontrol] " + masked;
    OutputDebugStringW((line + L"\n").c_str());
    std::fprintf(stderr, "%s\n", WideToUtf8(line).c_str());
    std::fflush(stderr);
}

WebControlLogSink ReplaceWebControlLogSink(WebControlLogSink sink)
{
    WebControlLogSink previous = CurrentSink();
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace webcontrol
