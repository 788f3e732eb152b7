// Internal helpers of the kit: attribute parsing. Text conversions are the ground floor's (TextConvert.h).
#pragma once

#include "uikit/UIDefine.h"

#include <string>

namespace DuiLib {
namespace detail {

// "#AARRGGBB", "#RRGGBB" (alpha 0xFF added), "0xAARRGGBB", or decimal.
DWORD ParseColor(LPCTSTR value);
// "l,t,r,b"; missing numbers are 0.
RECT ParseRect(LPCTSTR value);
// "cx,cy".
SIZE ParseSize(LPCTSTR value);
int ParseInt(LPCTSTR value);
bool ParseBool(LPCTSTR value);  // "true" (any case) or a number other than 0
bool EqualsNoCase(LPCTSTR a, LPCTSTR b);
// "C:..." or "\\server...": a full path, not one under the resource path.
bool IsAbsolutePath(const std::wstring& p);

// The attribute value of key in an image description "file='a.png' source='0,0,1,1'"; a description
// without "=" is a bare file name (key "file").
bool ImageDescValue(const std::wstring& desc, const wchar_t* key, std::wstring& value);

}  // namespace detail
}  // namespace DuiLib
