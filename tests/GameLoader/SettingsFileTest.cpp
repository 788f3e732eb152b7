/*
 * Tests for the settings file, run against a setting.xml in a scratch folder. Creating, updating,
 * preserving foreign content, duplicate elements, damaged files, byte order marks, non-ANSI text
 * and paths, and atomic saves are each checked through the read and write functions. The fixture
 * helpers turn a failed read into "missing", so a test can tell an absent value from an empty one.
 */
#include "SettingsFile.h"

#include "LoaderCommon.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    std::wstring Path() const { return folder.Join(L"setting.xml"); }
    std::string Content() const { return folder.Read(L"setting.xml"); }
    std::wstring WindowId() const
    {
        // The preset value shows whether a successful read actually wrote it: "unread" would come
        // back unchanged.
        std::wstring value = L"unread";
        return ReadWindowId(Path(), value) ? value : L"missing";
    }
    std::wstring LoginSource() const
    {
        std::wstring value = L"unread";
        return ReadLoginSource(Path(), value) ? value : L"missing";
    }

    ScratchFolder folder;
};

}  // namespace

TEST_F(SettingsFileTest, MissingFileReadsNothing)
{
    EXPECT_EQ(L"missing", WindowId());
    EXPECT_EQ(L"missing", LoginSource());
}

TEST_F(SettingsFileTest, FirstWritesMakeTheFileInWriteOrder)
{
    ASSERT_TRUE(WriteWindowId(Path(), L"123"));
    // A first write creates a settings root with CRLF line ends and four-space indentation.
    EXPECT_EQ("<settings>\r\n    <qzwindowid>123</qzwindowid>\r\n</settings>\r\n", Content());
    ASSERT_TRUE(WriteLoginSource(Path(), L"QZ"));
    ASSERT_TRUE(WriteWindowId(Path(), L"456"));
    // Updating a value keeps its element in place, and the element added later comes after it, so
    // the order is that of the first writes.
    EXPECT_EQ("<settings>\r\n    <qzwindowid>456</qzwindowid>\r\n    <loginsource>QZ</loginsource>\r\n</settings>\r\n",
              Content());
    EXPECT_EQ(L"456", WindowId());
    EXPECT_EQ(L"QZ", LoginSource());
}

TEST_F(SettingsFileTest, ForeignRootKeepsItsName)
{
    ASSERT_TRUE(folder.Write(L"setting.xml", "<config><other>x</other></config>"));
    ASSERT_TRUE(WriteLoginSource(Path(), L"QZ"));
    // An existing root of another name stays first, with its other children kept, and the new
    // element goes inside it.
    EXPECT_EQ(0u, Content().find("<config>"));
    EXPECT_NE(std::string::npos, Content().find("<other>x</other>"));
    EXPECT_EQ(L"QZ", LoginSource());
}

TEST_F(SettingsFileTest, FirstOfTwoElementsIsReadAndUpdated)
{
    ASSERT_TRUE(
        folder.Write(L"setting.xml", "<settings><qzwindowid>1</qzwindowid><qzwindowid>2</qzwindowid></settings>"));
    EXPECT_EQ(L"1", WindowId());
    ASSERT_TRUE(WriteWindowId(Path(), L"9"));
    EXPECT_EQ(L"9", WindowId());
    // Only the first of the duplicate elements is read and rewritten; the second keeps its text.
    EXPECT_NE(std::string::npos, Content().find("<qzwindowid>2</qzwindowid>"));
}

TEST_F(SettingsFileTest, ElementWithoutTextIsFoundEmpty)
{
    ASSERT_TRUE(folder.Write(L"setting.xml", "<settings><qzwindowid /></settings>"));
    std::wstring value;
    // An empty element counts as found, which is different from a missing one.
    EXPECT_TRUE(ReadWindowId(Path(), value));
    EXPECT_EQ(L"", value);
}

TEST_F(SettingsFileTest, DamagedFileIsLeftUntouched)
{
    // A truncated element, an empty file, plain text and a declaration with no root all fail to
    // parse.
    const char* damaged[] = {"<settings><qzwindowid>1</qzw", "", "just text", "<?xml version=\"1.0\"?>"};
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(folder.Write(L"setting.xml", content));
        EXPECT_FALSE(WriteWindowId(Path(), L"5"));
        EXPECT_FALSE(WriteLoginSource(Path(), L"QZ"));
        // A write that fails must leave the file's bytes as they were, not replace them with a
        // fresh document.
        EXPECT_EQ(content, Content());
        EXPECT_EQ(L"missing", WindowId());
    }
}

TEST_F(SettingsFileTest, ByteOrderMarkIsKept)
{
    ASSERT_TRUE(folder.Write(L"setting.xml", "\xef\xbb\xbf<settings><loginsource>QZ</loginsource></settings>"));
    ASSERT_TRUE(WriteWindowId(Path(), L"7"));
    // The leading byte order mark survives the rewrite and still comes before the root.
    EXPECT_EQ(0u, Content().find("\xef\xbb\xbf<settings>"));
    EXPECT_EQ(L"QZ", LoginSource());
    EXPECT_EQ(L"7", WindowId());
}

TEST_F(SettingsFileTest, TextRoundTripsWhateverItsCharacters)
{
    // The markup characters <, & and > must be escaped and restored, and the non-ASCII characters
    // must survive the file encoding.
    const std::wstring source = L"\u4e2d\ud55c<&>";
    ASSERT_TRUE(WriteLoginSource(Path(), source));
    EXPECT_EQ(source, LoginSource());
}

TEST_F(SettingsFileTest, PathOutsideTheCodePage)
{
    // This precondition ensures the folder name cannot be reached through an ANSI path, so the
    // write and the read must use wide-character file calls.
    ASSERT_EQ("??", WideToAnsi(L"\ud55c\uae00")) << "the name must lie outside the ANSI code page";
    const std::wstring sub = folder.Join(L"\ud55c\uae00");
    ASSERT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    const std::wstring path = sub + L"\\setting.xml";
    ASSERT_TRUE(WriteWindowId(path, L"42"));
    std::wstring value;
    EXPECT_TRUE(ReadWindowId(path, value));
    EXPECT_EQ(L"42", value);
}

TEST(SettingsFilePathTest, LiesInTheLocalApplicationDataFolder)
{
    const std::wstring path = GetSettingsFilePath();
    EXPECT_EQ(GetLocalAppDataDir() + L"\\Corvane\\setting.xml", path);
    const DWORD attributes = GetFileAttributesW((GetLocalAppDataDir() + L"\\Corvane").c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
    // The path query also creates the settings folder, so the folder must exist after the call.
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldFileWhole)
{
    ASSERT_TRUE(WriteLoginSource(Path(), L"QZ"));
    const std::string before = Content();
    // A folder in the place of the temporary file: the new text cannot be written.
    ASSERT_TRUE(CreateDirectoryW(folder.Join(L"setting.xml.new").c_str(), nullptr));
    // The save writes the whole text to setting.xml.new first, so with that name taken by a folder
    // it fails before the real file is touched.
    EXPECT_FALSE(WriteWindowId(Path(), L"123"));
    EXPECT_EQ(before, Content());
    ASSERT_TRUE(RemoveDirectoryW(folder.Join(L"setting.xml.new").c_str()));
    ASSERT_TRUE(WriteWindowId(Path(), L"123"));
    EXPECT_EQ(L"123", WindowId());
    // After a good save the temporary file must be gone, which means it was moved over the
    // settings file.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder.Join(L"setting.xml.new").c_str()))
        << "no temporary file is left beside the settings";
}

TEST(SettingsFilePathTest, NoFolderWithoutTheLocalApplicationDataFolder)
{
    const DWORD before = GetFileAttributesW(L"\\Corvane");
    // An empty base folder gives an empty result, not a folder made at the root of the current
    // drive.
    EXPECT_EQ(L"", MakeCorvaneFolder(L""));
    EXPECT_EQ(before, GetFileAttributesW(L"\\Corvane")) << "nothing is made at the root of the current drive";
    EXPECT_FALSE(WriteLoginSource(L"", L"QZ"));
    std::wstring value;
    EXPECT_FALSE(ReadLoginSource(L"", value));
}
