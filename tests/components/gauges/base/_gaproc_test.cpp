/*
 * Checks the helpers that turn numbers into texts and back, round to powers of ten, build label
 * lists and keep form positions. All but the last are tested through their results alone; the
 * position test goes through a real ini file in a temporary program folder.
 */
#include "components/gauges/base/_gaproc.h"

#include "platform/FormatSettings.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

TEST(GaProc, BinaryTexts)
{
    struct Case { qint32 value; int highBit; const char* text; };
    const Case cases[] = {
        {0, 0, "0"}, {5, 0, "101"}, {5, 7, "00000101"}, {5, -3, "101"}, {1, 1, "01"},
        {-1, 0, "11111111111111111111111111111111"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GaIntToBin(c.value, c.highBit), QString(c.text)) << c.value << " " << c.highBit;
    // A character other than 0 or 1 still takes up a bit position and counts as zero.
    EXPECT_EQ(GaBinToLWord("1x1"), 5u);
    EXPECT_EQ(GaBinToLWord(""), 0u);
    EXPECT_EQ(GaBinToInt(GaIntToBin(-123456, 31)), -123456);
    EXPECT_EQ(GaBinToSingle(GaSingleToBin(1.5f, 31)), 1.5f);
    EXPECT_EQ(GaBinToLWord(QString(40, '1')), 0xFFFFFFFFu); // never past 32 bits
    EXPECT_EQ(GaRemoveSign("1,234,5", ','), "12345");
}

TEST(GaProc, RoundingToAPowerOfTen)
{
    struct Case { double value; double result; int exponent; };
    // Rounding is done on the exponent: log10(500) is about 2.7, so the result is 1000 although
    // 100 is nearer. Zero and negative values have no logarithm and give 1 with exponent 0.
    const Case cases[] = {{0, 1, 0}, {-5, 1, 0}, {0.03, 0.01, -2}, {500, 1000, 3}, {1, 1, 0}};
    for (const Case& c : cases) {
        // The start value 99 shows that the exponent is written in the fallback cases too.
        int e = 99;
        EXPECT_DOUBLE_EQ(GaRoundLogValue(c.value, e), c.result) << c.value;
        EXPECT_EQ(e, c.exponent) << c.value;
    }
}

TEST(GaProc, LabelLists)
{
    platform::FormatSettings fs;
    platform::SetDefaultFormatSettings(fs);
    // Labels run from the second argument back to the first, one more than the number of steps,
    // with a semicolon after each one.
    EXPECT_EQ(GaRangeStr(0, 100, 4, "0"), "100;75;50;25;0;");
    EXPECT_EQ(GaRangeStr(100, 0, 2, "0.0"), "0.0;50.0;100.0;");
    EXPECT_EQ(GaRangeStr(0, 10, 0, "0"), "10;0;"); // no division by zero
    EXPECT_EQ(GaLogRangeStr(0, 3, 3, "0", true), "1000;100;10;1;");
    EXPECT_EQ(GaLogRangeStr(-1, 2, 3, "0.0", false), "0.1;1.0;10.0;100.0;");
    EXPECT_EQ(GaLogRangeStr(0, 4, 3, "0", false), "1;10;100;1000;10000;");
    EXPECT_EQ(GaLogRangeStr(0, 1, 5, "0", true), "10;1;"); // span below the steps: one decade each
    EXPECT_EQ(GaCalcLogStr(100, 2, "0", true), "10000;1000;100;");
    EXPECT_EQ(GaCalcLogStr(1, 2, "0", false), "1;10;100;");
}

TEST(GaProc, FormPositionsAreClampedToTheScreen)
{
    QTemporaryDir dir;
    platform::SetProgramFolderForTests(dir.path());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QWidget form;
    form.resize(200, 100);
    // Both coordinates are off the screen: x is raised to 0, and y is lowered until the 100 pixel
    // high form just fits.
    form.move(-50, screen.height() + 10);
    GaLoadFormPos(&form); // nothing stored: stays where it is, clamped
    EXPECT_EQ(form.pos(), QPoint(0, screen.height() - 100));
    form.move(30, 40);
    GaSaveFormPos(&form);
    form.move(300, 300);
    GaLoadFormPos(&form);
    EXPECT_EQ(form.pos(), QPoint(30, 40));

    QFile file(dir.filePath("gaformpos.ini")); // a stored position off the screen comes back on
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening for writing has emptied the file, so this is its only entry.
    file.write("QWidget=5000,-20\r\n");
    file.close();
    GaLoadFormPos(&form);
    EXPECT_EQ(form.pos(), QPoint(screen.width() - 200, 0));
    platform::SetProgramFolderForTests(QString());
}
