// The launcher's own check of the names in a package, alone: nothing of the archive layer takes part.
#include "ArchiveItemName.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: name becomes the test's name through CaseName, item is the archive item
// name checked, and refused is the expected verdict.
struct NameCase {
    const char* name;
    const wchar_t* item;
    bool refused;
};

// Parameterised over NameCase, so each row of the table below runs as its own test.
class ArchiveItemNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ArchiveItemNameTest, RefusesWhatWouldNotLandAsAPlainFileInTheFolder)
{
    // WhyItemNameIsRefused returns a reason text, and an empty text counts as accepted, so the
    // check compares that emptiness with the expected verdict.
    const std::string why = WhyItemNameIsRefused(GetParam().item);
    // The streamed reason shows which rule fired when a row that should pass was refused.
    EXPECT_EQ(!why.empty(), GetParam().refused) << why;
}

// The accepted rows mark the edges of the refusals. Dots inside a component, as in a..b/c.d, pass,
// while a whole component of ., .. or ... fails. console and com10 pass, while CON, COM0, COM or
// LPT with a superscript digit, and CONIN$ fail, also with an extension or inside a folder. Both
// slash kinds separate components, but the empty component in data//x or data/ is refused.
INSTANTIATE_TEST_SUITE_P(
    Names, ArchiveItemNameTest,
    ::testing::Values(
        NameCase{"Plain", L"Game.exe", false}, NameCase{"ForwardSlashes", L"data/levels/1.bin", false},
        NameCase{"Backslashes", L"data\\levels\\1.bin", false},
        NameCase{"ChineseNames", L"\u8d44\u6e90\\\u6570\u636e.txt", false},
        NameCase{"AccentedFolder", L"data/caf\u00e9/levels.bin", false}, NameCase{"DotsInside", L"a..b/c.d", false},
        NameCase{"ConsoleIsNoDevice", L"console.txt", false}, NameCase{"Com10IsNoDevice", L"com10", false},
        NameCase{"ComWithLetter", L"COMx.txt", false}, NameCase{"ConinWithoutDollar", L"CONIN", false},
        NameCase{"LeadingDotFile", L".config", false},
        // Out of the folder, or not relative.
        NameCase{"Empty", L"", true}, NameCase{"Dot", L".", true}, NameCase{"DotDot", L"..", true},
        NameCase{"DotDotBackslash", L"..\\escape.txt", true}, NameCase{"DotDotSlash", L"../escape.txt", true},
        NameCase{"DotDotBelowAFolder", L"data/../../escape.txt", true}, NameCase{"DotDotAtTheEnd", L"data\\..", true},
        NameCase{"ThreeDots", L"...\\escape.txt", true}, NameCase{"DotDotAndBlank", L".. \\escape.txt", true},
        NameCase{"BlankDotDot", L" ..\\escape.txt", true}, NameCase{"DotFolder", L"data\\.\\x", true},
        NameCase{"RootBackslash", L"\\Windows\\x.dll", true}, NameCase{"RootSlash", L"/etc/passwd", true},
        NameCase{"UncShare", L"\\\\host\\share\\x", true}, NameCase{"DevicePath", L"\\\\?\\C:\\x", true},
        NameCase{"DriveAndRoot", L"C:\\x", true}, NameCase{"DriveRelative", L"C:x", true},
        NameCase{"DoubledSeparator", L"data//x", true}, NameCase{"TrailingSeparator", L"data/", true},
        // Names Windows would change or refuse.
        NameCase{"AlternateStream", L"Game.exe:hidden", true}, NameCase{"TrailingDot", L"Game.exe.", true},
        NameCase{"TrailingBlank", L"data /x", true}, NameCase{"MappedBackslash", L"data\uf05cescape.txt", true},
        NameCase{"MappedColon", L"a\uf03ab", true}, NameCase{"QuestionMark", L"what?.txt", true},
        NameCase{"Star", L"a*b", true}, NameCase{"LessThan", L"a<b", true}, NameCase{"GreaterThan", L"a>b", true},
        NameCase{"Pipe", L"a|b", true}, NameCase{"Quote", L"a\"b", true}, NameCase{"Tab", L"tab\there", true},
        NameCase{"Newline", L"a\nb", true},
        // Devices, with any extension and blanks before it.
        NameCase{"Con", L"CON", true}, NameCase{"Prn", L"prn.txt", true}, NameCase{"Aux", L"data/Aux", true},
        NameCase{"NulWithExtension", L"data/nul.txt", true}, NameCase{"NulBlankExtension", L"nul .txt", true},
        NameCase{"Com1", L"Com1.bin", true}, NameCase{"Lpt9", L"lpt9", true}, NameCase{"Com0", L"COM0", true},
        NameCase{"Lpt0", L"lpt0.log", true}, NameCase{"ComSuperscript1", L"COM\u00b9", true},
        NameCase{"ComSuperscript2", L"com\u00b2.txt", true}, NameCase{"ComSuperscript3", L"data/COM\u00b3", true},
        NameCase{"LptSuperscript1", L"LPT\u00b9.dat", true}, NameCase{"LptSuperscript2", L"lpt\u00b2", true},
        NameCase{"LptSuperscript3", L"LPT\u00b3", true}, NameCase{"ConsoleIn", L"CONIN$", true},
        NameCase{"ConsoleOut", L"conout$.log", true}, NameCase{"ConsoleInInAFolder", L"data/CONIN$.txt", true}),
    CaseName());

}  // namespace
