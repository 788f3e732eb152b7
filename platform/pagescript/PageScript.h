// The page-call reader. A page cannot run script here, so it may carry a block of calls that the
// browser performs after the page has loaded, in order, as the page's script would:
//
//   <script type="text/x-page-calls">
//   external.g_callCppFunc('{"funcation_name":"open_game"}', 7, true, null)
//   window.onLogin = external.Cef_Function
//   onLogin('from the page itself')
//   window.open('https://example.test/help')
//   pause(250)
//   frame('side.html')
//   </script>
//
// The grammar is in README.md beside this file. Texts are UTF-8 throughout.
#pragma once

#include <string>
#include <vector>

namespace pagescript {

enum class PageCallKind {
    External,    // external.<name>(values...): a member call on the page's external object
    Global,      // <name>(values...) or window.<name>(...): a call of a global function of the page
    BindGlobal,  // window.<name> = external.<member>: the page makes a member of external a global function
    WindowOpen,  // window.open('address'): the page asks for a new window
    Pause,       // pause(ms): the next call waits this long
    Frame,       // frame('address'): a child frame loads this address
};

enum class PageValueKind {
    Text,     // 'text' or "text"
    Number,   // 7, -1.5, 2e3
    Boolean,  // true, false
    Null,     // null
    KeysOf,   // Object.keys(<path>).join('<separator>'): the names on an object, as one text
};

struct PageValue {
    PageValueKind kind = PageValueKind::Text;
    std::string text;       // Text: the string; KeysOf: the object's dotted path from the page's global
    std::string separator;  // KeysOf: what join() puts between the names
    double number = 0;      // Number
    bool boolean = false;   // Boolean
};

struct PageCall {
    PageCallKind kind = PageCallKind::External;
    std::string name;                  // External: the member of `external`; Global, BindGlobal: the global
    std::string member;                // BindGlobal: the member of `external` that becomes the global
    std::vector<PageValue> arguments;  // External, Global: none or several
    std::string address;               // WindowOpen, Frame: as written, possibly relative
    unsigned pauseMs = 0;              // Pause
    int line = 0;                      // line in the page, from 1, for log lines
};

// A line that was skipped: its number in the page, its text and why.
struct PageCallError {
    int line = 0;
    std::string text;
    std::string reason;
};

struct PageCalls {
    std::vector<PageCall> calls;
    std::vector<PageCallError> errors;
};

// Reads every call block of a page, in the page's order. A page without a block gives no calls; a
// malformed line is left out and listed in `errors`, the lines around it still count. A block that
// is never closed gives no calls at all (a page cut short must not run half of its calls).
PageCalls ReadPageCalls(const std::string& page);

// Reads one line of a block. Returns false with `reason` set when the line is malformed; a blank
// line or a `//` comment is no call either and gives false with an empty reason.
bool ReadPageCallLine(const std::string& line, PageCall& call, std::string& reason);

// The absolute address that `address`, as a page at `base` wrote it, names: an address with a
// scheme stays as it is; "//host/...", "/path", "?query", "#fragment" and relative paths are taken
// against the base, with "." and ".." segments resolved.
std::string ResolvePageAddress(const std::string& base, const std::string& address);

}  // namespace pagescript
