/*
 * Reports only the token's length, counted in UTF-16 units after OEM decoding up to its first NUL.
 */
#include "TokenMask.h"

#include "TextHelpers.h"

std::string MaskToken(const std::string& token)
{
    return "<token of " + std::to_string(OemToWide(token).size()) + " characters>";
}
