// One line of a call block: a small cursor parser over a JavaScript-like call.
#include "PageScript.h"

#include <cctype>
#include <cstdint>

namespace pagescript {
namespace {

// pos_ only moves forward and there is no backtracking, so a failed reader can leave it past what
// it looked at.
class LineCursor {
public:
    explicit LineCursor(const std::string& text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' past the end, so callers can compare without checking AtEnd first.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipBlanks()
    {
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }

    // Skips blanks before the character but not after it; on a mismatch pos_ stays after the
    // blanks.
    bool Take(char c)
    {
        SkipBlanks();
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }

    // An exact match at pos_, with no blanks skipped before and no word boundary checked after; on
    // a mismatch pos_ does not move.
    bool TakeWord(const char* word)
    {
        const std::string w(word);
        if (text_.compare(pos_, w.size(), w) != 0)
            return false;
        pos_ += w.size();
        return true;
    }

    // ASCII letters, digits, '_' and '$', not starting with a digit: "9a" is read but refused.
    bool Identifier(std::string& out)
    {
        const size_t start = pos_;
        while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_' || Peek() == '$'))
            ++pos_;
        out = text_.substr(start, pos_ - start);
        return !out.empty() && !std::isdigit(static_cast<unsigned char>(out[0]));
    }

    bool Number(unsigned& out)
    {
        SkipBlanks();
        // Kept in 64 bits so the test below sees an overflow before it wraps: "4294967296" fails
        // at its last digit.
        uint64_t value = 0;
        const size_t start = pos_;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + static_cast<unsigned>(Peek() - '0');
            if (value > UINT32_MAX)
                return false;
            ++pos_;
        }
        out = static_cast<unsigned>(value);
        // No digit at all, as in "pause()" or "pause(-1)", gives false.
        return pos_ > start;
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
        // Bytes other than the quote and a backslash are copied as they are, so UTF-8 in the line
        // passes through and the other kind of quote needs no escape.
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
    bool Escape(std::string& out, std::string& reason)
    {
        // Called just past the backslash; at the end of the line Peek gives '\0', which falls to
        // the unknown-escape case.
        const char c = Peek();
        ++pos_;
        switch (c) {
        case '\\': case '\'': case '"': case '/': out += c; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': return Unicode(out, reason);
        default:
            reason = "unknown escape in a string";
            return false;
        }
    }

    // Exactly four hex digits of either case, and fewer left on the line fails: "00e9" gives 0xE9,
    // which is 233.
    bool Hex4(uint32_t& unit)
    {
        if (pos_ + 4 > text_.size())
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
            unit = unit * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
        }
        return true;
    }

    bool Unicode(std::string& out, std::string& reason)
    {
        uint32_t code = 0;
        // Set first so that every false return below carries it; cleared on success.
        reason = "bad \\u escape in a string";
        if (!Hex4(code))
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (!TakeWord("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            // A low surrogate on its own is refused.
            return false;
        }
        AppendUtf8(out, code);
        reason.clear();
        return true;
    }

    // One to four bytes by range: 0xE9 gives C3 A9, and 0x1F600 gives F0 9F 98 80.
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

    // A reference, so the text must outlive the cursor, as ReadPageCallLine's local does.
    const std::string& text_;
    size_t pos_ = 0;
};

std::string Trim(const std::string& text)
{
    // CR and LF count as blanks, so a line from CRLF text loses its '\r'.
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The argument list of an external call: none, or strings separated by commas, then ")".
bool ExternalArguments(LineCursor& cursor, PageCall& call, std::string& reason)
{
    // Only string arguments are taken; "()" gives none, and a trailing comma, as in ("a",), fails
    // because no string follows it.
    if (cursor.Take(')'))
        return true;
    do {
        std::string argument;
        if (!cursor.String(argument, reason))
            return false;
        call.arguments.push_back(argument);
    } while (cursor.Take(','));
    if (!cursor.Take(')')) {
        reason = "\",\" or \")\" was expected after an argument";
        return false;
    }
    return true;
}

bool OneString(LineCursor& cursor, std::string& out, std::string& reason)
{
    if (!cursor.String(out, reason))
        return false;
    // Exactly one string, so a second argument fails here.
    if (!cursor.Take(')')) {
        reason = "\")\" was expected: this call takes one string";
        return false;
    }
    return true;
}

bool CallBody(LineCursor& cursor, PageCall& call, std::string& reason)
{
    // The longer prefix is tried first; the member name must follow the dot directly, while blanks
    // may come before "(".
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
        return ExternalArguments(cursor, call, reason);
    }
    if (cursor.TakeWord("window.open") && cursor.Take('(')) {
        call.kind = PageCallKind::WindowOpen;
        return OneString(cursor, call.address, reason);
    }
    if (cursor.TakeWord("frame") && cursor.Take('(')) {
        call.kind = PageCallKind::Frame;
        return OneString(cursor, call.address, reason);
    }
    // pause(500) gives a Pause of 500 ms, and blanks are allowed on either side of the number.
    if (cursor.TakeWord("pause") && cursor.Take('(')) {
        call.kind = PageCallKind::Pause;
        if (cursor.Number(call.pauseMs) && cursor.Take(')'))
            return true;
        reason = "pause takes a whole number of milliseconds";
        return false;
    }
    // Any other form, such as alert('x'), is refused with this reason.
    reason = "not a known call";
    return false;
}

}  // namespace

// Resets call and reason first; false with an empty reason means a blank or // comment line, which
// the callers skip silently.
bool ReadPageCallLine(const std::string& line, PageCall& call, std::string& reason)
{
    reason.clear();
    call = PageCall();
    const std::string text = Trim(line);
    if (text.empty() || text.compare(0, 2, "//") == 0)
        return false;
    LineCursor cursor(text);
    if (!CallBody(cursor, call, reason))
        return false;
    // One optional ';' after the call, then only blanks: "external.a(); x" fails as unexpected
    // text.
    cursor.Take(';');
    cursor.SkipBlanks();
    if (!cursor.AtEnd()) {
        reason = "unexpected text after the call";
        return false;
    }
    return true;
}

}  // namespace pagescript
