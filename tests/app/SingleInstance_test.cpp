#include "app/SingleInstance.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {

QString UniqueName()
{
    return QStringLiteral("torquin-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

TEST(SingleInstance, ALaterStartIsRefusedWhileTheFirstRunsAndAllowedAfter)
{
    const QString name = UniqueName();
    {
        TSingleInstance first(name);
        ASSERT_TRUE(first.Acquire());
        first.Serve(nullptr); // serving without a window must not fail the later start
        TSingleInstance second(name);
        EXPECT_FALSE(second.Acquire());
        EXPECT_TRUE(first.Acquire()); // asking again keeps what it holds
    }
    TSingleInstance third(name);
    EXPECT_TRUE(third.Acquire());
}

// A lock file that cannot be made (here: its folder does not exist) does not stop the program.
TEST(SingleInstance, AnUnwritableLockPlaceStillStarts)
{
    TSingleInstance instance(QStringLiteral("no-such-folder/") + UniqueName());
    EXPECT_TRUE(instance.Acquire());
    instance.Serve(nullptr);
}

} // namespace
