// Finding the call blocks of a page: <script type="text/x-page-calls"> ... </script>.
#include "PageScript.h"
#include "TextCase.h"

#include <algorithm>
#include <cctype>

namespace pagescript {
namespace {

const char kBlockType[] = "text/x-page-calls";

// Characters allowed in an attribute name; any other character separates attributes.
bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

// The value of the attribute "type" in the inside of an opening tag (already lower case), or "".
std::string TypeAttribute(const std::string& tag)
{
    // Scans name[=value] pairs. A name without '=' is passed over; a value is quoted with either
    // quote or runs bare to the next blank, and an unclosed quote runs to the end. The first
    // "type" wins: ' defer type="text/x-page-calls"' gives "text/x-page-calls".
    size_t pos = 0;
    while (pos < tag.size()) {
        while (pos < tag.size() && !IsNameChar(tag[pos]))
            ++pos;
        const size_t nameStart = pos;
        while (pos < tag.size() && IsNameChar(tag[pos]))
            ++pos;
        const std::string name = tag.substr(nameStart, pos - nameStart);
        while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos])))
            ++pos;
        if (pos >= tag.size() || tag[pos] != '=')
            continue;
        ++pos;
        while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos])))
            ++pos;
        std::string value;
        if (pos < tag.size() && (tag[pos] == '"' || tag[pos] == '\'')) {
            const size_t close = tag.find(tag[pos], pos + 1);
            const size_t end = close == std::string::npos ? tag.size() : close;
            value = tag.substr(pos + 1, end - pos - 1);
            pos = end + 1;
        } else {
            const size_t start = pos;
            while (pos < tag.size() && !std::isspace(static_cast<unsigned char>(tag[pos])))
                ++pos;
            value = tag.substr(start, pos - start);
        }
        if (name == "type")
            return value;
    }
    return std::string();
}

int LineOf(const std::string& page, size_t offset)
{
    // One-based: the count of newlines before offset, plus one.
    return 1 + static_cast<int>(std::count(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Reads [start, end) line by line. The first line is whatever follows the opening tag's '>' on
// that line, usually nothing. Blank and comment lines are dropped without an error; every other
// line becomes a call or an error carrying its page line.
void ReadBlock(const std::string& page, size_t start, size_t end, PageCalls& out)
{
    int line = LineOf(page, start);
    size_t pos = start;
    while (pos < end) {
        const size_t eol = std::min(page.find('\n', pos), end);
        const std::string text = page.substr(pos, eol - pos);
        PageCall call;
        std::string reason;
        if (ReadPageCallLine(text, call, reason)) {
            call.line = line;
            out.calls.push_back(call);
        } else if (!reason.empty()) {
            out.errors.push_back({line, text, reason});
        }
        pos = eol + 1;
        ++line;
    }
}

}  // namespace

PageCalls ReadPageCalls(const std::string& page)
{
    PageCalls out;
    // Searching the lower-case copy makes "<SCRIPT" and "TYPE=" match too; the offsets found here
    // are used on page as well, so the copy must keep the page's length.
    const std::string lower = ToLowerText(page);
    size_t pos = 0;
    while ((pos = lower.find("<script", pos)) != std::string::npos) {
        const size_t tagEnd = lower.find('>', pos);
        if (tagEnd == std::string::npos)
            break;
        const std::string tag = lower.substr(pos + 7, tagEnd - pos - 7);
        // The tag must go on with a blank after "<script", so "<scripts" or "<script-x" is no
        // block.
        const bool isBlock =
            (tag.empty() || std::isspace(static_cast<unsigned char>(tag[0]))) && TypeAttribute(tag) == kBlockType;
        const size_t close = lower.find("</script", tagEnd);
        // An unclosed call block reports its opening tag and ends the scan, so none of its lines
        // are read.
        if (isBlock && close == std::string::npos) {
            out.errors.push_back(
                {LineOf(page, pos), page.substr(pos, tagEnd - pos + 1), "the call block is not closed"});
            break;
        }
        if (isBlock)
            ReadBlock(page, tagEnd + 1, close, out);
        if (close == std::string::npos)
            break;
        // Resuming after "</script" skips the content of every script, so a "<script" inside a
        // script's text is never taken for a tag.
        pos = close + 8;
    }
    return out;
}

}  // namespace pagescript
