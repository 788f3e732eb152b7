// Where an archive item lands under the destination folder. The plug-in hands names back as they are
// stored, so a crafted archive can name "..\x", "C:\x", "\\host\x" or "file:stream"; such items are
// refused rather than written outside the folder.
#pragma once

#include <optional>
#include <string>

namespace bit7z {

// outDir followed by the item's name with backslashes, or nothing when the name is refused.
std::optional<std::wstring> ItemTargetPath(const std::wstring& outDir, const std::wstring& itemName);

}  // namespace bit7z
