// The window's fonts: the layout's <Font> elements by index or id, and the default font.
#include "uikit/UIManager.h"

#include "PaintManagerImpl.h"

namespace DuiLib {

namespace {
HFONT MakeFont(LPCTSTR name, int size, bool bold, bool underline, bool italic)
{
    LOGFONTW lf = {};
    // A negative height makes GDI match the character height, without internal leading, to size.
    lf.lfHeight = -size;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = underline ? TRUE : FALSE;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    // Names longer than the face-name buffer are cut to fit, and a null name gives an empty face
    // name.
    lstrcpynW(lf.lfFaceName, name ? name : L"", LF_FACESIZE);
    return ::CreateFontIndirectW(&lf);
}

TFontInfo FontInfo(HFONT font, LPCTSTR name, int size, bool bold, bool underline, bool italic)
{
    TFontInfo f;
    f.hFont = font;
    f.sFontName = name ? name : L"";
    f.iSize = size;
    f.bBold = bold;
    f.bUnderline = underline;
    f.bItalic = italic;
    return f;
}
}  // namespace

// When id is negative, the font's index in the list becomes its id; for example, the third font
// added without an id gets id 2. A font with a repeated id takes that id over, and the earlier
// font stays in the list, reachable by index only.
int CPaintManagerUI::AddFont(int id, LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    m->fontObjects.emplace_back(MakeFont(pStrFontName, nSize, bBold, bUnderline, bItalic));
    m->fonts.push_back(FontInfo(m->fontObjects.back().get(), pStrFontName, nSize, bBold, bUnderline, bItalic));
    size_t index = m->fonts.size() - 1;
    if (id < 0)
        id = static_cast<int>(index);
    m->fontIds[id] = index;
    return id;
}

// Unknown ids fall back to the default font, so callers never receive null.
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
    m->defaultFontObject.reset(MakeFont(pStrFontName, nSize, bBold, bUnderline, bItalic));
    m->defaultFont = FontInfo(m->defaultFontObject.get(), pStrFontName, nSize, bBold, bUnderline, bItalic);
}

TFontInfo* CPaintManagerUI::GetDefaultFontInfo()
{
    // Made lazily: with no default set, the first request creates Tahoma at size 12.
    if (!m->defaultFont.hFont)
        SetDefaultFont(L"Tahoma", 12, false, false, false);
    return &m->defaultFont;
}

}  // namespace DuiLib
