// CSV files of the grid: the bytes each quoting rule writes, the delimiter guessed from the first
// two lines, the tokeniser, round trips through a fresh grid under each option set, the save
// range (fixed cells, hidden columns, a floating footer kept at the bottom), appending, progress,
// and files that are refused without a cell changing.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/io/GridCsv.h"
#include "components/grid/io/GridCsvFormat.h"
#include "tests/components/grid/io/GridFileTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using gridfiletest::ReadBytes;
using gridfiletest::WriteBytes;
using gridfiletest::Fill;
using gridfiletest::Texts;

using gridcsv::TCsvWriteOptions;

// These tests check CSV handling at two levels. The first group feeds tables of cases straight to
// the gridcsv functions, and takes the QString-based functions as the reference that the UTF-8
// byte writer and byte reader must match. The second group saves, appends and loads whole grids
// through real files, comparing either the exact bytes on disk or the cells of a second grid. Each
// fixture owns a temporary folder, so file names may repeat between tests but not be relied on
// across them.
class GridCsvTest : public ::testing::Test {
protected:
    // Only joins the name to the folder and creates nothing, so a test can also name a file that
    // must not exist.
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// One row of the quoting table: text formatted under options must give written, and name
// identifies the row in a failure message.
struct FieldCase {
    const char* name;
    QString text;
    TCsvWriteOptions options;
    QString written;
};

// The defaults are a comma, quotes only where needed, empty fields written as a pair of quotes,
// and no tilde mode. The three flags are positional and of one type, so swapping two of them in a
// call still compiles.
TCsvWriteOptions Opt(QChar delim = u',', bool quoteAll = false, bool quoteEmpty = true, bool tilde = false)
{
    return TCsvWriteOptions{delim, quoteAll, quoteEmpty, tilde};
}

TEST(GridCsvFormat, FieldsAreQuotedByTheWritingRules)
{
    // In tilde mode an empty field becomes a bare caret even though quoteEmpty is on, which is why
    // a cell that really holds "^" has to be quoted. A tilde is ordinary text outside that mode,
    // so "5~10" then needs no quotes.
    const FieldCase cases[] = {
        {"plain", "abc", Opt(), "abc"},
        {"empty quoted", "", Opt(), "\"\""},
        {"empty bare", "", Opt(u',', false, false), ""},
        {"empty tilde", "", Opt(u',', false, true, true), "^"},
        {"delimiter", "a,b", Opt(), "\"a,b\""},
        {"other delimiter not quoted", "a,b", Opt(u';'), "a,b"},
        {"semicolon delimiter", "a;b", Opt(u';'), "\"a;b\""},
        {"quote doubled", "x\"y", Opt(), "\"x\"\"y\""},
        {"quote all", "a", Opt(u',', true), "\"a\""},
        {"line break as LF", "x\r\ny", Opt(), "\"x\ny\""},
        {"lone LF", "x\ny", Opt(), "\"x\ny\""},
        {"tilde breaks unquoted", "x\r\ny\r\nz", Opt(u',', false, true, true), "x~y~z"},
        {"tilde lone LF kept", "x\ny", Opt(u',', false, true, true), "x~y"},
        {"tilde caret quoted", "^", Opt(u',', false, true, true), "\"^\""},
        // Inside quotes "~" is a literal, so a quoted field holds its breaks as LF.
        {"tilde break with delimiter", "a,\r\nb", Opt(u',', false, true, true), "\"a,\nb\""},
        {"tilde literal quoted", "5~10 mm", Opt(u',', false, true, true), "\"5~10 mm\""},
        {"tilde literal and break", "5~10\r\nmm", Opt(u',', false, true, true), "\"5~10\nmm\""},
        {"tilde quote all", "a\r\nb", Opt(u',', true, true, true), "\"a\nb\""},
        {"tilde without tilde mode", "5~10", Opt(), "5~10"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(gridcsv::FormatCsvField(c.text, c.options), c.written) << c.name;
}

TEST(GridCsvFormat, DelimiterIsDetectedFromTheFirstTwoLines)
{
    // In the second case the semicolons number two in both lines, while the commas number two and
    // then one, so the steady count decides. In the tie both characters occur once per line and
    // the comma wins. A null QChar means that no delimiter was found.
    struct {
        const char* name;
        QString line1, line2;
        QChar expected;
    } cases[] = {
        {"semicolons", "1;2;3", "4;5;6", u';'},
        {"equal single counts win over more commas", "1;2,5,6;3", "4;5,7;6", u';'},
        {"tie keeps the earlier", "a,b;c", "d,e;f", u','},
        {"plain counts when singles differ", "a,,b", "c,,d", u','},
        {"one line: most frequent", "a|b|c,d", "", u'|'},
        {"tab", "a\tb", "c\td", u'\t'},
        {"none", "abc", "def", QChar()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridcsv::DetectCsvDelimiter(c.line1, c.line2), c.expected) << c.name;
}

TEST(GridCsvFormat, SingleCountsAgreeWithTheTextRoutine)
{
    // No expected counts are listed: NumSingleChar is the reference, and only agreement is tested.
    // The texts place runs of one, two and three commas at the start, in the middle and at the
    // end, where run counting most easily goes off by one.
    for (const QString text : {"", ",", ",,", ",,,", "a,b", "a,,b,", "\"\"x\"", "x,,", ",a,,,b"})
        EXPECT_EQ(gridcsv::CountSingleChars(u',', text), NumSingleChar(u',', text)) << text.toStdString();
}

TEST(GridCsvFormat, LinesCutIntoFields)
{
    // Reading undoes the writing rules: a line feed inside quotes returns as CR LF, and in tilde
    // mode a bare caret is an empty field while a quoted one stays a caret. A trailing delimiter
    // yields no extra field, so "a," gives one field and a row can come back shorter than it was
    // written.
    struct {
        const char* name;
        QString line;
        bool tilde;
        QStringList fields;
    } cases[] = {
        {"plain", "a,b,c", false, {"a", "b", "c"}},
        {"quoted delimiter", "a,\"b,c\",d", false, {"a", "b,c", "d"}},
        {"trailing delimiter adds nothing", "a,", false, {"a"}},
        {"empty middle", "a,,b", false, {"a", "", "b"}},
        {"doubled quotes", "\"x\"\"y\",z", false, {"x\"y", "z"}},
        {"quoted last", "a,\"b\"", false, {"a", "b"}},
        {"unclosed quote keeps the rest", "a,\"open,rest", false, {"a", "open,rest"}},
        {"LF back to CR LF", "\"x\ny\",z", false, {"x\r\ny", "z"}},
        {"tilde", "x~y,\"^\",^", true, {"x\r\ny", "^", ""}},
        {"tilde quoted literal", "\"5~10 mm\",\"a~\nb\",c~d", true, {"5~10 mm", "a~\r\nb", "c\r\nd"}},
        {"tilde quoted last", "x,\"~\"", true, {"x", "~"}},
        {"no delimiter one field", "\"a,b\"", false, {"a,b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridcsv::ParseCsvLine(c.line, u',', c.tilde), c.fields) << c.name;
    // With a null delimiter nothing is cut, so the comma stays in the single field.
    EXPECT_EQ(gridcsv::ParseCsvLine(u"a,b", QChar(), false), QStringList{"a,b"});
}

TEST(GridCsvFormat, LineEndsInsideQuotesDoNotSplit)
{
    // The line feed between b and c lies inside quotes and stays, while the bare one after d ends
    // a line. The final CR LF does not add an empty entry.
    EXPECT_EQ(gridcsv::SplitCsvLines("a\r\n\"b\nc\"\r\nd\ne\r\n"), (QStringList{"a", "\"b\nc\"", "d", "e"}));
    // An empty line in the middle is kept as an entry of its own, so the rows after it keep their
    // position.
    EXPECT_EQ(gridcsv::SplitCsvLines("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
}

TEST(GridCsvFormat, ByteWriterWritesTheTextWritersFieldsInUtf8)
{
    // Besides the quoting triggers, the list has a lone CR, characters of two and three UTF-8
    // bytes, a lone surrogate, which has no UTF-8 form and must be replaced just as toUtf8
    // replaces it, and a leading U+FEFF, which must be written like any other character.
    const QString texts[] = {"",      "abc",   "a,b",      "a;b",     "x\"y",  "x\r\ny", "x\ry",
                             "x\ny",   "^",     "\r\n",     "a\tb",    "ü€",   "ü,\"",  "ä\r\nö",
                             QString(QChar(0xD800)) + "x", QString(QChar(0xFEFF)) + "m"};
    const TCsvWriteOptions options[] = {Opt(), Opt(u',', true), Opt(u',', false, false), Opt(u',', false, true, true),
                                        Opt(u';'), Opt(u'\t')};
    for (const TCsvWriteOptions& o : options) {
        ASSERT_TRUE(gridcsv::TCsvByteWriter::Supports(o));
        for (const QString& text : texts) {
            // The text is written once after another field and once as the first of a line, so the
            // delimiter must come between fields but never after EndLine. With the default
            // options, "a,b" gives a,"a,b" on the first line and "a,b" in quotes on the second.
            gridcsv::TCsvByteWriter writer(o);
            writer.Field(u"a");
            writer.Field(text);
            writer.EndLine();
            writer.Field(text);
            writer.EndLine();
            const QString expected = gridcsv::FormatCsvField("a", o) + QString(o.Delimiter) +
                                     gridcsv::FormatCsvField(text, o) + "\r\n" + gridcsv::FormatCsvField(text, o) +
                                     "\r\n";
            EXPECT_EQ(writer.Take(), expected.toUtf8()) << text.toStdString() << " delimiter " << int(o.Delimiter.unicode());
        }
    }
    // U+00A7 takes two bytes in UTF-8, and the byte writer declines such a delimiter.
    EXPECT_FALSE(gridcsv::TCsvByteWriter::Supports(Opt(QChar(0xA7))));
}

// The records a UTF-8 file's bytes give, cut by the byte reader.
gridcsv::TCsvRecords Utf8Records(const QByteArray& bytes, QChar fieldDelimiter, bool tilde)
{
    const gridcsv::TCsvRecords records = gridcsv::ParseCsvUtf8(QByteArrayView(bytes), fieldDelimiter, tilde);
    // The measuring pass must count exactly as many lines as the parser returns rows. This is an
    // EXPECT because ASSERT macros return without a value and cannot be used in a function that
    // returns one.
    EXPECT_EQ(qint64(records.Rows.size()), gridcsv::MeasureCsv(QByteArrayView(bytes), fieldDelimiter).Lines);
    return records;
}

TEST(GridCsvFormat, Utf8BytesAreCutAsTheDecodedText)
{
    const QString mark(QChar(0xFEFF));
    // Chosen for places where bytes and decoded text could part ways: multi-byte letters beside
    // delimiters, breaks inside quotes, an unclosed quote, byte-order marks away from the file's
    // start, a last line without an end, and empty input.
    const QString texts[] = {
        "a,b,c\r\n1,2,3\r\n",
        "ä;ö;ü\r\n€;\"x;y\";z\r\n",
        "\"multi\nline\",x\r\n\"cr\ronly\",y\r\nlast",
        "a,\"open,rest\r\n\"\"\"\",\"x\"\"y\"\r\n",
        "x~y,\"^\",^\r\n^\",^,\"^\r\n",
        "a," + mark + "b\r\n" + mark + mark + "c,d\r\n\"" + mark + "q\"," + mark,
        "no delimiter here\r\nnor here",
        "1|2|3,4\r\n",
        "",
        "\r\n\r\n,\r\n",
    };
    for (const QString& text : texts) {
        for (bool tilde : {false, true}) {
            // The null delimiter exercises detection. The semicolon is forced on every text though
            // only the second contains one, so the others must come back as one field per line.
            for (QChar delimiter : {QChar(), QChar(u';')}) {
                const gridcsv::TCsvRecords expected = gridcsv::ParseCsv(text, delimiter, tilde);
                const gridcsv::TCsvRecords got = Utf8Records(text.toUtf8(), delimiter, tilde);
                EXPECT_EQ(got.Delimiter, expected.Delimiter) << text.toStdString();
                EXPECT_EQ(got.Rows, expected.Rows) << text.toStdString() << " tilde " << tilde;
                EXPECT_EQ(got.MaxFields, expected.MaxFields) << text.toStdString();
            }
        }
    }
}

TEST(GridCsvFormat, OnlyValidUtf8WithoutALeadingMarkIsReadAsBytes)
{
    // Byte E9 followed by a comma is not valid UTF-8, so that file has to be decoded first. A mark
    // counts only at the very start, and a delimiter beyond ASCII rules the byte reader out even
    // for valid bytes. The literals are split after some escapes because a following "a" or "b"
    // would be read as another hex digit.
    struct {
        QByteArray bytes;
        QChar delimiter;
        bool direct;
    } cases[] = {
        {"a,b\r\n", QChar(), true},
        {"\xc3\xa4,\xe2\x82\xac\r\n", QChar(), true},
        {"caf\xe9,x\r\n", QChar(), false},
        {"\xef\xbb\xbf" "a,b", QChar(), false},
        {"a,\xef\xbb\xbf" "b", QChar(), true},
        {"a\xc2\xa7" "b", QChar(0xA7), false},
        {"a;b", QChar(u';'), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridcsv::CsvReadsUtf8Directly(c.bytes, c.delimiter), c.direct) << c.bytes.toStdString();
}

TEST_F(GridCsvTest, LargeSaveWrittenInPiecesIsTheWholeFilesBytes)
{
    TProStringGrid grid;
    QStringList texts;
    // Every seventh text needs quoting, doubled quotes and a two-byte letter. Seven and the eight
    // columns share no factor, so these cells move through all columns and fall at varying offsets
    // in the output.
    for (int i = 0; i < 6000 * 8; ++i)
        texts.append(i % 7 == 3 ? QStringLiteral("q\"%1\",ü").arg(i) : QStringLiteral("text number %1").arg(i));
    Fill(grid, 8, 6000, texts);
    const QByteArray whole = TGridCsv(grid).Format();
    // Guards the test's own premise: with less data the save might go out in a single piece and
    // the comparison would prove nothing about the joins.
    ASSERT_GT(whole.size(), 3 * 256 * 1024);
    grid.SaveToCSV(Path("big.csv"));
    EXPECT_EQ(ReadBytes(Path("big.csv")), whole);
    // The file already holds one full save, so appending must leave exactly two copies with
    // nothing between them.
    grid.AppendToCSV(Path("big.csv"));
    EXPECT_EQ(ReadBytes(Path("big.csv")), whole + whole);

    TProStringGrid back;
    Fill(back, 1, 1, {});
    back.SaveToCSV(Path("big.csv")); // replaced whole, not appended to
    EXPECT_EQ(ReadBytes(Path("big.csv")), QByteArray("\"\"\r\n"));
    // The one-cell save above has just replaced the file, so the large grid must be saved again
    // before it can be loaded.
    grid.SaveToCSV(Path("big.csv"));
    back.LoadFromCSV(Path("big.csv"));
    EXPECT_EQ(Texts(back), texts);
}

TEST_F(GridCsvTest, AByteOrderMarkInsideTheFileStaysInItsCell)
{
    const QString mark(QChar(0xFEFF));
    TProStringGrid grid;
    // The first cell has no mark, so the file does not start with one and no U+FEFF may be taken
    // for an encoding mark, not even the pair that opens the second row.
    Fill(grid, 2, 2, {"a", mark + "b", mark + mark + "c", "d" + mark});
    grid.SaveToCSV(Path("mark.csv"));
    TProStringGrid back;
    Fill(back, 1, 1, {});
    back.LoadFromCSV(Path("mark.csv"));
    EXPECT_EQ(Texts(back), Texts(grid));
}

TEST_F(GridCsvTest, SaveWritesTheGoldenBytes)
{
    TProStringGrid grid;
    grid.SetMultilinecells(true);
    Fill(grid, 3, 2, {"a", "", "b,c", "x\"y", "1\r\n2", "z"});
    grid.SaveToCSV(Path("g.csv"));
    EXPECT_EQ(ReadBytes(Path("g.csv")), QByteArray("a,\"\",\"b,c\"\r\n\"x\"\"y\",\"1\n2\",z\r\n"));

    // The same grid now writes its empty cell bare, and "b,c" loses its quotes because a comma no
    // longer separates fields.
    grid.SetQuoteEmptyFields(false);
    grid.SetFieldDelimiter(u';');
    grid.SaveToCSV(Path("g.csv"));
    EXPECT_EQ(ReadBytes(Path("g.csv")), QByteArray("a;;b,c\r\n\"x\"\"y\";\"1\n2\";z\r\n"));
}

TEST_F(GridCsvTest, MultiLineCellStaysOneRowWithoutMultilinecells)
{
    TProStringGrid grid;
    Fill(grid, 2, 1, {"x\r\ny", "z"});
    grid.SaveToCSV(Path("m.csv"));
    EXPECT_EQ(ReadBytes(Path("m.csv")), QByteArray("\"x\ny\",z\r\n"));
    TProStringGrid back;
    Fill(back, 1, 1, {});
    back.LoadFromCSV(Path("m.csv"));
    // The break was written as a line feed inside quotes; it must neither start a second row nor
    // come back as a bare LF.
    EXPECT_EQ(back.RowCount(), 1);
    EXPECT_EQ(back.Cells(0, 0), "x\r\ny");
}

// The options are applied to both the writing and the reading grid, so a setting that changes the
// encoding, such as OEM, matches on both sides.
struct RoundTripCase {
    const char* name;
    std::function<void(TProStringGrid&)> options;
};

TEST_F(GridCsvTest, EveryOptionSetReadsBackTheSameCells)
{
    // Laid out as three columns by four rows. No row ends in an empty text, which written bare
    // would leave a trailing delimiter that the parser gives no field for.
    const QStringList texts = {"h1", "h2", "h,3", "a\"b", "", "^", "l1\r\nl2", "x;y", "~t", "", "ü€", "end"};
    const RoundTripCase cases[] = {
        {"defaults", [](TProStringGrid&) {}},
        {"quote all", [](TProStringGrid& g) { g.SetQuoteAllFields(true); }},
        {"empty bare", [](TProStringGrid& g) { g.SetQuoteEmptyFields(false); }},
        {"semicolon", [](TProStringGrid& g) { g.SetFieldDelimiter(u';'); }},
        {"tab", [](TProStringGrid& g) { g.SetFieldDelimiter(u'\t'); }},
        {"multi-line cells", [](TProStringGrid& g) { g.SetMultilinecells(true); }},
        {"oem", [](TProStringGrid& g) { g.SetOemConvert(true); }},
    };
    for (const RoundTripCase& c : cases) {
        TProStringGrid grid;
        Fill(grid, 3, 4, texts, 1, 1);
        c.options(grid);
        if (grid.OemConvert()) // the OEM code page has no euro sign
            grid.SetCells(1, 3, "ü");
        grid.SaveToCSV(Path("r.csv"));
        TProStringGrid back;
        Fill(back, 1, 1, {});
        c.options(back);
        // Must follow c.options, which may have set a delimiter. With semicolons the first two
        // lines hold two each, against one comma and then none, so the semicolon is found.
        back.SetFieldDelimiter(QChar()); // detected
        back.LoadFromCSV(Path("r.csv"));
        // Compared with the grid and not with texts, since the OEM case has replaced one cell.
        EXPECT_EQ(Texts(back), Texts(grid)) << c.name;
        // Detection applies to that load alone: the property must stay null, or the next file
        // would be cut with this one's delimiter.
        EXPECT_TRUE(back.FieldDelimiter().isNull()) << c.name;
    }
}

TEST_F(GridCsvTest, TildeLineBreaksRoundTripEmptyAndCaretCells)
{
    TProStringGrid grid;
    grid.SetTildeLineBreaks(true);
    Fill(grid, 3, 1, {"", "^", "a\r\nb"});
    grid.SaveToCSV(Path("t.csv"));
    EXPECT_EQ(ReadBytes(Path("t.csv")), QByteArray("^,\"^\",a~b\r\n"));
    TProStringGrid back;
    back.SetTildeLineBreaks(true);
    // The old texts show that a bare caret really clears its cell instead of leaving it untouched.
    Fill(back, 3, 1, {"old", "old", "old"});
    back.LoadFromCSV(Path("t.csv"));
    EXPECT_EQ(Texts(back), (QStringList{"", "^", "a\r\nb"}));
}

TEST_F(GridCsvTest, TildeLineBreaksKeepALiteralTilde)
{
    // The text writer (a cell beyond ASCII) and the byte writer agree, and so do both readers.
    const QStringList texts{"5~10 mm", "~", "a,b\r\nc", "x\r\ny", "\u00b5~1\r\n2"};
    TProStringGrid grid;
    grid.SetTildeLineBreaks(true);
    Fill(grid, int(texts.size()), 1, texts);
    grid.SaveToCSV(Path("t.csv"));
    // The comma forces quotes on the third cell, so its break is written as LF, whereas the fourth
    // needs none and uses a tilde. The last is quoted for its literal tilde alone.
    EXPECT_EQ(ReadBytes(Path("t.csv")),
              QByteArray("\"5~10 mm\",\"~\",\"a,b\nc\",x~y,\"\xC2\xB5~1\n2\"\r\n"));
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8 bytes" : "decoded text");
        if (!utf8) // a byte-order mark makes the reader decode the text first
            WriteBytes(Path("t.csv"), "\xEF\xBB\xBF" + ReadBytes(Path("t.csv")));
        TProStringGrid back;
        back.SetTildeLineBreaks(true);
        Fill(back, 1, 1, {"old"});
        back.LoadFromCSV(Path("t.csv"));
        EXPECT_EQ(Texts(back), texts);
    }
}

TEST_F(GridCsvTest, FixedCellsFollowSaveIncludesFixed)
{
    TProStringGrid grid;
    Fill(grid, 3, 3, {"f", "c1", "c2", "r1", "a", "b", "r2", "c", "d"}, 1, 1);
    grid.SaveToCSV(Path("all.csv"));
    EXPECT_EQ(ReadBytes(Path("all.csv")), QByteArray("f,c1,c2\r\nr1,a,b\r\nr2,c,d\r\n"));

    // The saved block now starts at column 1, row 1, so both the heading row and the first column
    // drop out.
    grid.SetSaveIncludesFixed(false);
    grid.SaveToCSV(Path("data.csv"));
    EXPECT_EQ(ReadBytes(Path("data.csv")), QByteArray("a,b\r\nc,d\r\n"));

    TProStringGrid back;
    // The capital letters differ from the saving grid's fixed texts, so the final comparison shows
    // that the load filled cells after the fixed ones and left those alone.
    Fill(back, 3, 3, {"F", "C1", "C2", "R1", "", "", "R2", "", ""}, 1, 1);
    back.SetSaveIncludesFixed(false);
    back.LoadFromCSV(Path("data.csv"));
    EXPECT_EQ(Texts(back), (QStringList{"F", "C1", "C2", "R1", "a", "b", "R2", "c", "d"}));
}

TEST_F(GridCsvTest, HiddenColumnsAreWrittenOnlyWhenAsked)
{
    TProStringGrid grid;
    Fill(grid, 3, 1, {"a", "b", "c"});
    grid.HideColumn(1);
    grid.SaveToCSV(Path("v.csv"));
    EXPECT_EQ(ReadBytes(Path("v.csv")), QByteArray("a,c\r\n"));
    grid.SetSaveIncludesHidden(true);
    grid.SaveToCSV(Path("h.csv"));
    EXPECT_EQ(ReadBytes(Path("h.csv")), QByteArray("a,b,c\r\n"));
}

TEST_F(GridCsvTest, InsertKeepsTheFloatingFooterRowAtTheBottom)
{
    WriteBytes(Path("in.csv"), "n1,n2\r\nn3,n4\r\n");
    TProStringGrid grid;
    Fill(grid, 2, 3, {"a", "b", "c", "d", "sum", "x"});
    grid.FloatingFooter()->SetVisible(true);
    // The expectation below rests on exactly one footer row: the two file rows go in before "sum",
    // making five rows in all.
    ASSERT_EQ(grid.FixedFooters(), 1);
    grid.InsertFromCSV(Path("in.csv"));
    EXPECT_EQ(Texts(grid), (QStringList{"a", "b", "c", "d", "n1", "n2", "n3", "n4", "sum", "x"}));
}

TEST_F(GridCsvTest, LoadGrowsColumnsNeverShrinksThemAndTrimsRows)
{
    // The widest line sets the width, so the short second line still belongs to a grid of four
    // columns, and the 50 rows are cut to the file's two.
    WriteBytes(Path("w.csv"), "1,2,3,4\r\n5\r\n");
    TProStringGrid grid;
    Fill(grid, 2, 50, {});
    grid.LoadFromCSV(Path("w.csv"));
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(3, 0), "4");
    EXPECT_EQ(grid.Cells(0, 1), "5");

    WriteBytes(Path("n.csv"), "7\r\n");
    grid.LoadFromCSV(Path("n.csv"));
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cells(1, 0), "2") << "cells the file does not reach keep their text";
}

TEST_F(GridCsvTest, AppendAddsLinesAndCreatesAMissingFile)
{
    TProStringGrid grid;
    Fill(grid, 2, 1, {"a", "b"});
    // The first call finds no file and creates it; the second adds the same line after it.
    grid.AppendToCSV(Path("new.csv"));
    grid.AppendToCSV(Path("new.csv"));
    EXPECT_EQ(ReadBytes(Path("new.csv")), QByteArray("a,b\r\na,b\r\n"));
}

TEST_F(GridCsvTest, LegacyCodePageFileIsRead)
{
    // E9 before a semicolon is not valid UTF-8, which sends the file through the code page. No
    // delimiter is set on the grid, so the semicolon also has to be detected.
    WriteBytes(Path("l.csv"), "caf\xe9;x\r\n");
    TProStringGrid grid;
    Fill(grid, 1, 1, {});
    grid.LoadFromCSV(Path("l.csv"));
    EXPECT_EQ(grid.Cells(0, 0), QString::fromUtf8("café"));
}

// Repeating texts are made once and shared between cells; the cells must still read exactly as
// written where far more distinct texts than the sharing table holds come and go, texts differ in
// one character or in length only, and texts are just below and above the longest it shares; in a
// UTF-8 file (read from its bytes) and in a code-page file (decoded first).
TEST_F(GridCsvTest, RepeatingAndDistinctTextsLoadAsWritten)
{
    const QString words[] = {"ms", "rpm", "rpn", "rp", "0", "00", "Hz", "word", QString(24, u'x'), QString(25, u'x'),
                             QString(24, u'x') + "y"};
    const int cols = 6, rows = 3000;
    QStringList texts;
    // Every third cell is a number that occurs once, 6000 in all, and the two cells after it share
    // a word. The first row is therefore 0, ms, ms, 23757, rpm, rpm.
    for (int i = 0; i < cols * rows; ++i)
        texts.append(i % 3 == 0 ? QString::number(i * 7919) : words[(i / 3) % std::size(words)]);
    struct {
        const char* name;
        QByteArray tail; // a last line of its own, which makes the file UTF-8 or not
        QString tailText;
    } cases[] = {{"utf-8", "\xc3\xa9", QString::fromUtf8("\xc3\xa9")}, {"code page", "\xe9", QString::fromUtf8("\xc3\xa9")}};
    for (const auto& c : cases) {
        QByteArray file;
        for (int r = 0; r < rows; ++r)
            file += texts.mid(r * cols, cols).join(u',').toLatin1() + "\r\n";
        // All lines before this one are plain ASCII, so the tail alone decides which reader takes
        // the whole file.
        file += c.tail + "\r\n";
        WriteBytes(Path("repeat.csv"), file);
        TProStringGrid grid;
        Fill(grid, 1, 1, {});
        grid.LoadFromCSV(Path("repeat.csv"));
        ASSERT_EQ(grid.RowCount(), rows + 1) << c.name;
        QStringList expected = texts;
        expected.append(c.tailText);
        // The tail line has a single field, so the other five cells of its row must be empty.
        for (int i = 1; i < cols; ++i)
            expected.append(QString());
        EXPECT_EQ(Texts(grid), expected) << c.name;
    }
}

TEST_F(GridCsvTest, ProgressFiresOnChangeAndAOneRowSaveReportsAHundred)
{
    TProStringGrid grid;
    std::vector<int> seen;
    grid.OnFileProgress = [&](TProStringGrid*, qint16 p) { seen.push_back(p); };
    Fill(grid, 1, 1, {"a"});
    grid.SaveToCSV(Path("p.csv"));
    EXPECT_EQ(seen, std::vector<int>{100});

    seen.clear();
    Fill(grid, 1, 401, {});
    grid.SaveToCSV(Path("p.csv"));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    // 401 rows give only 101 reports, from 0 to 100, so a row that does not move the percentage
    // stays silent.
    EXPECT_EQ(seen.size(), 101u);
}

TEST_F(GridCsvTest, BadFilesChangeNothingAndNameTheFile)
{
    WriteBytes(Path("empty.csv"), "");
    // The length is passed because the literal holds a NUL, at which QByteArray would otherwise
    // stop; the seven bytes count CR and LF.
    WriteBytes(Path("nul.csv"), QByteArray("a,b\0c\r\n", 7));
    // A single line of 20000 delimiters, refused for its width before the grid is resized.
    WriteBytes(Path("wide.csv"), QByteArray(20000, ','));
    QDir(dir.path()).mkdir("folder");
    struct {
        QString name;
        const char* error;
    } cases[] = {
        {Path("missing.csv"), "Cannot open file "},
        {Path("folder"), "Cannot open file "},
        {Path("empty.csv"), "File contains no data or corrupt file "},
        {Path("nul.csv"), "File contains no data or corrupt file "},
        {Path("wide.csv"), "File contains no data or corrupt file "},
    };
    for (const auto& c : cases) {
        TProStringGrid grid;
        // A fresh grid for each file, so a change made by one failed load cannot hide in the next
        // case.
        Fill(grid, 2, 2, {"a", "b", "c", "d"});
        try {
            grid.LoadFromCSV(c.name);
            ADD_FAILURE() << "accepted " << c.name.toStdString();
        } catch (const EProGridError& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), c.error + c.name);
        }
        EXPECT_EQ(Texts(grid), (QStringList{"a", "b", "c", "d"})) << c.name.toStdString();
        EXPECT_EQ(grid.RowCount(), 2);
    }
}

TEST_F(GridCsvTest, FailedWriteKeepsTheOldFileAndSaysSo)
{
    TProStringGrid grid;
    Fill(grid, 1, 1, {"a"});
    const QString target = Path("nofolder/x.csv");
    EXPECT_THROW(grid.SaveToCSV(target), EProGridError);
    // A folder standing at the target's own name makes the write fail even though the parent
    // folder exists. It must still be a folder afterwards.
    QDir(dir.path()).mkdir("isdir.csv");
    try {
        grid.SaveToCSV(Path("isdir.csv"));
        ADD_FAILURE();
    } catch (const EProGridError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), "Cannot Create file " + Path("isdir.csv"));
    }
    EXPECT_TRUE(QFileInfo(Path("isdir.csv")).isDir());
}

TEST_F(GridCsvTest, HugeSingleLineLoadsAsOneCell)
{
    // 20 MiB without a delimiter or quote, so a limit on line or field length would show up as a
    // shorter cell. Only the length is compared, which also keeps a failure message short.
    QByteArray line(20 * 1024 * 1024, 'x');
    line += "\r\n";
    WriteBytes(Path("big.csv"), line);
    TProStringGrid grid;
    Fill(grid, 1, 1, {});
    grid.LoadFromCSV(Path("big.csv"));
    EXPECT_EQ(grid.Cells(0, 0).size(), 20 * 1024 * 1024);
}

} // namespace
