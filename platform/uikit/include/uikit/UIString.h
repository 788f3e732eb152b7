// CDuiString: the kit's text, a wide string under the kit's own names (GetData, GetLength, ...).
// It offers what a program may use of the kit's string and no more, so a program written against
// this layer also builds with the kit itself; the layer keeps its own texts in std::wstring.
#pragma once

#include <windows.h>

#include <string>

namespace DuiLib {

class CDuiString {
public:
    CDuiString() = default;
    CDuiString(const wchar_t ch) : text_(1, ch) {}
    // The first nLen characters of lpsz, or all of it for a negative nLen; null is the empty text.
    CDuiString(LPCTSTR lpsz, int nLen = -1);

    void Empty() { text_.clear(); }
    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    wchar_t GetAt(int nIndex) const { return text_[static_cast<size_t>(nIndex)]; }
    void Append(LPCTSTR pstr) { text_ += pstr ? pstr : L""; }
    void Assign(LPCTSTR pstr, int nLength = -1) { *this = CDuiString(pstr, nLength); }
    LPCTSTR GetData() const { return text_.c_str(); }
    operator LPCTSTR() const { return text_.c_str(); }

    const CDuiString& operator=(LPCTSTR pstr);
    const CDuiString& operator=(const wchar_t ch);
    CDuiString operator+(const CDuiString& src) const;
    CDuiString operator+(LPCTSTR pstr) const;
    const CDuiString& operator+=(const CDuiString& src);
    const CDuiString& operator+=(LPCTSTR pstr);
    const CDuiString& operator+=(const wchar_t ch);

    bool operator==(LPCTSTR str) const { return Compare(str) == 0; }
    bool operator!=(LPCTSTR str) const { return Compare(str) != 0; }
    bool operator<(LPCTSTR str) const { return Compare(str) < 0; }

    int Compare(LPCTSTR pstr) const;
    int CompareNoCase(LPCTSTR pstr) const;

    CDuiString Left(int nLength) const { return Mid(0, nLength); }
    // From iPos on, nLength characters or the rest for a negative nLength.
    CDuiString Mid(int iPos, int nLength = -1) const;
    CDuiString Right(int nLength) const;
    // The position of the first match at or after iPos, or -1.
    int Find(wchar_t ch, int iPos = 0) const;
    int Find(LPCTSTR pstr, int iPos = 0) const;

private:
    std::wstring text_;
};

}  // namespace DuiLib
