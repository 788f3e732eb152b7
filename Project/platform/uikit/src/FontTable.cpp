// The window's fonts: the layout's <Font> elements by index or id, and the default font.
#include "uikit/UIManager.h"

#include "PaintManagerImpl.h"

namespace DuiLib {

namespace {
HFONT MakeFont(LPCTSTR name, int size, bool bold, bool underline, bool italic)
{
    LOGFONTW lf = {};
    lf.lfHeight = -size;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = underline ? TRUE : FALSE;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(lf.lfFaceName, name ? name : L"", LF_FACESIZE);
    return ::CreateFontIndirectW(&lf);
}
}  // namespace

int CPaintManagerUI::AddFont(int id, LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    TFontInfo f;
    f.hFont = MakeFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
    f.sFontName = pStrFontName ? pStrFontName : L"";
    f.iSize = nSize;
    f.bBold = bBold;
    f.bUnderline = bUnderline;
    f.bItalic = bItalic;
    m->fonts.push_back(f);
    size_t index = m->fonts.size() - 1;
    if (id < 0)
        id = static_cast<int>(index);
    m->fontIds[id] = index;
    return id;
}

TFontInfo* CPaintManagerUI::GetFontInfo(int id)
{
    auto it = m->fontIds.find(id);
    if (it == m->fontIds.end())
        return GetDefaultFontInfo();
    return &m->fonts[it->second];
}

HFONT CPaintManagerUI::GetFont(int id)
{
    return GetFontInfo(id)->hFont;
}

void CPaintManagerUI::SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    if (m->defaultFont.hFont)
        ::DeleteObject(m->defaultFont.hFont);
    m->defaultFont = TFontInfo();
    m->defaultFont.hFont = MakeFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
    m->defaultFont.sFontName = pStrFontName ? pStrFontName : L"";
    m->defaultFont.iSize = nSize;
    m->defaultFont.bBold = bBold;
    m->defaultFont.bUnderline = bUnderline;
    m->defaultFont.bItalic = bItalic;
}

TFontInfo* CPaintManagerUI::GetDefaultFontInfo()
{
    if (!m->defaultFont.hFont)
        SetDefaultFont(L"Tahoma", 12, false, false, false);
    return &m->defaultFont;
}

}  // namespace DuiLib
