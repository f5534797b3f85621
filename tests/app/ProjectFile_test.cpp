// The project file as lines, without windows: the layout File > Save writes, and the reader
// File > Open runs over a whole file before anything is applied (sections anywhere, twice, in
// any order; values cut by key width; lists split keeping inner empty items; a damaged file
// naming its line and yielding no section at all).
#include "app/ProjectFile.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>

using namespace projectfile;

namespace {

// Slot values repeat 1, 2, 0 by slot number, with three exceptions that exercise the format: a
// decimal text, an empty text in the last place of the Step1 line, and a decimal text in the first
// place of Step2. The line expectations in the tests below are worked out from these values, so a
// change here has to be carried into them.
TProjectValues Sample()
{
    TProjectValues v;
    v.LangID = 4;
    v.ComTexts = {"4", "RTU", "19200", "8", "E", "1"};
    v.MonitorIndexes = {0, 1, 2, -1};
    v.MeterKinds = {2, 3};
    v.ChannelIndexes = {0, 1, 2, 3, 4, 5, 6, -1};
    v.PenWidths = {1, 2, 3, 1, 2, 3, 1, 2};
    v.DriveTexts = {"Harrow", "1.02", "7.5 ( 10 )", "460", "17"};
    for (int slot = 1; slot <= kSlotCount; ++slot)
        v.SlotTexts[slot] = QString::number(slot % 3);
    // These overrides must follow the loop, which would otherwise overwrite them with slot % 3.
    v.SlotTexts[3] = "0,5";
    v.SlotTexts[7] = "";
    v.SlotTexts[8] = "50,00";
    return v;
}

// The returned pointer points into r.sections, so it holds only while r lives and is not assigned
// again. It is null when fewer than nth + 1 sections of the kind exist; nth counts from 0.
const TProjectSection* Find(const TProjectRead& r, TProjectSection::Kind kind, int nth = 0)
{
    // nth is counted down only on a section of the right kind, because && skips the decrement for
    // the others.
    for (const TProjectSection& s : r.sections)
        if (s.kind == kind && nth-- == 0)
            return &s;
    return nullptr;
}

// Lines 4..10 of a project, the "[Com Setup]" section, with the given port text.
QStringList ComSection(const QString& port, const QString& mode = "ASCII")
{
    // The keys are padded so that the value starts after 15 characters in all six lines, as in the
    // lines the formatter writes.
    return {"[Com Setup]",          "Com port     = " + port, "Modbus Mode  = " + mode,
            "Baud Rate    = 9600",  "Dtatabits    = 8",       "Parity Check = N",
            "Stopbits     = 2"};
}

} // namespace

TEST(ProjectFileSplit, EmptyInnerItemsStayAndOneTrailingEmptyItemGoes)
{
    // Only one empty item is dropped from the end: "a||" splits into "a", "", "" and keeps the
    // first two, and "|" keeps one of its two empty items. A comma is ordinary text when the
    // separator is a bar.
    const struct {
        const char* value;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a|", {"a"}},
        {"|", {""}},
        {"a||b", {"a", "", "b"}},
        {"a||", {"a", ""}},
        {"50,00|1", {"50,00", "1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitItems(QString::fromLatin1(c.value), u'|'), c.items) << c.value;
}

TEST(ProjectFileFormat, ThirtySevenLinesReadBackValueForValue)
{
    const QStringList lines = FormatProjectLines(Sample());
    ASSERT_EQ(lines.size(), 37);
    EXPECT_EQ(lines[23], "[Parameter Form]");
    EXPECT_EQ(lines[24], "");
    // Slots 1 to 7 of the sample. Slot 7 is empty, so the line ends in a bar, and the slot loop
    // further down checks that it still reads back as an empty text.
    EXPECT_EQ(lines[31], "Step1    = 1|2|0,5|1|2|0|");
    // Step2 starts at slot 8, the "50,00" override; slot 9 follows with 9 % 3 = 0.
    EXPECT_TRUE(lines[32].startsWith("Step2    = 50,00|0|"));

    const TProjectRead r = ParseProjectLines(lines, ",");
    ASSERT_TRUE(r.ok) << r.errorLine;
    // The language lines and the empty "[Parameter Form]" are written but yield no section of
    // their own.
    ASSERT_EQ(r.sections.size(), 4u);
    const TProjectSection* com = Find(r, TProjectSection::Kind::ComSetup);
    ASSERT_TRUE(com);
    EXPECT_EQ(com->com.Texts, Sample().ComTexts);
    const TProjectSection* mon = Find(r, TProjectSection::Kind::Monitor);
    ASSERT_TRUE(mon);
    EXPECT_EQ(mon->monitor.Indexes, Sample().MonitorIndexes);
    EXPECT_EQ(mon->monitor.MeterKinds[0], 2);
    EXPECT_EQ(mon->monitor.MeterKinds[1], 3);
    const TProjectSection* trend = Find(r, TProjectSection::Kind::Trend);
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->trend.ChannelIndexes, Sample().ChannelIndexes);
    EXPECT_EQ(trend->trend.PenWidths, Sample().PenWidths);
    const TProjectSection* quick = Find(r, TProjectSection::Kind::QuickSetup);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->quick.DriveTexts, Sample().DriveTexts);
    // Slots are numbered from 1; element 0 is not compared.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        EXPECT_EQ(quick->quick.SlotTexts[slot], Sample().SlotTexts[slot]) << slot;
    // The texts keep their separator; the values are the digits without it.
    EXPECT_EQ(quick->quick.SlotValues[3], 5);
    EXPECT_EQ(quick->quick.SlotValues[7], 0);
    EXPECT_EQ(quick->quick.SlotValues[8], 5000);
    EXPECT_EQ(quick->quick.SlotValues[40], 40 % 3);
}

// A project carried between a machine that writes decimals with a comma and one that writes a
// point opens on both: the quick-setup values read with either separator, and a text that is no
// number with either is refused with the line and the reason.
TEST(ProjectFileRead, QuickSetupValuesReadWithEitherSeparator)
{
    // Both mixed pairs and both matching pairs, so the result may not depend on the reader's own
    // separator.
    const struct {
        const char* written;
        const char* reader;
    } machines[] = {{",", "."}, {".", ","}, {",", ","}, {".", "."}};
    for (const auto& m : machines) {
        SCOPED_TRACE(std::string("written with ") + m.written + ", read with " + m.reader);
        TProjectValues values = Sample();
        values.SlotTexts[3] = QStringLiteral("0") + QLatin1String(m.written) + QStringLiteral("5");
        // The sign has to survive the removal of the separator: "-50.00" becomes -5000.
        values.SlotTexts[8] = QStringLiteral("-50") + QLatin1String(m.written) + QStringLiteral("00");
        const TProjectRead r = ParseProjectLines(FormatProjectLines(values), QString::fromLatin1(m.reader));
        ASSERT_TRUE(r.ok) << RefusalReason(r).toStdString();
        const TProjectSection* quick = Find(r, TProjectSection::Kind::QuickSetup);
        ASSERT_TRUE(quick);
        EXPECT_EQ(quick->quick.SlotValues[3], 5);
        EXPECT_EQ(quick->quick.SlotValues[8], -5000);
        EXPECT_EQ(quick->quick.SlotTexts[3], values.SlotTexts[3]) << "the text stays as written";
    }

    // A letter, both separators in one text, and the same separator twice. One separator of either
    // kind is accepted, a second one is not.
    const struct {
        const char* step1Slot3;
        const char* reason;
    } refused[] = {
        {"1x5", "Line 32: \"1x5\" is not a number"},
        {"1,2.5", "Line 32: \"1,2.5\" is not a number"},
        {"1.2.5", "Line 32: \"1.2.5\" is not a number"},
    };
    for (const auto& c : refused) {
        QStringList lines = FormatProjectLines(Sample());
        lines[31] = QStringLiteral("Step1    = 1|2|%1|1|2|0|").arg(QLatin1String(c.step1Slot3));
        for (const char* reader : {".", ","}) {
            const TProjectRead r = ParseProjectLines(lines, QString::fromLatin1(reader));
            EXPECT_FALSE(r.ok) << c.step1Slot3 << " read with " << reader;
            EXPECT_EQ(RefusalReason(r), QString::fromLatin1(c.reason)) << reader;
        }
    }
}

TEST(ProjectFileRead, SectionsAnywhereInAnyOrderTwiceAndOnlyWholeHeaders)
{
    // Neither header matches, one for its trailing blank and one for its lower case. If the first
    // did match, "Com port     = x" would fail the whole read, so r.ok below also proves that it
    // was skipped.
    QStringList lines = {"junk", "[Com Setup] ", "Com port     = x", "[com setup]"};
    lines << ComSection("3") << "" << ComSection("5", "RTU");
    // This header follows the last line of the set-up directly: no blank line is needed between
    // sections.
    lines << "[Monitor Form]" << "Meter1stIndex = 7" << "Meter2ndIndex = -1"
          << "Meter3rdIndex = 2" << "TrendIndex    = 0" << "Meter1stkind  = 258"
          << "Meter2ndkind  = 3";
    const TProjectRead r = ParseProjectLines(lines, ".");
    ASSERT_TRUE(r.ok) << r.errorLine;
    ASSERT_EQ(r.sections.size(), 3u);
    // Indexed directly instead of through Find, since file order is part of the check: both
    // set-ups are kept, the earlier one first.
    EXPECT_EQ(r.sections[0].com.Texts[0], "3");
    EXPECT_EQ(r.sections[1].com.Texts[0], "5");
    EXPECT_EQ(r.sections[1].com.Texts[1], "RTU");
    EXPECT_EQ(r.sections[2].kind, TProjectSection::Kind::Monitor);
    EXPECT_EQ(r.sections[2].monitor.MeterKinds[0], 2) << "the low 8 bits of 258";
}

TEST(ProjectFileRead, EmptyEditSlotsOpenAndItemsBeyondALineAreIgnored)
{
    QStringList lines = FormatProjectLines(Sample());
    lines[31] = "Step1    = 1|2|0,5|1|2|0|";                  // slot 7 empty, as saved
    lines[32] = "Step2    = 1|2|3|4|5|6|7|8|9|10|11|12|13|";  // slot 21 empty
    TProjectRead r = ParseProjectLines(lines, ",");
    ASSERT_TRUE(r.ok) << r.errorLine;
    const TProjectSection* quick = Find(r, TProjectSection::Kind::QuickSetup);
    EXPECT_EQ(quick->quick.SlotTexts[7], "");
    EXPECT_EQ(quick->quick.SlotValues[7], 0);
    EXPECT_EQ(quick->quick.SlotTexts[21], "");
    EXPECT_EQ(quick->quick.SlotValues[21], 0);
    // Step2 fills slots 8 to 21, so item n lands in slot n + 7: item 13 in slot 20, item 14 in
    // slot 21.
    EXPECT_EQ(quick->quick.SlotValues[20], 13);

    // Items 15 and 16 would fall on slots 22 and 23, which belong to Step3.
    lines[32] = "Step2    = 1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16";
    r = ParseProjectLines(lines, ",");
    ASSERT_TRUE(r.ok) << r.errorLine;
    // Looked up again because assigning r replaced the sections the old pointer referred to.
    quick = Find(r, TProjectSection::Kind::QuickSetup);
    EXPECT_EQ(quick->quick.SlotValues[21], 14);
    EXPECT_EQ(quick->quick.SlotTexts[22], Sample().SlotTexts[22]) << "slot 22 is Step3's";
}

TEST(ProjectFileRead, ADamagedFileNamesItsLineAndYieldsNoSection)
{
    const QStringList good = FormatProjectLines(Sample());
    const struct {
        const char* what;
        int line;       // 1-based line to replace (0: cut the file after `cut` lines)
        const char* text;
        int cut;
        // For a replaced line this is the same line; for a cut file it is the first absent one, so
        // keeping 33 lines gives 34.
        int errorLine;
    } cases[] = {
        {"port not a number", 5, "Com port     = COM4", 0, 5},
        {"baud not a number", 7, "Baud Rate    = fast", 0, 7},
        {"monitor index not a number", 14, "Meter2ndIndex = two", 0, 14},
        {"meter kind empty", 18, "Meter2ndkind  = ", 0, 18},
        {"seven channel indexes", 21, "ChannelIndex = 0,1,2,3,4,5,6", 0, 21},
        {"a channel index ending empty", 21, "ChannelIndex = 0,1,2,3,4,5,6,", 0, 21},
        {"pen width not a number", 22, "ChannelWidth = 1,1,1,1,1,1,1,x", 0, 22},
        {"two Step3 values", 34, "Step3    = 1,2", 0, 34},
        {"Step4Out short", 35, "Step4Out = 1,2,3,4,5,6,7", 0, 35},
        {"Step1 value not a number", 32, "Step1    = a|2|3|4|5|6|7", 0, 32},
        {"Step2 value with two separators", 33, "Step2    = 5,0,0", 0, 33},
        {"file ends inside the quick setup", 0, nullptr, 33, 34},
        {"file ends inside the com setup", 0, nullptr, 7, 8},
    };
    // The sections before the failing line read well, and are dropped all the same.
    for (const auto& c : cases) {
        // A fresh copy for each case, so one case's damage does not reach the next.
        QStringList lines = good;
        if (c.line > 0)
            lines[c.line - 1] = QString::fromLatin1(c.text);
        else
            lines = lines.mid(0, c.cut);
        const TProjectRead r = ParseProjectLines(lines, ",");
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.errorLine, c.errorLine) << c.what;
        EXPECT_TRUE(r.sections.empty()) << c.what;
    }
}

// Lines holding none of the four sections are no project: refused with their reason, not read
// as a project that restores nothing.
TEST(ProjectFileRead, LinesWithoutAProjectSectionAreNoProject)
{
    // No lines at all, one empty line, a single line of 8,388,608 characters, and headers that
    // differ from the real ones in name or only in case.
    const QStringList cases[] = {
        {},
        {""},
        {QString(8 << 20, u'x')},
        {"[Main Form]", "Caption=Main", "", "[Com setup]", "[Trend form]"},
    };
    for (const QStringList& lines : cases) {
        const TProjectRead r = ParseProjectLines(lines, ".");
        EXPECT_FALSE(r.ok) << lines.join('|').left(40).toStdString();
        EXPECT_TRUE(r.noSection);
        // Lines count from 1, so 0 means that no line is to blame.
        EXPECT_EQ(r.errorLine, 0);
        EXPECT_EQ(RefusalReason(r), "no project section");
    }
    QStringList damaged = FormatProjectLines(Sample());
    damaged[4] = "Com port     = COM4";
    const TProjectRead r = ParseProjectLines(damaged, ",");
    EXPECT_FALSE(r.noSection) << "a damaged project names its line";
    EXPECT_EQ(RefusalReason(r), "Line 5: \"COM4\" is not a number");
}

TEST(ProjectFileRead, TheSettingsFileIsNoProject)
{
    // "[ComSetup Form]" is not the project's "[Com Setup]", so its lines are passed over. "[Trend
    // Form]" is a header both files use, and there the reading starts and fails.
    QStringList lines = {"[Language]", "LangID=4", "", "[ComSetup Form]"};
    lines << "Com port    =1" << "Modbus Mode =ASCII" << "Baud Rate   =9600"
          << "Dtatabits   =8" << "Parity Check=N" << "Stopbits    =2" << "" << "[Trend Form]";
    for (int c = 1; c <= 8; ++c)
        lines << QStringLiteral("Ch%1UiPowerButton=False").arg(c);
    lines << "";
    for (int c = 1; c <= 8; ++c)
        lines << QStringLiteral("Ch%1ComboBox=-1").arg(c);
    lines << "" << "[Monitor Form]" << "ComboBox1=0" << "ComboBox2=1" << "ComboBox3=2"
          << "ComboBox4=3";
    const TProjectRead r = ParseProjectLines(lines, ".");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 13) << "its first trend line is no channel list";
}
