#pragma once
#include <string>

// The unpacking kit writes each item of the package at the game folder followed by the item's name as
// the archive stores it, without looking at it. So the launcher reads the whole item list first and
// unpacks nothing when one name is not a plain relative path of ordinary Windows file names: one that
// climbs out of the folder ("..\x"), starts at a root or a drive ("\x", "C:x", "\\host\x"), names a
// stream ("a:b") or a device ("CON", "com1.txt", "CONIN$"), or that Windows would change on writing.

// Empty when the item may be written under the game folder; otherwise why it may not, for the log.
std::string WhyItemNameIsRefused(const std::wstring& name);
