/*
 * Checks, case by case, how bit7z::ItemTargetPath maps an item name from an archive onto a file
 * under a fixed base folder, or refuses it. Each PathCase gives an item name and either the full
 * path expected or nullptr for a refusal. The accepted cases turn separators into backslashes and
 * drop "." parts and trailing slashes. The refused ones cover escapes through "..", rooted, drive,
 * share and device paths, streams, reserved characters and reserved device names.
 */
#include "CaseName.h"
#include "ItemPath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* name;
    const wchar_t* entry;
    const wchar_t* target;  // nullptr: refused
};

class ItemTargetPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ItemTargetPathTest, MapsOrRefuses)
{
    const auto target = bit7z::ItemTargetPath(L"C:\\game\\vemo", GetParam().entry);
    // A non-null target means the name has to map to exactly that path.
    if (GetParam().target) {
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(*target, GetParam().target);
    } else {
        EXPECT_FALSE(target.has_value()) << *target;
    }
}

// The last two cases show that a reserved device name is refused only as a whole name, with or
// without an extension, and never as a prefix of a longer name.
INSTANTIATE_TEST_SUITE_P(
    Names, ItemTargetPathTest,
    ::testing::Values(
        PathCase{"Plain", L"Game.exe", L"C:\\game\\vemo\\Game.exe"},
        PathCase{"ForwardSlashes", L"data/levels/1.bin", L"C:\\game\\vemo\\data\\levels\\1.bin"},
        PathCase{"DotFolder", L"data\\.\\x", L"C:\\game\\vemo\\data\\x"},
        PathCase{"TrailingSlash", L"dir/", L"C:\\game\\vemo\\dir"},
        PathCase{"DotsInsideNames", L"a..b/c.", L"C:\\game\\vemo\\a..b\\c."},
        PathCase{"ChineseNames", L"\u8d44\u6e90\\\u6570\u636e.txt", L"C:\\game\\vemo\\\u8d44\u6e90\\\u6570\u636e.txt"},
        PathCase{"Empty", L"", nullptr}, PathCase{"Dot", L".", nullptr},
        PathCase{"DotDotBackslash", L"..\\escape.txt", nullptr}, PathCase{"DotDotSlash", L"../escape.txt", nullptr},
        PathCase{"DotDotBelowAFolder", L"data/../../escape.txt", nullptr},
        PathCase{"DotDotAtTheEnd", L"data\\..", nullptr}, PathCase{"ThreeDots", L"...\\escape.txt", nullptr},
        PathCase{"DotDotAndBlank", L".. \\escape.txt", nullptr},
        PathCase{"RootBackslash", L"\\Windows\\x.dll", nullptr}, PathCase{"RootSlash", L"/etc/passwd", nullptr},
        PathCase{"UncShare", L"\\\\host\\share\\x", nullptr}, PathCase{"DevicePath", L"\\\\?\\C:\\x", nullptr},
        PathCase{"DriveAndRoot", L"C:\\x", nullptr}, PathCase{"DriveRelative", L"C:x", nullptr},
        PathCase{"AlternateStream", L"Game.exe:hidden", nullptr},
        PathCase{"MappedBackslash", L"data\uf05cescape.txt", nullptr}, PathCase{"MappedColon", L"a\uf03ab", nullptr},
        PathCase{"QuestionMark", L"what?.txt", nullptr}, PathCase{"LessThan", L"a<b", nullptr},
        PathCase{"Tab", L"tab\there", nullptr}, PathCase{"Con", L"CON", nullptr},
        PathCase{"NulWithExtension", L"data/nul.txt", nullptr}, PathCase{"Com1", L"Com1.bin", nullptr},
        PathCase{"Lpt9", L"lpt9", nullptr},
        PathCase{"ConsoleIsNoDevice", L"console.txt", L"C:\\game\\vemo\\console.txt"},
        PathCase{"Com10IsNoDevice", L"com10", L"C:\\game\\vemo\\com10"}),
    CaseName());

}  // namespace
