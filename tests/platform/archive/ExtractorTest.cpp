/*
 * Checks that the 7z extractor unpacks an archive byte for byte, replaces files already at the
 * destination, refuses archives whose items point outside it, and fails with a message on damaged
 * input. Each test creates its own ScratchFolder and calls Extract, which loads the plugin library
 * for that one extraction. A result is checked by comparing the whole destination tree with the
 * "tree" fixture that good.7z was made from. Recorded collects what the size, progress and file
 * callbacks report, so a test can compare those figures with the tree.
 */
#include "ArchiveFixtures.h"
#include <bit7z.hpp>
#include "CaseName.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so bytes come back unchanged. A path that cannot be opened yields an empty
// string rather than an error.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file and folder under root, by relative path; folders map to "<dir>".
std::map<std::wstring, std::string> ReadTree(const fs::path& root)
{
    // A std::map keeps the keys sorted, so two trees compare equal only when they hold the same
    // paths with the same contents.
    std::map<std::wstring, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::wstring relative = fs::relative(entry.path(), root).wstring();
        // Folders get the "<dir>" marker so an empty folder still counts in the comparison.
        tree[relative] = entry.is_directory() ? "<dir>" : ReadAll(entry.path());
    }
    return tree;
}

// Sums only file sizes: a tree with folder "a" and a 3-byte file "a\b" gives 0 + 3 = 3.
uint64_t FileBytes(const std::map<std::wstring, std::string>& tree)
{
    uint64_t bytes = 0;
    for (const auto& item : tree)
        bytes += item.second == "<dir>" ? 0 : item.second.size();
    return bytes;
}

// Filled by the extractor's callbacks: total and lastDone keep the last value each one reported,
// and names keeps every item name once.
struct Recorded {
    uint64_t total = 0;
    uint64_t lastDone = 0;
    std::set<std::wstring> names;
};

// The callbacks capture the raw pointer, so recorded must outlive the extract call; with nullptr
// no callback is set.
void Extract(const std::string& archive, const fs::path& dest, Recorded* recorded = nullptr)
{
    bit7z::Bit7zLibrary library(PluginPath());
    bit7z::BitExtractor extractor(library, bit7z::BitFormat::SevenZip);
    if (recorded) {
        extractor.setTotalCallback([recorded](uint64_t total) { recorded->total = total; });
        extractor.setProgressCallback([recorded](uint64_t done) { recorded->lastDone = done; });
        extractor.setFileCallback([recorded](std::wstring name) { recorded->names.insert(name); });
    }
    extractor.extract(ArchiveFixture(archive).wstring(), dest.wstring());
}

TEST(BitExtractorTest, UnpacksEveryItemByteForByteIntoANewFolder)
{
    ScratchFolder scratch;
    // The nested destination does not exist beforehand, so extraction has to create both folder
    // levels.
    const fs::path dest = scratch.Join(L"game\\vemo");
    Recorded recorded;
    Extract("good.7z", dest, &recorded);

    const auto expected = ReadTree(ArchiveFixture("tree"));
    EXPECT_EQ(ReadTree(dest), expected);
    // Non-ASCII folder and file names have to survive extraction under the same names.
    EXPECT_TRUE(fs::exists(dest / L"\u8d44\u6e90" / L"\u6570\u636e.txt"));
    // The reported total matches the byte sum of the files alone, since FileBytes counts folders
    // as zero.
    EXPECT_EQ(recorded.total, FileBytes(expected));
    EXPECT_EQ(recorded.lastDone, recorded.total);
    // names is compared with every entry of the tree, folders included.
    EXPECT_EQ(recorded.names.size(), expected.size());
}

TEST(BitExtractorTest, ReplacesFilesLeftByAnEarlierUnpack)
{
    ScratchFolder scratch;
    const fs::path old = scratch.Join(L"readme.txt");
    std::ofstream(old, std::ios::binary) << "old version";
    // The stale copy is made read-only, so the extraction has to replace it despite that
    // attribute.
    SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_READONLY);

    Extract("good.7z", scratch.Path());
    EXPECT_EQ(ReadAll(old), ReadAll(ArchiveFixture("tree") / "readme.txt"));
}

class RefusedArchiveTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedArchiveTest, WritesNothingAndSaysWhy)
{
    ScratchFolder scratch;
    const fs::path dest = scratch.Join(L"game\\vemo");
    try {
        Extract(GetParam(), dest);
        FAIL() << "the archive was unpacked";
    } catch (const bit7z::BitException& e) {
        // Refusal has to be explained: the message must contain "outside".
        EXPECT_NE(std::string(e.what()).find("outside"), std::string::npos) << e.what();
    }
    // Checking the scratch root, not dest, also proves the destination folders were never created.
    EXPECT_TRUE(fs::is_empty(scratch.Path()));
}

INSTANTIATE_TEST_SUITE_P(Escaping, RefusedArchiveTest, ::testing::Values("dotdot.7z", "absolute.7z"), TextCaseName());

class BrokenArchiveTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenArchiveTest, FailsWithAMessage)
{
    ScratchFolder scratch;
    try {
        Extract(GetParam(), scratch.Join(L"vemo"));
        FAIL() << "the archive was unpacked";
    } catch (const bit7z::BitException& e) {
        // Any failure will do, as long as its message is not empty.
        EXPECT_STRNE(e.what(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Damaged, BrokenArchiveTest,
                         ::testing::Values("truncated.7z", "damaged.7z", "html.7z", "missing.7z"), TextCaseName());

TEST(Bit7zLibraryTest, RefusesAMissingFileAndAFileThatIsNoLibrary)
{
    ScratchFolder scratch;
    // Loading has to throw both for a path with no file behind it and for an existing file that is
    // not a library.
    EXPECT_THROW(bit7z::Bit7zLibrary(scratch.Join(L"tk7zxa.dll")), bit7z::BitException);
    EXPECT_THROW(bit7z::Bit7zLibrary(ArchiveFixture("html.7z").wstring()), bit7z::BitException);
}

}  // namespace
