/*
 * Checks how the lines of a language file become entries of LANGUAGETABLES, and how the tables
 * become lines again. Apart from the label after the messages, the reader goes by position: a
 * header line starts a block and the lines after it fill fixed slots in order, with the text after
 * the first equals sign as the value. The tests build such lines with two helpers, read them, and
 * look at the entries filled, the entries that had to stay, and LangLoaded, which is 1 once a read
 * has got to its end without throwing. The language code of a project file and the file name for a
 * code are checked too.
 */
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"

#include <gtest/gtest.h>

using namespace langfile;

namespace {

// A window block as the exporter lays it out: header, caption, blank, buttons, blank, hints,
// blank, labels.
QStringList Block(const QString& header, const QString& caption, int buttons, int hints, int labels)
{
    QStringList l{header, "Caption=" + caption, ""};
    // One arg call fills both %1 places, padded to two digits: i = 6 gives Button06=B06, so the
    // value tells which line landed in a slot.
    for (int i = 1; i <= buttons; ++i)
        l << QString("Button%1=B%1").arg(i, 2, 10, QChar('0'));
    l << "";
    for (int i = 1; i <= hints; ++i)
        l << QString("Hint%1=H%1").arg(i, 2, 10, QChar('0'));
    l << "";
    for (int i = 1; i <= labels; ++i)
        l << QString("Label%1=L%1").arg(i, 2, 10, QChar('0'));
    return l;
}

// The key counts from 1 and the value from 0, so the value names its slot: MsgStr01=M0 belongs in
// MsgStr[0], MsgStr37=M36 in MsgStr[36]. A count below 37 gives a block that breaks off.
QStringList Messages(int count)
{
    QStringList l{"[Message]"};
    for (int i = 1; i <= count; ++i)
        l << QString("MsgStr%1=M%2").arg(i, 2, 10, QChar('0')).arg(i - 1);
    return l;
}

} // namespace

TEST(LanguageFile, MessageOnlyFileChangesMessagesAndSetsLoaded)
{
    LANGUAGETABLES t;
    // A caption set beforehand shows whether reading the messages touches a window's texts.
    t.MainText.Caption = "kept";
    ReadLanguageLines(Messages(37), t);
    EXPECT_EQ(t.MsgStr[0], "M0");
    EXPECT_EQ(t.MsgStr[36], "M36");
    EXPECT_TRUE(t.MsgStr[37].isEmpty());
    EXPECT_EQ(t.MainText.Caption, "kept");
    EXPECT_EQ(t.LangLoaded, 1);
}

// The file's label of the other-drive question comes after the 37 messages, under its own key:
// a file written before it was added (37 messages, perhaps something after them) keeps what the
// tables held.
TEST(LanguageFile, TheLabelAfterTheMessagesIsReadOnlyUnderItsOwnKey)
{
    struct Case {
        const char* name;
        QStringList after; // the lines after MsgStr37
        const char* label; // MsgStr[37] afterwards
    };
    const Case cases[] = {
        {"its line", {"MsgStr38=Файл:"}, "Файл:"},
        {"an empty value", {"MsgStr38="}, ""},
        {"no line after the messages", {}, "kept"},
        {"a blank line", {""}, "kept"},
        {"another section", {"[Language]", "LangID=2"}, "kept"},
        {"another key", {"MsgStr39=x"}, "kept"},
    };
    for (const Case& c : cases) {
        LANGUAGETABLES t;
        // The slot starts filled, because an empty one could not tell a cleared label from an
        // unread one: MsgStr38= clears it, MsgStr39=x leaves it.
        t.MsgStr[37] = "kept";
        ReadLanguageLines(Messages(37) + c.after, t);
        EXPECT_EQ(t.MsgStr[36], "M36") << c.name;
        EXPECT_EQ(t.MsgStr[37], QString::fromUtf8(c.label)) << c.name;
        EXPECT_EQ(t.LangLoaded, 1) << c.name;
    }
}

// Blanks around a value belong to it, a line without an equals sign is its own value, and a
// backslash followed by n becomes one line break.
TEST(LanguageFile, ValuesAreTakenAfterTheFirstEqualsSign)
{
    struct Case { QString line; QString value; };
    const Case cases[] = {
        {"Label01=  a value = with = signs ", "  a value = with = signs "},
        {"no equals sign at all", "no equals sign at all"},
        {"=", ""},
        {"Key=two\\nlines", "two\nlines"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueOf(c.line), c.value) << c.line.toStdString();
}

TEST(LanguageFile, WindowBlockPositionsFollowTheCounts)
{
    LANGUAGETABLES t;
    // A wrong count would shift what follows: with seven buttons read instead of six, the blank
    // line would go to Button[6] and Hint[0] would get H02 instead of H01.
    ReadLanguageLines(Block("[Monitor Form]", "Mon", 6, 6, 0) + QStringList{"", "tail"}, t);
    EXPECT_EQ(t.MonitorText.Caption, "Mon");
    EXPECT_EQ(t.MonitorText.Button[5], "B06");
    EXPECT_EQ(t.MonitorText.Hint[0], "H01");
    EXPECT_EQ(t.MonitorText.Hint[5], "H06");
    EXPECT_TRUE(t.MonitorText.Button[6].isEmpty());

    // Read into the same tables, as the two windows fill separate members.
    ReadLanguageLines(Block("[Trend Form]", "Tr", 15, 15, 18), t);
    EXPECT_EQ(t.TrendText.Button[14], "B15");
    EXPECT_EQ(t.TrendText.Hint[14], "H15");
    EXPECT_EQ(t.TrendText.Label[17], "L18");
}

// The reader takes more labels for the main form than the six in this block, so it runs on:
// Label[6] gets the blank line, Label[7] the next header and Label[8] the value of Caption=Setup.
// The search for headers must therefore not resume behind the labels, or it would pass over
// "[ComSetup Form]".
TEST(LanguageFile, MainFormWithSixLabelsRunsIntoTheNextSectionWhichIsStillRead)
{
    QStringList lines = Block("[Main Form]", "Main", 10, 10, 6);
    lines << "" << Block("[ComSetup Form]", "Setup", 2, 2, 9) << "" << "" << "";
    LANGUAGETABLES t;
    ReadLanguageLines(lines, t);
    EXPECT_EQ(t.MainText.Label[5], "L06");
    EXPECT_EQ(t.MainText.Label[6], "");
    EXPECT_EQ(t.MainText.Label[7], "[ComSetup Form]");
    EXPECT_EQ(t.MainText.Label[8], "Setup");
    EXPECT_EQ(t.ComSetupText.Caption, "Setup");
    EXPECT_EQ(t.ComSetupText.Label[8], "L09");
}

TEST(LanguageFile, HeadersMustMatchTheWholeLine)
{
    LANGUAGETABLES t;
    QStringList lines = Messages(37);
    // One trailing blank makes the header unknown, so the 37 message lines are passed over. The
    // "[Language]" section added below is what still makes these lines a language file.
    lines[0] = "[Message] ";
    lines << "[Language]" << "LangID=9";
    ReadLanguageLines(lines, t);
    EXPECT_TRUE(t.MsgStr[0].isEmpty());
    EXPECT_EQ(t.LangID, 9);
    EXPECT_EQ(t.LangLoaded, 1);
}

// Lines without any header the reader knows are no language file: refused before anything
// changes, LangLoaded included.
TEST(LanguageFile, LinesWithoutAnyKnownSectionAreRefused)
{
    QStringList padded = Messages(37);
    padded[0] = "[Message] ";
    // The last case differs from known headers in letter case alone, which is enough to be
    // refused.
    const QStringList cases[] = {{}, {""}, {"Caption=Main", "Button01=Port"}, padded,
                                 {"[message]", "[Main form]"}};
    for (const QStringList& lines : cases) {
        LANGUAGETABLES t;
        t.MsgStr[0] = QStringLiteral("kept");
        EXPECT_THROW(ReadLanguageLines(lines, t), LanguageFormatError) << lines.join('|').toStdString();
        EXPECT_EQ(t.MsgStr[0], "kept");
        EXPECT_EQ(t.LangLoaded, 0);
    }
}

TEST(LanguageFile, LaterSectionOverwritesEarlier)
{
    // Nine lines follow each header, the first time without keys. The block starts at entry 6 * 9
    // = 54 and ends at 62, and both ends must hold the second section's values.
    QStringList lines{"[Rooktype]", "a", "b", "c", "d", "e", "f", "g", "h", "i",
                      "[Rooktype]", "x=1", "x=2", "x=3", "x=4", "x=5", "x=6", "x=7", "x=8", "x=9"};
    LANGUAGETABLES t;
    ReadLanguageLines(lines, t);
    EXPECT_EQ(t.SeriesMonitorItems[6 * 9], "1");
    EXPECT_EQ(t.SeriesMonitorItems[6 * 9 + 8], "9");
}

TEST(LanguageFile, FileEndingInsideABlockRaisesAndKeepsWhatWasRead)
{
    LANGUAGETABLES t;
    t.MsgStr[20] = "old";
    // Ten of the 37 messages are there. What was read before the end stays in the tables, so a
    // caller that wants whole texts has to replace them after the throw.
    EXPECT_THROW(ReadLanguageLines(Messages(10), t), LanguageFileError);
    EXPECT_EQ(t.MsgStr[9], "M9");
    EXPECT_EQ(t.MsgStr[20], "old");
    EXPECT_EQ(t.LangLoaded, 0);
}

TEST(LanguageFile, LanguageSection)
{
    // The tables start with code 4, so an id of 4 in the raising cases means the failed read left
    // the code alone. A dollar sign marks a hexadecimal number ($0A is 10), and a blank is
    // accepted before the number but not after it.
    struct Case { QStringList lines; bool raises; int id; };
    const Case cases[] = {
        {{"[Language]", "LangID=9"}, false, 9},
        {{"[Language]", "LangID= 11"}, false, 11},
        {{"[Language]", "LangID=0"}, false, 0},
        {{"[Language]", "7"}, false, 7},
        {{"[Language]", "LangID=$0A"}, false, 10},
        {{"[Language]", "LangID=four"}, true, 4},
        {{"[Language]", "LangID=4 "}, true, 4},
        {{"[Language]", "LangID="}, true, 4},
        {{"[Language]", "LangID=300"}, true, 4},
        {{"[Language]"}, true, 4},
    };
    for (const Case& c : cases) {
        LANGUAGETABLES t;
        t.LangID = 4;
        if (c.raises)
            EXPECT_THROW(ReadLanguageLines(c.lines, t), LanguageFileError) << c.lines.join('|').toStdString();
        else
            EXPECT_NO_THROW(ReadLanguageLines(c.lines, t)) << c.lines.join('|').toStdString();
        EXPECT_EQ(t.LangID, c.id) << c.lines.join('|').toStdString();
    }
}

TEST(LanguageFile, NonNumericLanguageStopsAtThatPoint)
{
    QStringList lines = Messages(37);
    // The PID block is complete, but it stands behind the bad code and so is not reached, while
    // the messages ahead of it are kept.
    lines << "[Language]" << "LangID=x" << Block("[PID Form]", "P", 5, 5, 15);
    LANGUAGETABLES t;
    EXPECT_THROW(ReadLanguageLines(lines, t), LanguageFileError);
    EXPECT_EQ(t.MsgStr[0], "M0");
    EXPECT_TRUE(t.PIDText.Caption.isEmpty());
}

// The second argument comes back when there is no "[Language]" section. Of two sections the later
// one counts, and a header on the last line throws because no code line follows it.
TEST(LanguageFile, ProjectLanguageCode)
{
    EXPECT_EQ(ReadProjectLangID({"[ComSetup Form]", "Com port    =1"}, 4), 4);
    EXPECT_EQ(ReadProjectLangID({"[Language]", "LangID=1", "[Language]", "LangID=3"}, 4), 3);
    EXPECT_THROW(ReadProjectLangID({"x", "[Language]"}, 4), LanguageFileError);
    EXPECT_THROW(ReadProjectLangID({"[Language]", "LangID=x"}, 4), LanguageFileError);
}

TEST(LanguageFile, FileNamesByLanguage)
{
    EXPECT_EQ(LanguageFileFor(1), "Language file/Lang_CHT.txt");
    EXPECT_EQ(LanguageFileFor(9), "Language file/Lang_RU.txt");
    // Codes without a language, such as 0 and 11, get the English file's name rather than an
    // error.
    EXPECT_EQ(LanguageFileFor(0), "Language file/Lang_EN.txt");
    EXPECT_EQ(LanguageFileFor(11), "Language file/Lang_EN.txt");
}

TEST(LanguageFile, FormattedFileHas397LinesAndReadsBackEntryForEntry)
{
    const LANGUAGETABLES& english = EnglishDesignTexts();
    const QStringList lines = FormatLanguageLines(english);
    EXPECT_EQ(lines.size(), 397);
    EXPECT_EQ(lines.last(), "MsgStr38=File:");
    LANGUAGETABLES back;
    ReadLanguageLines(lines, back);
    EXPECT_TRUE(back.MainText == english.MainText);
    EXPECT_TRUE(back.TrendText == english.TrendText);
    EXPECT_TRUE(back.PIDText == english.PIDText);
    for (int i = 0; i < 108; ++i)
        EXPECT_EQ(back.SeriesMonitorItems[i], english.SeriesMonitorItems[i]) << i;
    // The last line is MsgStr38, which is MsgStr[37]. The loop goes on to entry 59, so entries
    // without a line in the file must match as well.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(back.MsgStr[i], english.MsgStr[i]) << i;
    // The first message has a line break, so the comparison above also covers writing the break
    // inside one line and getting it back.
    EXPECT_TRUE(back.MsgStr[0].contains('\n'));
}
