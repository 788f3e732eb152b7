/*
 * Turns a page's request text into a posted window message. The wide text is converted to the ANSI
 * code page and parsed by the loader's JSON reader. Its "funcation_name" string is looked up in a
 * fixed table, and a match is logged and posted to the owner window. Only "open_game" carries
 * data: a heap copy of the whole text. The page gets "{}" back whether or not the request was
 * known.
 */
#include "PageScriptBridge.h"

#include "LoaderJsonReader.h"
#include "LoaderWindowMessages.h"
#include "Logger.h"
#include "TextConvert.h"

#include <memory>

namespace {

const char kLogName[] = "CallCppFunc";

struct PageRequest {
    const char* name;
    const wchar_t* logged;
    UINT message;
};

// In the order the name is compared.
const PageRequest kRequests[] = {
    {"min_wnd", L"min_wnd call", UM_PAGE_MINIMIZE},
    {"close_wnd", L"close_wnd call", UM_PAGE_CLOSE},
    {"open_game", L"open_game call", UM_PAGE_OPEN_GAME},
    {"wnd_mousemove", L"wnd_mousemove call", UM_PAGE_DRAG},
};

bool RequestName(const std::string& text, std::string& name)
{
    Json::Value root;
    // A root that is an array, string or number is not a request.
    if (!ParseLoaderJson(text, root) || !root.isObject())
        return false;
    // Reading through a const reference makes a missing member yield null instead of adding it to
    // root.
    const Json::Value& member = static_cast<const Json::Value&>(root)["funcation_name"];
    if (!member.isString())
        return false;
    name = member.asString();
    return true;
}

void PostRequest(HWND owner, const PageRequest& request, const std::string& text)
{
    if (request.message != UM_PAGE_OPEN_GAME) {
        PostMessageW(owner, request.message, 0, 0);
        return;
    }
    // The text belongs to the receiver only once the message is on its way.
    auto copy = std::make_unique<std::string>(text);
    if (PostMessageW(owner, request.message, reinterpret_cast<WPARAM>(copy.get()), 0))
        copy.release();
    else
        VEMO_LOG_AS(kLogName, 0, L"open_game could not be posted: " << GetLastError());
}

}  // namespace

std::wstring CallCppFunc(HWND owner, const std::wstring& request)
{
    const std::string text = WideToAnsi(request);
    std::string name;
    if (RequestName(text, name)) {
        for (const PageRequest& known : kRequests) {
            // The first exact match wins; an unknown name is neither logged nor posted.
            if (name == known.name) {
                VEMO_LOG_AS(kLogName, 0, known.logged);
                PostRequest(owner, known, text);
                break;
            }
        }
    }
    return L"{}";
}
