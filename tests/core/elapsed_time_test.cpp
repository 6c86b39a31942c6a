/*
 * Tests for the elapsed-time helpers: ElapsedSeconds turns a start and an end clock time into
 * whole seconds, and ElapsedTimeText turns a count of seconds into a phrase. The last test feeds
 * one into the other.
 */
#include "core/forecast/elapsed_time.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Zero units are left out and each unit takes its singular or plural. Hours never roll into days,
// so 86400 gives 24 hours; zero gives an empty string, and every other phrase keeps a blank at
// both ends.
TEST(ElapsedTimeText, NamesOnlyTheUnitsThatAreNotZero)
{
    const struct
    {
        int Seconds;
        const char *Text;
    } cases[] = {
        { 0, "" },
        { 1, " in 1 second " },
        { 5, " in 5 seconds " },
        { 60, " in 1 minute " },
        { 61, " in 1 minute 1 second " },
        { 65, " in 1 minute 5 seconds " },
        { 3600, " in 1 hour " },
        { 3601, " in 1 hour 1 second " },
        { 3660, " in 1 hour 1 minute " },
        { 7322, " in 2 hours 2 minutes 2 seconds " },
        { 86399, " in 23 hours 59 minutes 59 seconds " },
        { 86400, " in 24 hours " },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ElapsedTimeText(c.Seconds).toStdString(), c.Text) << c.Seconds;
}

TEST(ElapsedSeconds, RoundsEachTimeToItsNearestSecond)
{
    const struct
    {
        QTime Start;
        QTime End;
        int Seconds;
    } cases[] = {
        // 10:00:00.600 counts as 10:00:01, 10:00:02.400 as 10:00:02.
        { QTime(10, 0, 0, 600), QTime(10, 0, 2, 400), 1 },
        // Exactly 500 milliseconds stay in their second.
        { QTime(10, 0, 0, 500), QTime(10, 0, 1, 500), 1 },
        { QTime(10, 0, 0, 501), QTime(10, 0, 1, 500), 0 },
        { QTime(10, 0, 0, 0), QTime(10, 0, 0, 999), 1 },
        { QTime(8, 59, 59, 0), QTime(11, 2, 1, 0), 7322 },
        { QTime(12, 0, 0, 0), QTime(12, 0, 0, 0), 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ElapsedSeconds(c.Start, c.End), c.Seconds)
            << c.Start.toString(Qt::ISODateWithMs).toStdString() << " to "
            << c.End.toString(Qt::ISODateWithMs).toStdString();
}

TEST(ElapsedSeconds, ARunPastMidnightAddsADay)
{
    // An end earlier than the start counts as the next day: 23:59:58 to 00:00:01 is 2 seconds to
    // midnight plus 1.
    EXPECT_EQ(ElapsedSeconds(QTime(23, 59, 58, 0), QTime(0, 0, 1, 0)), 3);
    EXPECT_EQ(ElapsedSeconds(QTime(23, 0, 0, 0), QTime(1, 30, 0, 0)), 2 * 3600 + 30 * 60);
    // 23:59:59.600 counts as the midnight it is closest to.
    EXPECT_EQ(ElapsedSeconds(QTime(23, 59, 59, 600), QTime(0, 0, 0, 100)), 0);
    EXPECT_EQ(ElapsedSeconds(QTime(23, 59, 59, 600), QTime(0, 0, 2, 0)), 2);
    // 23:59:00 to 00:01:01 is 60 plus 61 seconds, 121, which reads as 2 minutes 1 second.
    EXPECT_EQ(ElapsedTimeText(ElapsedSeconds(QTime(23, 59, 0, 0), QTime(0, 1, 1, 0))).toStdString(),
              " in 2 minutes 1 second ");
}

} // namespace
} // namespace kelvora
