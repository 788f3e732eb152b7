/*
 * Converts between narrow and wide text in two passes: a call with no buffer measures, and a
 * second fills a string of exactly that size. The wrappers fix CP_ACP or CP_UTF8, and FormatWide
 * measures with _vscwprintf before formatting.
 */
#include "TextConvert.h"

#include <cstdarg>
#include <cstdio>
#include <climits>

std::wstring MultiByteToWide(const std::string& text, UINT codePage)
{
    // The system calls take an int length, so longer texts are refused rather than cut by the
    // cast; an empty text would make the measuring call fail.
    if (text.empty() || text.size() > INT_MAX)
        return std::wstring();
    const int inLength = static_cast<int>(text.size());
    // Lengths are passed explicitly, not as -1, so no terminator is counted and the string holds
    // only the converted characters.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), inLength, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), inLength, &wide[0], length);
    return wide;
}

std::string WideToMultiByte(const std::wstring& text, UINT codePage)
{
    if (text.empty() || text.size() > INT_MAX)
        return std::string();
    const int inLength = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(codePage, 0, text.data(), inLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), inLength, &narrow[0], length, nullptr, nullptr);
    return narrow;
}

std::wstring AnsiToWide(const std::string& text)
{
    return MultiByteToWide(text, CP_ACP);
}

std::string WideToAnsi(const std::wstring& text)
{
    return WideToMultiByte(text, CP_ACP);
}

std::unique_ptr<wchar_t[]> AnsiToWideBuffer(const char* text)
{
    const std::wstring wide = AnsiToWide(text ? std::string(text) : std::string());
    std::unique_ptr<wchar_t[]> buffer(new wchar_t[wide.size() + 1]());
    wide.copy(buffer.get(), wide.size());
    return buffer;
}

std::string WideToUtf8(const std::wstring& text)
{
    return WideToMultiByte(text, CP_UTF8);
}

std::wstring FormatWide(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    // Measuring consumes a va_list, so it gets its own copy and args is still unread for the
    // second pass.
    va_copy(measure, args);
    const int length = _vscwprintf(format, measure);
    va_end(measure);
    std::wstring text;
    if (length > 0) {
        // One more for the terminator the C runtime writes; the text keeps exactly `length`.
        text.resize(static_cast<size_t>(length) + 1);
        _vsnwprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}
