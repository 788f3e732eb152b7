#include "ItemPath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const wchar_t* name;
    const wchar_t* target; // nullptr: refused
};

class ItemTargetPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ItemTargetPathTest, MapsOrRefuses)
{
    const auto target = bit7z::ItemTargetPath(L"C:\\game\\vemo", GetParam().name);
    if (GetParam().target) {
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(*target, GetParam().target);
    } else {
        EXPECT_FALSE(target.has_value()) << *target;
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ItemTargetPathTest, ::testing::Values(
    PathCase{L"Game.exe", L"C:\\game\\vemo\\Game.exe"},
    PathCase{L"data/levels/1.bin", L"C:\\game\\vemo\\data\\levels\\1.bin"},
    PathCase{L"data\\.\\x", L"C:\\game\\vemo\\data\\x"},
    PathCase{L"dir/", L"C:\\game\\vemo\\dir"},
    PathCase{L"a..b/c.", L"C:\\game\\vemo\\a..b\\c."},
    PathCase{L"\u8d44\u6e90\\\u6570\u636e.txt", L"C:\\game\\vemo\\\u8d44\u6e90\\\u6570\u636e.txt"},
    PathCase{L"", nullptr},
    PathCase{L".", nullptr},
    PathCase{L"..\\escape.txt", nullptr},
    PathCase{L"../escape.txt", nullptr},
    PathCase{L"data/../../escape.txt", nullptr},
    PathCase{L"data\\..", nullptr},
    PathCase{L"...\\escape.txt", nullptr},
    PathCase{L".. \\escape.txt", nullptr},
    PathCase{L"\\Windows\\x.dll", nullptr},
    PathCase{L"/etc/passwd", nullptr},
    PathCase{L"\\\\host\\share\\x", nullptr},
    PathCase{L"\\\\?\\C:\\x", nullptr},
    PathCase{L"C:\\x", nullptr},
    PathCase{L"C:x", nullptr},
    PathCase{L"Game.exe:hidden", nullptr},
    PathCase{L"data\uf05cescape.txt", nullptr},
    PathCase{L"a\uf03ab", nullptr},
    PathCase{L"what?.txt", nullptr},
    PathCase{L"a<b", nullptr},
    PathCase{L"tab\there", nullptr},
    PathCase{L"CON", nullptr},
    PathCase{L"data/nul.txt", nullptr},
    PathCase{L"Com1.bin", nullptr},
    PathCase{L"lpt9", nullptr},
    PathCase{L"console.txt", L"C:\\game\\vemo\\console.txt"},
    PathCase{L"com10", L"C:\\game\\vemo\\com10"}));

} // namespace
