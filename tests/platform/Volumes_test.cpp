/*
 * Checks the machine's real mounts, then the matching of paths to volumes against a made-up list.
 */
#include "platform/Volumes.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Volumes, RealListHasTheRootAndNoSystemMounts)
{
    const auto volumes = MountedVolumes();
    ASSERT_FALSE(volumes.empty());
    bool root = false;
    for (const Volume& v : volumes) {
        EXPECT_TRUE(v.root.endsWith('/')) << v.root.toStdString();
        EXPECT_FALSE(v.root.startsWith("/proc/") || v.root.startsWith("/sys/"));
        root = root || v.root == "/";
    }
    EXPECT_TRUE(root);
    EXPECT_GT(VolumeTotalBytes("/"), 0);
    // A path that does not exist gives -1, which no real size can equal.
    EXPECT_EQ(VolumeTotalBytes("/no/such/place"), -1);
}

TEST(Volumes, PathBelongsToTheLongestRoot)
{
    const std::vector<Volume> fake = {
        {"/", "root", "ext4", DriveType::Fixed},
        {"/media/stick/", "STICK", "vfat", DriveType::Removable},
    };
    SetVolumesForTests(&fake);
    EXPECT_EQ(VolumeOf("/media/stick/docs/a.txt").name, "STICK");
    // Shares its first letters with /media/stick but lies outside it; the slash that ends the root
    // keeps the two apart.
    EXPECT_EQ(VolumeOf("/media/stickier/a.txt").name, "root");
    EXPECT_EQ(VolumeOf("/media/stick").type, DriveType::Removable);
    EXPECT_TRUE(IsVolumeRoot("/media/stick"));
    EXPECT_TRUE(IsVolumeRoot("/media/stick/"));
    EXPECT_FALSE(IsVolumeRoot("/media/"));
    // The list is a local, so it is withdrawn before it goes out of scope.
    SetVolumesForTests(nullptr);
}

} // namespace
