// The stored page set-up: the INI text SavePrintSettings writes, key by key in its order, and the
// load rules (switches only from "Y", ordinals in range, positions, defaults of missing keys,
// font styles exactly as stored, title lines) with other keys and sections kept.
#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridIniStore.h"
#include "components/grid/io/GridPrintSettingsStore.h"
#include "support/EditorSavedText.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly empties a file that is already there, so LoadRules can reuse one path for its cases.
// Without the Text flag the bytes go out unchanged. A failed ASSERT_TRUE leaves only this helper;
// the calling test runs on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class PrintSettingsStoreTest : public ::testing::Test {
protected:
    QString Path() const { return dir.filePath("print.ini"); }
    QTemporaryDir dir;
    TProStringGrid grid;
    // Refers into grid, so it must stay declared below it: members are initialised in the order of
    // declaration, and grid.PrintSettings() needs a finished grid.
    TPrintSettings& ps = *grid.PrintSettings();
};

TEST_F(PrintSettingsStoreTest, SavedTextHasEveryKeyInTableOrderWithItsValueForm)
{
    ps.SetColumnSpacing(11);
    ps.SetRowSpacing(12);
    ps.SetTitleSpacing(13);
    ps.SetFixedHeight(14);
    ps.SetFixedWidth(15);
    ps.SetCentered(false);
    ps.SetNoAutoSize(true);
    ps.SetRepeatFixedCols(true);
    // Enumerations are stored as their ordinals: pbAroundHorizontal has to come out as Borders=7
    // and psInsideFrame as BorderStyle=6. A new enumerator in the middle of such a type would
    // change the meaning of files already saved.
    ps.SetBorders(pbAroundHorizontal);
    ps.SetBorderStyle(psInsideFrame);
    ps.SetDate(ppTopRight);
    ps.SetPageNr(ppBottomCenter);
    ps.SetTitle(ppTopCenter);
    ps.SetTime(ppBottomLeft);
    ps.SetDateFormat("yyyy-mm-dd");
    ps.SetTitleText("Drive A");
    ps.SetFooterSize(51);
    ps.SetHeaderSize(52);
    ps.SetLeftSize(53);
    ps.SetRightSize(54);
    ps.SetFitToPage(fpCustom);
    ps.Font().SetName("Courier New");
    ps.Font().SetSize(9);
    // Style flags are stored as one sum of bits: bold 1 and strike-out 8 give FontStyle=9.
    ps.Font().SetStyle(platform::fsBold | platform::fsStrikeOut);
    // Read as a signed 32-bit number, 0x80000008 is 2147483656 - 4294967296 = -2147483640, the
    // text expected below.
    ps.Font().SetColor(0x80000008); // a system colour: stored negative
    ps.HeaderFont().SetName("Arial");
    ps.HeaderFont().SetSize(12);
    ps.HeaderFont().SetStyle(platform::fsItalic);
    ps.HeaderFont().SetColor(0x0000FF);
    ps.FooterFont().SetName("Tahoma");
    ps.FooterFont().SetSize(8);
    ps.FooterFont().SetStyle(platform::fsUnderline);
    ps.FooterFont().SetColor(0);
    ps.SetPageNumSep("/");
    ps.SetPageSuffix("end");
    ps.SetPagePrefix("Page");
    ps.SetOrientation(poLandscape);
    ps.SetTitleLines({"A", "B"});
    // Not stored.
    ps.SetPageNumberOffset(7);
    ps.SetJobName("job");

    grid.SavePrintSettings(Path(), "Print");
    // Splitting at LF leaves a CR at the end of a line where the file has one; trimmed() removes
    // it below, so the test holds for either line end.
    const QList<QByteArray> lines = ReadAll(Path()).split('\n');
    // UseFixedHeight, UseFixedWidth and RepeatFixedRows are not set above and still appear as N,
    // so a switch left alone is written too. TitleLines joins its lines with a backslash and the
    // letter n, two characters, which keeps the list on one line of the file.
    const QStringList expected = {
        "[Print]", "ColumnSpacing=11", "RowSpacing=12", "TitleSpacing=13", "FixedHeight=14", "FixedWidth=15",
        "Centered=N", "NoAutoSize=Y", "UseFixedHeight=N", "UseFixedWidth=N", "RepeatFixedRows=N",
        "RepeatFixedCols=Y", "Borders=7", "BorderStyle=6", "Date=2", "PageNr=6", "Title=3", "Time=4",
        "DateFormat=yyyy-mm-dd", "TitleText=Drive A", "FooterSize=51", "HeaderSize=52", "LeftSize=53",
        "RightSize=54", "FitToPage=4", "FontName=Courier New", "FontSize=9", "FontStyle=9",
        "FontColor=-2147483640", "HeaderFontName=Arial", "HeaderFontSize=12", "HeaderFontStyle=2",
        "HeaderFontColor=255", "FooterFontName=Tahoma", "FooterFontSize=8", "FooterFontStyle=4",
        "FooterFontColor=0", "PageNumSep=/", "PageSuffix=end", "PagePrefix=Page", "Orientation=1",
        "TitleLines=A\\nB"};
    ASSERT_GE(lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(lines[i]).trimmed(), expected[i]) << "line " << i;
    EXPECT_EQ(lines[expected.size()].trimmed(), QByteArray()); // nothing else in the section
}

TEST_F(PrintSettingsStoreTest, RoundTripRestoresTheStoredSetUpAndKeepsOtherKeysAndSections)
{
    WriteAll(Path(), "[Other]\r\nKeep=1\r\n[Print]\r\nMine=x\r\nBorders=3\r\n");
    ps.SetBorders(pbVertical);
    ps.SetTitleLines({"first", "second", "third"});
    ps.Font().SetStyle(0);
    ps.HeaderFont().SetStyle(platform::fsBold | platform::fsItalic);
    ps.SetDateFormat("dd.mm.yyyy");
    grid.SavePrintSettings(Path(), "Print");

    TProStringGrid other;
    TPrintSettings& o = *other.PrintSettings();
    o.Font().SetStyle(platform::fsBold); // a font saved regular loads regular
    // Saved as Print and loaded as print: section names are matched without regard to case.
    other.LoadPrintSettings(Path(), "print");
    EXPECT_EQ(o.Borders(), pbVertical);
    EXPECT_EQ(o.TitleLines(), QStringList({"first", "second", "third"}));
    EXPECT_EQ(o.Font().Style(), 0);
    EXPECT_EQ(o.HeaderFont().Style(), platform::fsBold | platform::fsItalic);
    EXPECT_EQ(o.DateFormat(), "dd.mm.yyyy");

    const TGridIniStore ini(Path());
    EXPECT_EQ(ini.ReadInteger("Other", "Keep", 0), 1);
    // Mine shares the section that was just saved, so a save that cleared [Print] before writing
    // would lose it.
    EXPECT_EQ(ini.ReadString("Print", "Mine", QString()), "x");
}

TEST_F(PrintSettingsStoreTest, MissingFileOrSectionGivesTheStoredFileDefaults)
{
    // The first pass loads a file whose section is empty, the second a file that does not exist;
    // both must end in the same defaults.
    for (const QString& file : {Path(), dir.filePath("absent.ini")}) {
        WriteAll(Path(), "[Print]\r\n");
        TProStringGrid g;
        TPrintSettings& s = *g.PrintSettings();
        // Values other than the defaults go in first. A load that skipped missing keys would leave
        // them standing, and the checks for Borders, Centered, Date and TitleLines would fail.
        s.SetBorders(pbAround);
        s.SetCentered(false);
        s.SetDate(ppTopLeft);
        s.SetTitleLines({"x"});
        g.LoadPrintSettings(file, "Print");
        EXPECT_EQ(s.ColumnSpacing(), 20);
        EXPECT_EQ(s.RowSpacing(), 20);
        EXPECT_EQ(s.TitleSpacing(), 20);
        EXPECT_EQ(s.LeftSize(), 100);
        EXPECT_EQ(s.RightSize(), 100);
        EXPECT_EQ(s.HeaderSize(), 100);
        EXPECT_EQ(s.FooterSize(), 100);
        EXPECT_EQ(s.Font().Name(), "Arial");
        EXPECT_EQ(s.HeaderFont().Size(), 10);
        EXPECT_EQ(s.FooterFont().Size(), 10);
        EXPECT_TRUE(s.Centered());
        EXPECT_EQ(s.Borders(), pbNoborder);
        EXPECT_EQ(s.Date(), ppNone);
        EXPECT_TRUE(s.TitleLines().isEmpty());
        EXPECT_EQ(s.PageNumSep(), QString());
    }
}

struct LoadRuleCase {
    const char* Line;
    std::function<bool(TPrintSettings&)> Holds;
};

TEST_F(PrintSettingsStoreTest, LoadRules)
{
    // Only a capital Y alone switches on: y and Yes both read as off. An ordinal out of range
    // leaves the setting as it was before the load, so Borders=12 keeps pbHorizontal, while 8 is
    // still taken as pbCustom. Text that is not wholly a number gives the default, as with
    // LeftSize=12x, which becomes 100 and not 12. A colour comes back from its signed form:
    // -2147483643 + 4294967296 = 2147483653, which is 0x80000005.
    const LoadRuleCase cases[] = {
        {"Centered=y", [](TPrintSettings& s) { return !s.Centered(); }},
        {"Centered=Y", [](TPrintSettings& s) { return s.Centered(); }},
        {"NoAutoSize=Yes", [](TPrintSettings& s) { return !s.NoAutoSize(); }},
        {"Borders=12", [](TPrintSettings& s) { return s.Borders() == pbHorizontal; }},  // kept
        {"Borders=-1", [](TPrintSettings& s) { return s.Borders() == pbHorizontal; }},
        {"Borders=8", [](TPrintSettings& s) { return s.Borders() == pbCustom; }},
        {"BorderStyle=7", [](TPrintSettings& s) { return s.BorderStyle() == psDot; }},
        {"BorderStyle=5", [](TPrintSettings& s) { return s.BorderStyle() == psClear; }},
        {"FitToPage=5", [](TPrintSettings& s) { return s.FitToPage() == fpShrink; }},
        {"Orientation=2", [](TPrintSettings& s) { return s.Orientation() == poLandscape; }},
        {"Date=9", [](TPrintSettings& s) { return s.Date() == ppNone; }},
        {"Date=6", [](TPrintSettings& s) { return s.Date() == ppBottomCenter; }},
        {"Time=0", [](TPrintSettings& s) { return s.Time() == ppNone; }},
        {"ColumnSpacing=abc", [](TPrintSettings& s) { return s.ColumnSpacing() == 20; }},
        {"LeftSize=12x", [](TPrintSettings& s) { return s.LeftSize() == 100; }},
        {"LeftSize=2147483647", [](TPrintSettings& s) { return s.LeftSize() == 100; }},
        {"RowSpacing=-35", [](TPrintSettings& s) { return s.RowSpacing() == -35; }},
        {"FontSize=0", [](TPrintSettings& s) { return s.Font().Size() == 10; }},
        {"HeaderFontSize=72", [](TPrintSettings& s) { return s.HeaderFont().Size() == 72; }},
        {"FontStyle=1", [](TPrintSettings& s) { return s.Font().Style() == platform::fsBold; }},
        {"FontColor=-2147483643", [](TPrintSettings& s) { return s.Font().Color() == 0x80000005u; }},
        {"TitleLines=A\\nB", [](TPrintSettings& s) { return s.TitleLines() == QStringList({"A", "B"}); }},
        {"titletext=lower-case key", [](TPrintSettings& s) { return s.TitleText() == "lower-case key"; }},
    };
    for (const LoadRuleCase& c : cases) {
        WriteAll(Path(), QByteArray("[Print]\r\n") + c.Line + "\r\n");
        TProStringGrid g;
        TPrintSettings& s = *g.PrintSettings();
        // These presets are what a refused ordinal must leave in place. A missing Borders key
        // would give pbNoborder instead, so pbHorizontal after the load proves that the bad value
        // was refused and not treated as missing.
        s.SetBorders(pbHorizontal);
        s.SetBorderStyle(psDot);
        s.SetFitToPage(fpShrink);
        s.SetOrientation(poLandscape);
        s.Font().SetStyle(platform::fsItalic); // replaced, never OR-ed
        g.LoadPrintSettings(Path(), "Print");
        EXPECT_TRUE(c.Holds(s)) << c.Line;
    }
}

TEST_F(PrintSettingsStoreTest, UnwritableFileRaisesWithItsName)
{
    // A path below a plain file can be written by nobody, root included.
    WriteAll(dir.filePath("blocker"), "not a folder");
    const QString path = dir.filePath("blocker/print.ini");
    try {
        grid.SavePrintSettings(path, "Print");
        // FAIL() returns from the test, so the check of the blocker file runs only after the
        // expected exception.
        FAIL() << "no error raised";
    } catch (const EProGridError& e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.what();
    }
    EXPECT_EQ(ReadAll(dir.filePath("blocker")), QByteArray("not a folder"));
}

TEST(GridIniStoreText, LineBreaksInsideAValueNeverStartAnotherKey)
{
    TGridIniStore ini = TGridIniStore::FromBytes("x.ini", QByteArray());
    // CR and LF each become one space, hence the two spaces in the result. Kept as they are, they
    // would put Borders=5 on a line of its own, where a reader of the saved text would take it for
    // a key.
    ini.WriteString("S", "TitleText", "a\r\nBorders=5");
    EXPECT_EQ(ini.ReadString("S", "titletext", QString()), "a  Borders=5");
    EXPECT_EQ(ini.ReadString("S", "Borders", "none"), "none");
}

// A store saved by a text editor: behind a UTF-8 or UTF-16 byte-order mark, with CR LF, LF or
// lone CR line ends, its first section and every key read as written.
TEST(GridIniStoreText, AFileSavedByAnEditorReadsKeyForKey)
{
    // The degree sign lies outside ASCII, so it comes out right only if the bytes are decoded by
    // the encoding they were saved in.
    const QString text = QStringLiteral("[Print]\nTitleText=Motor \u00b0C\nBorders=3\n[Other]\nKey=v\n");
    for (const auto& c : testsupport::EditorSavedVariants(text)) {
        SCOPED_TRACE(c.name);
        const TGridIniStore ini = TGridIniStore::FromBytes("x.ini", c.bytes);
        // A byte-order mark left in front of [Print] would spoil the section header, and its keys
        // would come back as "none". That default also tells a lost key from an empty one.
        EXPECT_EQ(ini.ReadString("Print", "TitleText", "none"), QStringLiteral("Motor \u00b0C"));
        EXPECT_EQ(ini.ReadString("Print", "Borders", "none"), "3");
        EXPECT_EQ(ini.ReadString("Other", "Key", "none"), "v");
    }
}

} // namespace
