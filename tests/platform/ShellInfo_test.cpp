/*
 * Checks that the path's text and the folder flag alone pick a row's icon index and type name, and
 * that an added picture extends the same index list.
 */
#include "platform/ShellInfo.h"
#include "platform/Volumes.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Rows share icons: files of one type get one index, folders another, and the file itself need
// not exist (its name decides).
TEST(ShellInfo, IconsAreSharedByType)
{
    const ShellFileInfo a = ShellInfoOf("/nowhere/a.txt", false);
    // Differs from the first in base name and letter case, so a match shows the extension is
    // compared caselessly.
    const ShellFileInfo b = ShellInfoOf("/nowhere/B.TXT", false);
    const ShellFileInfo folder = ShellInfoOf("/nowhere/a.txt", true);
    EXPECT_EQ(a.iconIndex, b.iconIndex);
    EXPECT_NE(a.iconIndex, folder.iconIndex);
    EXPECT_EQ(a.typeName, b.typeName);
    EXPECT_FALSE(a.typeName.isEmpty());
    EXPECT_NE(a.typeName, folder.typeName);
    EXPECT_EQ(a.displayName, "a.txt");
    EXPECT_FALSE(SystemIcon(a.iconIndex).isNull());
    // Valid indexes run from 0 to count - 1; one step outside either end yields a null icon.
    EXPECT_TRUE(SystemIcon(-1).isNull());
    EXPECT_TRUE(SystemIcon(SystemIconCount()).isNull());
    EXPECT_NE(SystemIconIndex("/x", true, true), SystemIconIndex("/x", true, false));
    EXPECT_EQ(DriveIconIndex(DriveType::Fixed), DriveIconIndex(DriveType::Fixed));
}

TEST(ShellInfo, OwnPicturesJoinTheList)
{
    // Read first because the new index must equal the old count, whatever the list already holds.
    const int before = SystemIconCount();
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    const int index = AddSystemIcon(QIcon(pm));
    EXPECT_EQ(index, before);
    EXPECT_EQ(SystemIconCount(), before + 1);
    EXPECT_FALSE(SystemIcon(index).isNull());
}

} // namespace
