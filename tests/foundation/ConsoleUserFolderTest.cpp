#include "ConsoleUserFolder.h"
#include "FileTests.h"
#include "TextConvert.h"

#include <gtest/gtest.h>

// The console user of this machine is the user running the tests, so the fallback is that user's
// Documents folder, ready to take the file names appended to it.
TEST(ConsoleUserFolderTest, IsTheConsoleUsersDocumentsFolderWithABackslash)
{
    const std::optional<std::string> folder = ConsoleUserDocumentsFolder();
    ASSERT_TRUE(folder.has_value());
    ASSERT_FALSE(folder->empty());
    EXPECT_EQ('\\', folder->back());
    EXPECT_TRUE(DirectoryExists(AnsiToWide(*folder)));
}
