/*
 * Feeds raw bytes to FeedMonitor and checks the lines it returns as finished and the unfinished
 * rest it keeps in TMonitorLine. The settings choose how a byte is written and what ends a line: a
 * length, a line feed or a break sequence. The line object carries the state, so each case starts
 * with a fresh one.
 */
#include "advanced/ReceiveMonitor.h"
#include <gtest/gtest.h>

namespace {

TEST(ReceiveMonitor, RtuLengthModeWithNoCountCutsLinesOf20Bytes)
{
    TMonitorSettings s;
    s.Rtu = true;
    s.WordCount = 0;
    TMonitorLine line;
    const QStringList lines = FeedMonitor(line, QByteArray(45, '\x01'), s);
    ASSERT_EQ(lines.size(), 2);
    // A byte takes four characters in this mode, so 20 bytes make 80, and the 5 left over from 45
    // make the 20 still pending.
    EXPECT_EQ(lines[0].size(), 80);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\\x01\\x01")));
    EXPECT_EQ(line.Text.size(), 20);
}

TEST(ReceiveMonitor, AsciiLengthModeEndsALineAtLineFeed)
{
    TMonitorSettings s;
    TMonitorLine line;
    const QStringList lines = FeedMonitor(line, QByteArray(":FF\r\n:0"), s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral(" : F F \\x0D \\x0A"));
    EXPECT_EQ(line.Text, QStringLiteral(" : 0"));
}

TEST(ReceiveMonitor, BreakModeStartsANewLineAtTheBreakValue)
{
    TMonitorSettings s;
    s.Rtu = true;
    s.AutoBreak = true;
    s.BreakValues = {QStringLiteral("FF")};
    TMonitorLine line;
    const QStringList lines = FeedMonitor(line, QByteArray::fromHex("FF0302FF0304"), s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral("\\x03\\x02")); // a break value on an empty line is dropped
    EXPECT_EQ(line.Text, QStringLiteral("\\xFF\\x03\\x04"));
}

TEST(ReceiveMonitor, ATwoValueBreakSequenceStartsTheNewLineWithTheSequence)
{
    TMonitorSettings s;
    s.Rtu = true;
    s.AutoBreak = true;
    s.BreakLength = 2;
    s.BreakValues = {QStringLiteral("FF"), QStringLiteral("03")};
    TMonitorLine line;
    // The first 03 does not break the line, since only FF followed by 03 completes the sequence.
    // The match index is back at 0 afterwards, ready for the next one.
    const QStringList lines = FeedMonitor(line, QByteArray::fromHex("01020304FF03AA"), s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral("\\x01\\x02\\x03\\x04"));
    EXPECT_EQ(line.Text, QStringLiteral("\\xFF\\x03\\xAA"));
    EXPECT_EQ(line.BreakIndex, 0);
}

TEST(ReceiveMonitor, AnEmptyBreakCellMeansLengthMode)
{
    TMonitorSettings s;
    s.Rtu = true;
    s.AutoBreak = true;
    s.WordCount = 2;
    TMonitorLine line;
    // With no break values the word count applies: FF 03 is finished after two bytes and the last
    // FF stays pending.
    EXPECT_EQ(FeedMonitor(line, QByteArray::fromHex("FF03FF"), s).size(), 1);
}

} // namespace

TEST(ReceiveMonitor, AHexBreakCellAlsoMatchesInAsciiAndNoLineGrowsPast400)
{
    TMonitorSettings s;
    s.Rtu = false;
    s.AutoBreak = true;
    s.BreakValues = {QStringLiteral("3A")}; // ":" as two hex digits
    s.BreakLength = 1;
    TMonitorLine line;
    // The first ":" finds an empty line and is dropped, as a one-byte break there always is.
    const QStringList done = FeedMonitor(line, ":AB:CD", s);
    EXPECT_EQ(done, QStringList {QStringLiteral(" A B")});
    EXPECT_EQ(line.Text, QStringLiteral(" : C D"));

    struct Case { bool rtu; bool autoBreak; };
    // The data holds no FF and no line feed, so neither can end a line here. The bound of 404
    // leaves room for one four-character byte past 400.
    for (const Case c : {Case {false, false}, Case {true, false}, Case {false, true}}) {
        TMonitorSettings t;
        t.Rtu = c.rtu;
        t.AutoBreak = c.autoBreak;
        t.BreakValues = {QStringLiteral("FF")};
        t.WordCount = 1000; // longer than the cut
        TMonitorLine l;
        const QStringList lines = FeedMonitor(l, QByteArray(1000, 'A'), t);
        ASSERT_FALSE(lines.isEmpty()) << c.rtu << c.autoBreak;
        for (const QString& text : lines)
            EXPECT_LE(text.size(), 404) << c.rtu << c.autoBreak;
        // The pending rest has to be counted too: 1000 bytes make 4000 characters in Rtu and 2000
        // in Ascii.
        qsizetype total = l.Text.size();
        for (const QString& text : lines)
            total += text.size();
        EXPECT_EQ(total, 1000 * (c.rtu ? 4 : 2)) << "nothing is lost";
    }
}
