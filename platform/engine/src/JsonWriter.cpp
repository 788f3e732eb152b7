/*
 * Serialises a CefValue tree to JSON text. WriteValue dispatches on type and recurses into lists
 * and dictionaries through WriteContainer. WriteContainer places the commas and, when pretty
 * printing, a new line indented three spaces per depth level before each entry and before the
 * closing bracket. Strings are converted to UTF-8 and escaped byte by byte. Doubles are written at
 * full precision and always keep a decimal point or exponent, so they stay distinct from ints.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "include/cef_parser.h"

namespace {

void WriteValue(const CefRefPtr<CefValue>& value, bool pretty, int depth, std::string& out);

void NewLine(bool pretty, int depth, std::string& out)
{
    if (pretty)
        out += "\n" + std::string(depth * 3, ' ');
}

void WriteText(const std::string& utf8, std::string& out)
{
    out += '"';
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                snprintf(escaped, sizeof escaped, "\\u%04X", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// JSON has no infinities or NaN; such a number is written as null.
bool WriteNumber(double number, std::string& out)
{
    if (!std::isfinite(number))
        return false;
    char text[32];
    // %.17g gives enough digits to recover the double exactly, so 0.1 prints as
    // 0.10000000000000001.
    snprintf(text, sizeof text, "%.17g", number);
    out += text;
    // A whole double such as 2.0 prints as "2", so ".0" is added to make "2.0"; "1e+20" already
    // has an exponent and is left as it is.
    if (std::string(text).find_first_of(".eE") == std::string::npos)
        out += ".0";
    return true;
}

template <class WriteEntry>
void WriteContainer(char open, char close, size_t size, bool pretty, int depth, std::string& out, WriteEntry entry)
{
    out += open;
    for (size_t i = 0; i < size; ++i) {
        if (i)
            out += ',';
        // Example: the list [1,2] at depth 0, pretty printed, becomes "[", a new line, "   1,", a
        // new line, "   2", a new line, then "]".
        NewLine(pretty, depth + 1, out);
        entry(i);
    }
    // An empty container stays on one line as [] or {}.
    if (size)
        NewLine(pretty, depth, out);
    out += close;
}

void WriteList(const CefRefPtr<CefListValue>& list, bool pretty, int depth, std::string& out)
{
    WriteContainer('[', ']', list->GetSize(), pretty, depth, out,
                   [&](size_t i) { WriteValue(list->GetValue(i), pretty, depth + 1, out); });
}

void WriteDictionary(const CefRefPtr<CefDictionaryValue>& dictionary, bool pretty, int depth, std::string& out)
{
    CefDictionaryValue::KeyList keys;
    dictionary->GetKeys(keys);
    WriteContainer('{', '}', keys.size(), pretty, depth, out, [&](size_t i) {
        WriteText(keys[i].ToString(), out);
        out += pretty ? ": " : ":";
        WriteValue(dictionary->GetValue(keys[i]), pretty, depth + 1, out);
    });
}

void WriteValue(const CefRefPtr<CefValue>& value, bool pretty, int depth, std::string& out)
{
    switch (value->GetType()) {
    case VTYPE_BOOL: out += value->GetBool() ? "true" : "false"; break;
    case VTYPE_INT: out += std::to_string(value->GetInt()); break;
    case VTYPE_DOUBLE:
        if (!WriteNumber(value->GetDouble(), out))
            out += "null";
        break;
    case VTYPE_STRING: WriteText(value->GetString().ToString(), out); break;
    // Lists and dictionaries pass their own depth along, and WriteContainer indents their entries
    // one level deeper.
    case VTYPE_LIST: WriteList(value->GetList(), pretty, depth, out); break;
    case VTYPE_DICTIONARY: WriteDictionary(value->GetDictionary(), pretty, depth, out); break;
    // Null, binary and invalid values are all written as null.
    default: out += "null"; break;
    }
}

}  // namespace

CefString CefWriteJSON(CefRefPtr<CefValue> node, cef_json_writer_options_t options)
{
    // A null node gives an empty string, not the text "null".
    if (!node)
        return CefString();
    std::string out;
    WriteValue(node, (options & JSON_WRITER_PRETTY_PRINT) != 0, 0, out);
    return out;
}
