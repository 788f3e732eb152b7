/*
 * CDuiString keeps its text in a std::wstring (text_) and puts the kit's string interface on top
 * of it. A null pointer counts as an empty string wherever one is accepted. Searches report -1
 * instead of npos. Concatenation is built on +=, and Right is built on Mid.
 */
#include "uikit/UIString.h"

#include <cwchar>

namespace DuiLib {

namespace {

// Turns the npos of a failed search into -1; any other position comes back as an int.
int FoundAt(size_t found)
{
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

}  // namespace

CDuiString::CDuiString(LPCTSTR lpsz, int nLen)
{
    if (!lpsz)
        return;
    // A negative length copies up to the terminator. Otherwise wcsnlen stops at the first null, so
    // nLen 10 on "abc" stores 3 characters.
    if (nLen < 0)
        text_ = lpsz;
    else
        text_.assign(lpsz, wcsnlen(lpsz, static_cast<size_t>(nLen)));
}

const CDuiString& CDuiString::operator=(LPCTSTR pstr)
{
    text_ = pstr ? pstr : L"";
    return *this;
}

const CDuiString& CDuiString::operator=(const wchar_t ch)
{
    text_.assign(1, ch);
    return *this;
}

CDuiString CDuiString::operator+(const CDuiString& src) const
{
    return *this + src.GetData();
}

CDuiString CDuiString::operator+(LPCTSTR pstr) const
{
    CDuiString sum(*this);
    sum += pstr;
    return sum;
}

const CDuiString& CDuiString::operator+=(const CDuiString& src)
{
    text_ += src.text_;
    return *this;
}

const CDuiString& CDuiString::operator+=(LPCTSTR pstr)
{
    Append(pstr);
    return *this;
}

const CDuiString& CDuiString::operator+=(const wchar_t ch)
{
    text_ += ch;
    return *this;
}

int CDuiString::Compare(LPCTSTR pstr) const
{
    return wcscmp(text_.c_str(), pstr ? pstr : L"");
}

int CDuiString::CompareNoCase(LPCTSTR pstr) const
{
    return _wcsicmp(text_.c_str(), pstr ? pstr : L"");
}

CDuiString CDuiString::Mid(int iPos, int nLength) const
{
    // A start outside [0, length) gives an empty string. A negative nLength takes the rest, and
    // substr clips a count that runs past the end.
    if (iPos < 0 || iPos >= GetLength())
        return CDuiString();
    const size_t count = nLength < 0 ? std::wstring::npos : static_cast<size_t>(nLength);
    return CDuiString(text_.substr(static_cast<size_t>(iPos), count).c_str());
}

CDuiString CDuiString::Right(int nLength) const
{
    // Right(2) on "hello" is Mid(3), which is "lo". A negative length becomes Mid(length), which
    // is out of range and so empty.
    return nLength >= GetLength() ? *this : Mid(GetLength() - (nLength < 0 ? 0 : nLength));
}

int CDuiString::Find(wchar_t ch, int iPos) const
{
    return iPos < 0 ? -1 : FoundAt(text_.find(ch, static_cast<size_t>(iPos)));
}

int CDuiString::Find(LPCTSTR pstr, int iPos) const
{
    return iPos < 0 || !pstr ? -1 : FoundAt(text_.find(pstr, static_cast<size_t>(iPos)));
}

}  // namespace DuiLib
