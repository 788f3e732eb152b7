// One line of a call block: a small cursor parser over a JavaScript-like call.
#include "PageScript.h"
#include "TextCase.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace pagescript {
namespace {

// Holds a reference to the text, which must outlive the cursor, and one position. Take skips
// blanks before the expected character, while TakeWord and Identifier match only at the current
// position, so "window. open" is not "window.open".
class LineCursor {
public:
    explicit LineCursor(const std::string& text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    size_t Mark() const { return pos_; }
    void Reset(size_t mark) { pos_ = mark; }
    // Gives '\0' at the end, which matches no character a caller expects.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipBlanks()
    {
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }

    bool Take(char c)
    {
        SkipBlanks();
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }

    bool TakeWord(const char* word)
    {
        const std::string w(word);
        if (text_.compare(pos_, w.size(), w) != 0)
            return false;
        pos_ += w.size();
        return true;
    }

    // Letters, digits, '_' and '$'. Fails on an empty run or one that starts with a digit, but the
    // position has already moved past the run by then.
    bool Identifier(std::string& out)
    {
        const size_t start = pos_;
        while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_' || Peek() == '$'))
            ++pos_;
        out = text_.substr(start, pos_ - start);
        return !out.empty() && !std::isdigit(static_cast<unsigned char>(out[0]));
    }

    // The check after each digit stops as soon as the value passes 32 bits, and uint64_t has room
    // for that one step. No sign or fraction is accepted, so "pause(-1)" fails.
    bool Number(unsigned& out)
    {
        SkipBlanks();
        uint64_t value = 0;
        const size_t start = pos_;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + static_cast<unsigned>(Peek() - '0');
            if (value > UINT32_MAX)
                return false;
            ++pos_;
        }
        out = static_cast<unsigned>(value);
        return pos_ > start;
    }

    // A script number literal: an optional minus, digits with an optional fraction and exponent.
    bool Decimal(double& out)
    {
        SkipBlanks();
        const size_t start = pos_;
        if (Peek() == '-')
            ++pos_;
        const size_t digits = pos_;
        SkipDigits();
        if (Peek() == '.') {
            ++pos_;
            SkipDigits();
        }
        // Needs a digit before or after the point: "-", "." and "-." fail and put the position
        // back, while ".5" and "5." pass.
        if (pos_ == digits || (pos_ == digits + 1 && text_[digits] == '.')) {
            pos_ = start;
            return false;
        }
        // An 'e' without exponent digits is given back: "2e" reads as 2 and leaves "e" for the
        // caller to reject.
        if (Peek() == 'e' || Peek() == 'E') {
            const size_t exponent = pos_++;
            if (Peek() == '+' || Peek() == '-')
                ++pos_;
            const size_t exponentDigits = pos_;
            SkipDigits();
            if (pos_ == exponentDigits)
                pos_ = exponent;
        }
        // strtod sees only the scanned text, so the number ends exactly where the scan ended.
        out = std::strtod(text_.substr(start, pos_ - start).c_str(), nullptr);
        return true;
    }

    // A quoted string, '...' or "...", with the usual backslash escapes; \uXXXX (and surrogate
    // pairs) become UTF-8.
    bool String(std::string& out, std::string& reason)
    {
        SkipBlanks();
        const char quote = Peek();
        if (quote != '\'' && quote != '"') {
            reason = "a quoted string was expected";
            return false;
        }
        ++pos_;
        out.clear();
        // Only the quote that opened the string closes it; the other quote is an ordinary
        // character inside.
        while (!AtEnd()) {
            const char c = text_[pos_++];
            if (c == quote)
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (!Escape(out, reason))
                return false;
        }
        reason = "the string is not closed";
        return false;
    }

private:
    void SkipDigits()
    {
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek())))
            ++pos_;
    }

    // At the end of the line Peek gives '\0', which falls to default as an unknown escape.
    bool Escape(std::string& out, std::string& reason)
    {
        const char c = Peek();
        ++pos_;
        switch (c) {
        case '\\':
        case '\'':
        case '"':
        case '/': out += c; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': return Unicode(out, reason);
        default: reason = "unknown escape in a string"; return false;
        }
    }

    bool Hex4(uint32_t& unit)
    {
        // Fails unless four characters remain and all are hex digits, in either case.
        if (pos_ + 4 > text_.size())
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
            unit = unit * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                         ? c - '0'
                                                         : (std::tolower(c) - 'a' + 10));
        }
        return true;
    }

    bool Unicode(std::string& out, std::string& reason)
    {
        uint32_t code = 0;
        // Set before any check so every early false carries it; cleared on success.
        reason = "bad \\u escape in a string";
        if (!Hex4(code))
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (!TakeWord("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
        }
        AppendUtf8(out, code);
        reason.clear();
        return true;
    }

    // One byte below 0x80, two below 0x800, three below 0x10000, four above: 0xE9 gives 0xC3 0xA9.
    static void AppendUtf8(std::string& out, uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    const std::string& text_;
    size_t pos_ = 0;
};

// "a.b.c": names separated by dots.
bool DottedPath(LineCursor& cursor, std::string& path)
{
    cursor.SkipBlanks();
    std::string name;
    path.clear();
    do {
        if (!cursor.Identifier(name))
            return false;
        // A trailing dot fails: Take('.') succeeds and the next Identifier finds nothing.
        path += (path.empty() ? "" : ".") + name;
    } while (cursor.Take('.'));
    return true;
}

// Object.keys(<path>).join('<separator>'), as script writes the names of an object's members as one text.
bool KeysOf(LineCursor& cursor, PageValue& value, std::string& reason)
{
    // Called after "Object.keys" has been taken. The general reason is set first; a malformed
    // separator string replaces it with String's own reason.
    value.kind = PageValueKind::KeysOf;
    reason = "Object.keys(name).join('separator') was expected";
    if (!cursor.Take('(') || !DottedPath(cursor, value.text) || !cursor.Take(')') || !cursor.Take('.') ||
        !cursor.TakeWord("join") || !cursor.Take('(') || !cursor.String(value.separator, reason) || !cursor.Take(')'))
        return false;
    reason.clear();
    return true;
}

bool Value(LineCursor& cursor, PageValue& value, std::string& reason)
{
    cursor.SkipBlanks();
    const char first = cursor.Peek();
    if (first == '\'' || first == '"')
        return cursor.String(value.text, reason);
    // Decimal puts the position back when it fails, so the words below are matched from the same
    // place.
    if (cursor.Decimal(value.number)) {
        value.kind = PageValueKind::Number;
        return true;
    }
    // Words match as prefixes; text after one, as in "truex", fails later at the ',' or ')' check.
    if (cursor.TakeWord("true") || cursor.TakeWord("false")) {
        value.kind = PageValueKind::Boolean;
        // first is the character before the word was taken, so 't' means true.
        value.boolean = first == 't';
        return true;
    }
    if (cursor.TakeWord("null")) {
        value.kind = PageValueKind::Null;
        return true;
    }
    if (cursor.TakeWord("Object.keys"))
        return KeysOf(cursor, value, reason);
    reason = "a quoted string, a number, true, false, null or Object.keys(...).join(...) was expected";
    return false;
}

// The argument list of a call: none, or values separated by commas, then ")".
bool CallArguments(LineCursor& cursor, PageCall& call, std::string& reason)
{
    // Called after '(' has been taken; "()" gives no arguments, and a trailing comma fails in
    // Value.
    if (cursor.Take(')'))
        return true;
    do {
        PageValue argument;
        if (!Value(cursor, argument, reason))
            return false;
        call.arguments.push_back(argument);
    } while (cursor.Take(','));
    if (!cursor.Take(')')) {
        reason = "\",\" or \")\" was expected after an argument";
        return false;
    }
    return true;
}

// Exactly one quoted string and then ')'; window.open and frame share it.
bool OneString(LineCursor& cursor, std::string& out, std::string& reason)
{
    if (!cursor.String(out, reason))
        return false;
    if (!cursor.Take(')')) {
        reason = "\")\" was expected: this call takes one string";
        return false;
    }
    return true;
}

// window.<name> = [window.]external.<member>
bool BindGlobal(LineCursor& cursor, PageCall& call, std::string& reason)
{
    call.kind = PageCallKind::BindGlobal;
    cursor.SkipBlanks();
    // Reached after "window.<name> =", so call.name already holds the global's name; the member
    // must follow the prefix directly.
    if ((cursor.TakeWord("window.external.") || cursor.TakeWord("external.")) && cursor.Identifier(call.member))
        return true;
    reason = "only a member of external can be made a global function";
    return false;
}

// <name>(...) or window.<name>(...), and window.<name> = external.<member>.
bool GlobalCall(LineCursor& cursor, PageCall& call, std::string& reason)
{
    // A binding needs the "window." prefix: "onLogin = external.x" fails at '(' as not a known
    // call.
    const bool onWindow = cursor.TakeWord("window.");
    if (!cursor.Identifier(call.name)) {
        reason = "not a known call";
        return false;
    }
    if (onWindow && cursor.Take('='))
        return BindGlobal(cursor, call, reason);
    if (!cursor.Take('(')) {
        reason = "not a known call";
        return false;
    }
    call.kind = PageCallKind::Global;
    return CallArguments(cursor, call, reason);
}

bool CallBody(LineCursor& cursor, PageCall& call, std::string& reason)
{
    // "external." is tried first, then the fixed names. Each fixed name matches as a prefix and
    // counts only when '(' follows; otherwise the position is reset, so "frameCount(1)" and
    // "window.openAll()" fall through to GlobalCall.
    if (cursor.TakeWord("window.external.") || cursor.TakeWord("external.")) {
        call.kind = PageCallKind::External;
        if (!cursor.Identifier(call.name)) {
            reason = "a member name was expected after \"external.\"";
            return false;
        }
        if (!cursor.Take('(')) {
            reason = "\"(\" was expected after the member name";
            return false;
        }
        return CallArguments(cursor, call, reason);
    }
    const size_t start = cursor.Mark();
    if (cursor.TakeWord("window.open") && cursor.Take('(')) {
        call.kind = PageCallKind::WindowOpen;
        return OneString(cursor, call.address, reason);
    }
    cursor.Reset(start);
    if (cursor.TakeWord("frame") && cursor.Take('(')) {
        call.kind = PageCallKind::Frame;
        return OneString(cursor, call.address, reason);
    }
    cursor.Reset(start);
    if (cursor.TakeWord("pause") && cursor.Take('(')) {
        call.kind = PageCallKind::Pause;
        // One whole number of at most 32 bits and then ')'; anything else fails.
        if (cursor.Number(call.pauseMs) && cursor.Take(')'))
            return true;
        reason = "pause takes a whole number of milliseconds";
        return false;
    }
    cursor.Reset(start);
    return GlobalCall(cursor, call, reason);
}

}  // namespace

bool ReadPageCallLine(const std::string& line, PageCall& call, std::string& reason)
{
    reason.clear();
    // Both outputs are reset so nothing from an earlier line is left in them.
    call = PageCall();
    const std::string text = TrimBlanks(line);
    // Blank and comment lines give false with an empty reason, which ReadBlock drops without an
    // error.
    if (text.empty() || text.compare(0, 2, "//") == 0)
        return false;
    LineCursor cursor(text);
    if (!CallBody(cursor, call, reason))
        return false;
    // One optional ';'; only blanks may follow it, so a trailing // comment on a call line is an
    // error.
    cursor.Take(';');
    cursor.SkipBlanks();
    if (!cursor.AtEnd()) {
        reason = "unexpected text after the call";
        return false;
    }
    return true;
}

}  // namespace pagescript
