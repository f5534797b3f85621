/*
 * Checks the two time sources a test can replace: the length of the link tick, and the clock
 * behind Now, ElapsedMs, Date and NowDateTime. Both replacements last beyond the test that makes
 * them, so each test ends by restoring the default, with 0 or nullptr.
 */
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/LinkTick.h"
#include <gtest/gtest.h>

#include <cmath>

TEST(LinkTick, TenMillisecondsUnlessATestShortensIt)
{
    EXPECT_EQ(platform::LinkTickMs(), 10);
    platform::SetLinkTickMsForTests(2);
    EXPECT_EQ(platform::LinkTickMs(), 2);
    platform::SetLinkTickMsForTests(0);
    EXPECT_EQ(platform::LinkTickMs(), 10);
}

TEST(Clock, AnInstalledClockReplacesTheSystemClock)
{
    platform::ManualClock clock(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
    platform::SetClockForTests(&clock);
    clock.Advance(1500);
    EXPECT_EQ(platform::Now(), QDateTime(QDate(2025, 3, 4), QTime(5, 6, 8, 500)));
    EXPECT_EQ(platform::ElapsedMs(), 1500);
    // The installed clock is a local, so it must be taken out before it goes out of scope.
    platform::SetClockForTests(nullptr);
    EXPECT_GT(platform::Now().date().year(), 2020);
    const qint64 before = platform::ElapsedMs();
    EXPECT_GE(platform::ElapsedMs(), before);
}

// Today and now come from the same clock, so a day's date and its time never disagree.
TEST(Clock, TodayAndNowAreReadFromTheClockInUse)
{
    // Five milliseconds before midnight, so advancing by 10 crosses into the new year.
    platform::ManualClock clock(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 995)));
    platform::SetClockForTests(&clock);
    EXPECT_EQ(platform::Date(), platform::EncodeDate(2023, 12, 31));
    EXPECT_EQ(std::floor(platform::NowDateTime()), platform::Date());
    clock.Advance(10);
    EXPECT_EQ(platform::Date(), platform::EncodeDate(2024, 1, 1));
    EXPECT_EQ(std::floor(platform::NowDateTime()), platform::Date());
    platform::SetClockForTests(nullptr);
}
