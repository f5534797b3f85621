// The HTML, XHTML and XML export byte for byte: document lines built from the layout the grid
// writes (table tag, header row, body cells with spans, alignment, colours, fonts, widths, empty
// cells and links), the XHTML prologue, header and footer files, appending, a failing write,
// the XML document in ISO-8859-1 with its escapes and field names, and what becomes of
// characters XML cannot carry in all three.
#include "components/grid/core/Progrid.h"
#include "components/grid/html/GridHtmlExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Documents compare as text (UTF-8 for HTML, Latin-1 for XML), so a failure shows the lines.
QString Lines(const QStringList& lines)
{
    // Every entry gets its own CR LF, the last one included, so Lines({"a", "b"}) is "a\r\nb\r\n".
    // The expected documents therefore check the line end after the closing tag too.
    QString b;
    for (const QString& l : lines)
        b += l + "\r\n";
    return b;
}

QByteArray ReadBytes(const QString& path)
{
    // A file that cannot be opened yields the marker text "<missing>" instead of an empty array,
    // so a failed comparison tells a file that was not written from one that was written empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString ReadAll(const QString& path)
{
    // Decoding turns bytes that are no valid UTF-8 into replacement characters, so a test that has
    // to judge the bytes themselves calls ReadBytes.
    return QString::fromUtf8(ReadBytes(path));
}

// Cells are addressed column first, then row. Index i goes to column i % 3 and row i / 3: i = 5,
// the text "c", lands in column 2 of row 1. The indexes into the exported lines used by the tests
// below depend on this layout.
void FillGrid(TProStringGrid& grid)
{
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    const QStringList texts = {"H0", "H1", "H2", "a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < texts.size(); ++i)
        grid.SetCells(i % 3, i / 3, texts[i]);
}

// The texts of a document's cells as an XML reader sees them, and the reader's error, if any.
QStringList XhtmlCells(const QString& doc, QString& error)
{
    // The reader gets text that is already decoded, so this helper judges the markup and not the
    // encoding of the file. atEnd() also turns true on an error, which ends the loop at the first
    // malformed place; the cells found before it are still returned, so callers check the error as
    // well. IncludeChildElements joins the text inside nested tags such as <b> or <a>, where the
    // default would raise an error, and <br /> adds no text.
    QXmlStreamReader xml(doc);
    QStringList cells;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"td")
            cells << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    error = xml.hasError() ? xml.errorString() : QString();
    return cells;
}

// The two spaces before the width belong to the expected output: a table style is written between
// them, as the XHTML test shows with class="grid".
const QString kTable = R"(<table border="1" cellspacing="0" cellpadding="0"  width="100%">)";
// The encoding each document declares before its table.
const QString kHtmlCharset = R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8">)";
// XHTML must close the meta element and places it in a head, while the plain HTML form above
// stands alone with no slash.
const QString kXhtmlCharset = R"(<head><meta http-equiv="Content-Type" content="text/html; charset=UTF-8" /></head>)";

// 3 x 3 cells, one fixed row, no fixed column: "H0".."H2" above "a".."f". The fixed font is bold,
// so header texts come in <b>.
class HtmlExportTest : public ::testing::Test {
protected:
    // Tests start from the same filled grid, because the framework builds a new fixture object for
    // each of them. What one test changes in the grid does not reach the next.
    void SetUp() override { FillGrid(grid); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Writes to the same name each time and replaces the earlier file, so a test can save, change
    // a setting and save again. The result is read back from disk, which covers the file writing
    // as well as the building of the lines.
    QString Saved()
    {
        grid.SaveToHTML(Path("out.html"));
        return ReadAll(Path("out.html"));
    }
    TProStringGrid grid;
    // The folder is removed together with its files when the fixture is destroyed, so no output of
    // one test is there to be appended to by another.
    QTemporaryDir dir;
};

TEST_F(HtmlExportTest, HeaderRowOnTheFixedColourThenOneBlockPerRow)
{
    // Row 0 is the fixed row, so its cells carry the background colour and the bold tag, while the
    // body cells in rows 1 and 2 have neither. One <tr> block stands for each grid row.
    EXPECT_EQ(Saved(), Lines({kHtmlCharset, kTable, "<tr>", R"(<td bgcolor="#F0F0F0"><b>H0</b></td>)", R"(<td bgcolor="#F0F0F0"><b>H1</b></td>)",
                              R"(<td bgcolor="#F0F0F0"><b>H2</b></td>)", "</tr>", "<tr>", "<td>a</td>", "<td>b</td>",
                              "<td>c</td>", "</tr>", "<tr>", "<td>d</td>", "<td>e</td>", "<td>f</td>", "</tr>",
                              "</table>"}));
}

TEST_F(HtmlExportTest, WithoutFixedCellsNoHeaderRowAndBodyFromTheFirstDataRow)
{
    // With one fixed column and one fixed row left out, the 3 x 3 grid shrinks to columns 1 and 2
    // of rows 1 and 2, which are "b", "c", "e" and "f". Word wrap is off, which puts nowrap on
    // each cell.
    grid.SetFixedCols(1);
    grid.SetOutputFixedCells(false);
    grid.SetWordWrap(false);
    EXPECT_EQ(Saved(), Lines({kHtmlCharset, kTable, "<tr>", "<td nowrap>b</td>", "<td nowrap>c</td>", "</tr>", "<tr>",
                              "<td nowrap>e</td>", "<td nowrap>f</td>", "</tr>", "</table>"}));
}

TEST_F(HtmlExportTest, XhtmlDocumentWithEmptyCellsAndSettings)
{
    THTMLSettings& hs = *grid.HTMLSettings();
    hs.SetXHTML(true);
    // The prefix comes after the head and before the table, the suffix after the table and before
    // </html>. Both are written as given, so the caller has to keep the pair balanced.
    hs.SetPrefixTag("<body>");
    hs.SetSuffixTag("</body>");
    hs.SetTableStyle("class=\"grid\"");
    hs.SetBorderSize(2);
    hs.SetCellSpacing(3);
    hs.SetCellPadding(4);
    // The width is a percentage of the page: 80 is written as width="80%".
    hs.SetWidth(80);
    // One empty header cell and one empty body cell: both get a <br /> in place of the text, and
    // the header one keeps its bold tag around it.
    grid.SetCells(0, 0, "");
    grid.SetCells(1, 1, "");
    EXPECT_EQ(Saved(), Lines({R"(<?xml version="1.0" encoding="UTF-8"?>)",
                              R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN")",
                              R"("http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">)",
                              R"(<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="en" lang="en">)", kXhtmlCharset, "<body>",
                              R"(<table border="2" cellspacing="3" cellpadding="4"  class="grid"  width="80%">)",
                              "<tr>", R"(<td bgcolor="#F0F0F0"><b><br /></b></td>)", R"(<td bgcolor="#F0F0F0"><b>H1</b></td>)",
                              R"(<td bgcolor="#F0F0F0"><b>H2</b></td>)", "</tr>", "<tr>", "<td>a</td>", "<td><br /></td>",
                              "<td>c</td>", "</tr>", "<tr>", "<td>d</td>", "<td>e</td>", "<td>f</td>", "</tr>",
                              "</table>", "</body>", "</html>"}));
}

// One body cell's line for each cell setting.
TEST_F(HtmlExportTest, BodyCellLines)
{
    struct Case {
        const char* name;
        // Applied to a grid that FillGrid has just filled, so an entry states only what differs
        // from the plain cell "a".
        std::function<void(TProStringGrid&)> set;
        QString line; // the line of cell (0, 1)
    };
    const Case cases[] = {
        {"plain", [](TProStringGrid&) {}, "<td>a</td>"},
        {"right", [](TProStringGrid& g) { g.SetAlignments(0, 1, taRightJustify); }, R"(<td align="right">a</td>)"},
        {"centred", [](TProStringGrid& g) { g.SetAlignments(0, 1, taCenter); }, R"(<td align="center">a</td>)"},
        {"no align for an empty text",
         [](TProStringGrid& g) {
             // The order matters for what is tested: the alignment is really set on the cell, and
             // it is the empty text that keeps the align attribute out.
             g.SetAlignments(0, 1, taCenter);
             g.SetCells(0, 1, "");
         },
         "<td><br></td>"},
        {"cell colour", [](TProStringGrid& g) { g.SetColors(0, 1, platform::clRed); }, R"(<td bgcolor="#FF0000">a</td>)"},
        {"system colour resolved", [](TProStringGrid& g) { g.SetColors(0, 1, platform::clInfoBk); },
         R"(<td bgcolor="#FFFFE1">a</td>)"},
        {"font colour", [](TProStringGrid& g) { g.SetFontColors(0, 1, platform::clBlue); },
         R"(<td><font color="#0000FF" >a</font></td>)"},
        {"styles in mirror order",
         [](TProStringGrid& g) { g.SetFontStyles(0, 1, platform::fsBold | platform::fsItalic | platform::fsUnderline); },
         "<td><b><i><u>a</u></i></b></td>"},
        {"face of another font", [](TProStringGrid& g) { g.SetFontNames(0, 1, "Courier New"); },
         R"(<td><font  face="Courier New">a</font></td>)"},
        {"colour and style without SaveFonts",
         [](TProStringGrid& g) {
             // Without SaveFonts the bold style is dropped but the colour stays, since that
             // depends on SaveColor. The tag then closes right after the colour, without the space
             // seen in the "font colour" case.
             g.HTMLSettings()->SetSaveFonts(false);
             g.SetFontColors(0, 1, platform::clBlue);
             g.SetFontStyles(0, 1, platform::fsBold);
         },
         R"(<td><font color="#0000FF">a</font></td>)"},
        {"no colours without SaveColor",
         [](TProStringGrid& g) {
             // Both the cell's background and its font colour go, and with no attribute left there
             // is no font tag at all.
             g.HTMLSettings()->SetSaveColor(false);
             g.SetColors(0, 1, platform::clRed);
             g.SetFontColors(0, 1, platform::clBlue);
         },
         "<td>a</td>"},
        {"entities", [](TProStringGrid& g) { g.SetCells(0, 1, "a & b \"c\" <d"); },
         "<td>a &amp; b &quot;c&quot; &lt;d</td>"},
        {"line break", [](TProStringGrid& g) { g.SetCells(0, 1, "a\rb"); }, "<td>a<br>b</td>"},
        {"markup the grid draws as markup", [](TProStringGrid& g) { g.SetCells(0, 1, "<i>a</i> & b"); },
         "<td><i>a</i> &amp; b</td>"},
        {"\"<\" and \">\" the grid draws as text", [](TProStringGrid& g) { g.SetCells(0, 1, "x<y and y>z\r1"); },
         "<td>x&lt;y and y&gt;z<br>1</td>"},
        {"web address without its scheme",
         [](TProStringGrid& g) {
             g.SetURLShow(true);
             g.SetCells(0, 1, "http://example.com/a b");
         },
         R"(<td><a href="http://example.com/a b">example.com/a b</a></td>)"},
        {"web address whole with URLFull",
         [](TProStringGrid& g) {
             // The "&" is escaped twice over, once in the href attribute and once in the visible
             // text, because both are parsed as markup.
             g.SetURLShow(true);
             g.SetURLFull(true);
             g.SetCells(0, 1, "http://example.com/?a&b");
         },
         R"(<td><a href="http://example.com/?a&amp;b">http://example.com/?a&amp;b</a></td>)"},
        {"mail address",
         [](TProStringGrid& g) {
             // The "mailto:" prefix is treated like a web scheme: kept in the target, dropped from
             // the visible text.
             g.SetURLShow(true);
             g.SetCells(0, 1, "mailto:x@example.com");
         },
         R"(<td><a href="mailto:x@example.com">x@example.com</a></td>)"},
        {"no link without URLShow", [](TProStringGrid& g) { g.SetCells(0, 1, "http://example.com"); },
         "<td>http://example.com</td>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A grid of its own for each case, because settings such as SaveColor or URLShow would
        // otherwise carry over into the cases that follow.
        TProStringGrid g;
        FillGrid(g);
        c.set(g);
        const QStringList lines = GridHtmlLines(g);
        // Stops the test before the index below could run past the end of a list that is too
        // short.
        ASSERT_GE(lines.size(), 9);
        EXPECT_EQ(lines[8], c.line); // charset, table, <tr>, three header cells, </tr>, <tr>
    }
}

TEST_F(HtmlExportTest, MergedCellsSpanAndCoveredCellsHaveNoLine)
{
    // The arguments are column, row, columns spanned and rows spanned. The first call joins "a"
    // with "b", so "b" gets no line; the second joins "c" with "f" below it, so row 2 is left with
    // "d" and "e".
    grid.MergeCells(0, 1, 2, 1);
    grid.MergeCells(2, 1, 1, 2);
    const QStringList lines = GridHtmlLines(grid);
    // Seven lines come before the first body row (charset, table, <tr>, three header cells,
    // </tr>), so nine lines from index 7 reach exactly to </table>.
    EXPECT_EQ(lines.mid(7, 9), (QStringList{"<tr>", R"(<td colspan="2">a</td>)", R"(<td rowspan="2">c</td>)", "</tr>",
                                            "<tr>", "<td>d</td>", "<td>e</td>", "</tr>", "</table>"}));
}

TEST_F(HtmlExportTest, ColumnWidthsFromTheSettingsList)
{
    // Two widths for three columns: the entries go to columns 0 and 1, and column 2, which has no
    // entry, gets no width attribute.
    grid.HTMLSettings()->ColWidths().Add(50);
    grid.HTMLSettings()->ColWidths().Add(70);
    QStringList lines = GridHtmlLines(grid);
    EXPECT_EQ(lines[3], R"(<td bgcolor="#F0F0F0" width=50><b>H0</b></td>)");
    EXPECT_EQ(lines[5], R"(<td bgcolor="#F0F0F0"><b>H2</b></td>)");
    EXPECT_EQ(lines[8], "<td>a</td>") << "body widths only without a header row";
    grid.SetFixedRows(0);
    lines = GridHtmlLines(grid);
    EXPECT_EQ(lines[3], "<td width=50>H0</td>");
    EXPECT_EQ(lines[4], "<td width=70>H1</td>");
}

TEST_F(HtmlExportTest, HeaderAndFooterFilesAppendingAndAFailedWrite)
{
    QFile header(Path("head.txt"));
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    // Written with bare LF line ends on purpose: the export is expected to give them back as CR
    // LF, like its own lines.
    header.write("<html>\n<body>\n");
    header.close();
    grid.HTMLSettings()->SetHeaderFile(Path("head.txt"));
    grid.HTMLSettings()->SetFooterFile(Path("missing.txt"));
    const QString once = Saved();
    EXPECT_TRUE(once.startsWith("<html>\r\n<body>\r\n" + kHtmlCharset + "\r\n" + kTable + "\r\n")) << once.toStdString();
    EXPECT_TRUE(once.endsWith("</table>\r\n")) << "a missing footer file is skipped";

    // Appending writes a whole document again, with header file, charset and table, so the file
    // then holds the same text twice.
    grid.AppendToHTML(Path("out.html"));
    EXPECT_EQ(ReadAll(Path("out.html")), once + once);
    grid.AppendToHTML(Path("new.html"));
    EXPECT_EQ(ReadAll(Path("new.html")), once) << "appending to a new name creates the file";

    QDir(dir.path()).mkdir("folder");
    // Three targets that cannot be opened for writing: a folder, a file in a folder that does not
    // exist, and an empty name.
    for (const QString& bad : {Path("folder"), Path("no/such/folder/x.html"), QString()}) {
        try {
            grid.SaveToHTML(bad);
            // Reached only if the call returns normally. Without it a save that fails silently
            // would pass the test.
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const EProGridError& e) {
            // The message ends with the path as it was passed in, so for the empty name it stops
            // after the space.
            EXPECT_EQ(QString::fromStdString(e.what()), "Cannot Create file " + bad);
        }
    }

    // A document to append to that cannot be read (here a pipe in its place) is never replaced
    // by the new part alone.
    const QString pipe = Path("pipe.html");
    // mkfifo is a POSIX call, so this part needs a system and a temporary folder that support
    // named pipes. The assertion makes sure the pipe exists before the append is tried.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_THROW(grid.AppendToHTML(pipe), EProGridError);
    // isFile() is false for a pipe and would be true if the append had put a regular file under
    // this name.
    EXPECT_FALSE(QFileInfo(pipe).isFile()) << "the pipe is still there";
}

TEST_F(HtmlExportTest, XmlDocument)
{
    grid.SetCells(1, 1, "a & <b> \"c\"");
    // Three ranges in one cell. The e with acute accent exists in ISO-8859-1 and is written as the
    // single byte E9. Omega (U+03A9) does not, so it becomes the decimal reference 937. The emoji
    // is a surrogate pair in the QString but one code point, U+1F600, so it gives one reference,
    // 128512, and not two.
    grid.SetCells(2, 2, QString::fromUtf8("caf\xc3\xa9 \xce\xa9 \xf0\x9f\x98\x80"));
    // Two names for three columns: the third column falls back to FIELD followed by its zero-based
    // number, here FIELD2.
    const QStringList names{"Name", "Value"};
    grid.SaveToXML(Path("out.xml"), "list", "row", &names);
    // The fixed row is written as an ordinary row, so "H0" to "H2" appear as values and are not
    // used as field names.
    const QByteArray expected = QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
                                           "<list>\r\n"
                                           "<row>\r\n<Name>H0</Name>\r\n<Value>H1</Value>\r\n<FIELD2>H2</FIELD2>\r\n</row>\r\n"
                                           "<row>\r\n<Name>a</Name>\r\n"
                                           "<Value>a &amp; &lt;b&gt; &quot;c&quot;</Value>\r\n"
                                           "<FIELD2>c</FIELD2>\r\n</row>\r\n"
                                           "<row>\r\n<Name>d</Name>\r\n<Value>e</Value>\r\n"
                                           "<FIELD2>caf\xe9 &#937; &#128512;</FIELD2>\r\n</row>\r\n"
                                           "</list>\r\n");
    // Latin-1 maps each byte to exactly one character, so comparing the decoded texts is the same
    // as comparing the bytes, and a failure stays readable.
    EXPECT_EQ(QString::fromLatin1(ReadBytes(Path("out.xml"))), QString::fromLatin1(expected));

    // Leaves the header row out of the XML too. With a null name list all columns get the numbered
    // FIELD names.
    grid.SetOutputFixedCells(false);
    grid.SaveToXML(Path("data.xml"), "L", "R", nullptr);
    EXPECT_EQ(QString::fromLatin1(ReadBytes(Path("data.xml"))), QString::fromLatin1("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<L>\r\n"
                                                    "<R>\r\n<FIELD0>a</FIELD0>\r\n<FIELD1>a &amp; &lt;b&gt; &quot;c&quot;</FIELD1>\r\n"
                                                    "<FIELD2>c</FIELD2>\r\n</R>\r\n"
                                                    "<R>\r\n<FIELD0>d</FIELD0>\r\n<FIELD1>e</FIELD1>\r\n"
                                                    "<FIELD2>caf\xe9 &#937; &#128512;</FIELD2>\r\n</R>\r\n</L>\r\n"));
}

// Whatever the cells hold, the file is well-formed XML: characters XML 1.0 cannot carry (a
// terminal sequence's BEL and ESC, NUL, a lone surrogate, U+FFFF) come back as U+FFFD, the rest
// as written.
TEST_F(HtmlExportTest, XmlDocumentIsWellFormedWhateverTheCellsHold)
{
    const QString replacement(QChar::ReplacementCharacter);
    struct {
        const char* what;
        // "cell" is what the grid is given, "read" is what an XML reader has to return. The NUL
        // and the lone surrogate are joined on as QChar values, since a plain literal would end at
        // the NUL and cannot spell half a pair in UTF-8.
        QString cell, read;
    } cases[] = {
        {"BEL", "ring\x07", "ring" + replacement},
        {"ESC sequence", "esc \x1b[0m", "esc " + replacement + "[0m"},
        {"NUL and form feed", QString("a") + QChar(0) + "b\fc", "a" + replacement + "b" + replacement + "c"},
        {"lone surrogate", QString("x") + QChar(0xD800) + "y", "x" + replacement + "y"},
        {"noncharacter", QString("z") + QChar(0xFFFF), "z" + replacement},
        {"tab and pair kept", QString::fromUtf8("t\tu \xf0\x9f\x98\x80"), QString::fromUtf8("t\tu \xf0\x9f\x98\x80")},
    };
    for (const auto& c : cases) {
        grid.SetCells(1, 1, c.cell);
        grid.SaveToXML(Path("c.xml"), "list", "row", nullptr);
        // Reading from the file, not from a QString, makes the reader decode the bytes by the
        // encoding that the document declares.
        QFile f(Path("c.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QStringList fields;
        // The name test skips the "list" and "row" elements, so only the cells are collected, row
        // by row.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name().startsWith(u"FIELD"))
                fields << xml.readElementText();
        EXPECT_FALSE(xml.hasError()) << c.what << ": " << xml.errorString().toStdString();
        // Nine fields are three rows of three, the fixed row included. The cell under test is
        // column 1 of row 1, so its index is 1 * 3 + 1 = 4.
        ASSERT_EQ(fields.size(), 9) << c.what;
        EXPECT_EQ(fields[4], c.read) << c.what;
    }
}

// The same characters in the HTML and XHTML export: XHTML must stay well-formed XML; plain HTML
// holds the same text, as HTML's character set has no place for these controls either.
TEST_F(HtmlExportTest, HtmlAndXhtmlCarryOnlyWhatXmlCarries)
{
    const QString replacement(QChar::ReplacementCharacter);
    struct {
        const char* what;
        QString cell, read;
    } cases[] = {
        {"BEL", "ring\x07", "ring" + replacement},
        {"ESC sequence", "esc \x1b[0m", "esc " + replacement + "[0m"},
        {"NUL and form feed", QString("a") + QChar(0) + "b\fc", "a" + replacement + "b" + replacement + "c"},
        {"lone surrogate", QString("x") + QChar(0xD800) + "y", "x" + replacement + "y"},
        {"noncharacter", QString("z") + QChar(0xFFFF), "z" + replacement},
        {"tab and pair kept", QString::fromUtf8("t\tu \xf0\x9f\x98\x80"), QString::fromUtf8("t\tu \xf0\x9f\x98\x80")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grid.SetCells(1, 1, c.cell);
        // Has to be set back in each pass, because the second half of the loop body leaves XHTML
        // switched on.
        grid.HTMLSettings()->SetXHTML(false);
        const QStringList html = Saved().split("\r\n");
        // value() gives an empty string when the document has too few lines, so a short export
        // fails the comparison instead of reading out of range.
        EXPECT_EQ(html.value(9), "<td>" + c.read + "</td>"); // charset, table, <tr>, three header cells, </tr>, <tr>, a

        grid.HTMLSettings()->SetXHTML(true);
        QString error;
        const QStringList cells = XhtmlCells(Saved(), error);
        EXPECT_EQ(error, "");
        // The helper counts td elements and not lines, so the same cell is index 4 here: three
        // header cells, then "a", then this one.
        EXPECT_EQ(cells.value(4), c.read);
    }
}

// Everything the grid lets a cell or a setting hold gives a well-formed XHTML document: empty
// header cells, no word wrap, column widths, line breaks, a cell whose "<" and ">" are no markup
// next to one whose markup is, and a font name with "&" in it. Plain HTML keeps its own forms.
TEST_F(HtmlExportTest, XhtmlIsWellFormedXmlWhateverTheCellsHold)
{
    // Four columns by three rows give 12 cells, and a cell's index in the parsed list is row * 4 +
    // column. So (1, 1) is 5, (2, 1) is 6, (0, 2) is 8 and (3, 2) is 11.
    grid.SetColCount(4);
    grid.SetWordWrap(false);
    grid.SetCells(0, 0, "");
    grid.SetCells(1, 1, "line\r\nbreak");
    grid.SetCells(2, 1, "x<y and y>z");
    grid.SetCells(0, 2, "<b>bold</b>");
    grid.SetCells(3, 2, "a < b");
    // The name ends up inside a quoted face attribute, where a bare "&" or a double quote would
    // break the XML.
    grid.SetFontNames(1, 2, "Tom & Jerry \"Sans\"");
    // Without a header row the column width goes on the first body row, so nowrap and width meet
    // in one tag.
    grid.SetFixedRows(0);
    grid.HTMLSettings()->ColWidths().Add(50);

    grid.HTMLSettings()->SetXHTML(true);
    const QString doc = Saved();
    QString error;
    const QStringList cells = XhtmlCells(doc, error);
    ASSERT_EQ(error, "") << doc.toStdString();
    ASSERT_EQ(cells.size(), 12);
    EXPECT_EQ(cells[0], "");
    // The CR LF in the cell is written as <br /> followed by the LF. The tag adds no text, so the
    // reader returns just the LF between the words.
    EXPECT_EQ(cells[5], "line\nbreak");
    EXPECT_EQ(cells[6], "x<y and y>z") << "a text that is no markup is shown as it stands";
    EXPECT_EQ(cells[8], "bold") << "well-formed markup stays markup";
    EXPECT_EQ(cells[11], "a < b");
    // XML allows no attribute without a quoted value, hence nowrap="nowrap" and the quotes around
    // 50. Plain HTML below keeps the short forms.
    EXPECT_TRUE(doc.contains(R"(<td nowrap="nowrap" width="50">)")) << doc.toStdString();

    grid.HTMLSettings()->SetXHTML(false);
    const QStringList html = Saved().split("\r\n");
    EXPECT_EQ(html.value(3), "<td nowrap width=50><br></td>");
    // Splitting at CR LF leaves the cell's bare LF inside one entry. Index 10 is reached after
    // charset, table, <tr>, four cells, </tr>, <tr> and the cell (0, 1).
    EXPECT_EQ(html.value(10), "<td nowrap>line<br>\nbreak</td>");
}

// The awkward content a table exchanged with an office suite holds: the XHTML document parses
// without error and gives back every cell's text (XML reads a CR LF as LF), and both documents
// say, before the table, that they are UTF-8, which they are.
TEST_F(HtmlExportTest, AwkwardCellsReadBackFromXhtmlAndBothDeclareTheirEncoding)
{
    const QStringList awkward = {
        QString::fromUtf8("caf\xc3\xa9 \xc3\x84rger \xc3\xb1"),    // accents
        QString::fromUtf8("\xe5\x8f\x98\xe9\xa2\x91\xe5\x99\xa8"), // CJK
        "say \"x\" and 'y'",
        "a,b;c|d\te",
        "line 1\r\nline 2",
        "line 1\nline 2",
        "007",
        "-1234567890123.456",
        "x<y and y>z",
        "<none>",
        "Tom & Jerry",
        "a < b > c",
    };
    grid.SetColCount(2);
    // The extra row is row 0, which this test does not fill; the awkward texts start at row 1.
    // With 12 texts that makes 13 rows.
    grid.SetRowCount(int(awkward.size()) + 1);
    grid.SetFixedRows(0);
    grid.SetWordWrap(false);
    grid.HTMLSettings()->ColWidths().Add(50);
    for (int r = 0; r < awkward.size(); ++r) {
        grid.SetCells(0, r + 1, awkward[r]);
        // A plain number beside each text, so a cell that swallowed its neighbour or split in two
        // would shift the indexes checked below.
        grid.SetCells(1, r + 1, QString::number(r));
    }

    grid.HTMLSettings()->SetXHTML(true);
    grid.SaveToHTML(Path("out.xhtml"));
    const QByteArray bytes = ReadBytes(Path("out.xhtml"));
    // Built from the raw bytes, so the reader has to find and apply the declared encoding itself.
    // XhtmlCells cannot show that, as it starts from decoded text.
    QXmlStreamReader xml(bytes);
    QStringList cells;
    QString charset, encoding;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartDocument)
            encoding = xml.documentEncoding().toString();
        // The call to readNext() above has already moved the reader. Anything but a start tag is
        // passed over here, since name() and attributes() are used for elements only.
        if (xml.tokenType() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"meta")
            charset = xml.attributes().value("content").toString();
        else if (xml.name() == u"td")
            cells << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << bytes.toStdString();
    EXPECT_EQ(encoding, "UTF-8");
    EXPECT_EQ(charset, "text/html; charset=UTF-8");
    // Two cells for each of the 13 rows, 26 in all. Text r stands in row r + 1, first column,
    // which is index 2 * (r + 1).
    ASSERT_EQ(cells.size(), 2 * (awkward.size() + 1));
    // The expected text is copied first because replace() changes the string it is called on, and
    // the list is const.
    for (int r = 0; r < awkward.size(); ++r)
        EXPECT_EQ(cells[2 * (r + 1)], QString(awkward[r]).replace("\r\n", "\n")) << r;
    EXPECT_TRUE(bytes.contains(R"(<td nowrap="nowrap" width="50">)"));
    EXPECT_TRUE(bytes.contains("line 1<br />"));

    grid.HTMLSettings()->SetXHTML(false);
    grid.SaveToHTML(Path("out.html"));
    const QByteArray html = ReadBytes(Path("out.html"));
    // Bytes that are no valid UTF-8 would decode to U+FFFD and encode to something else, so an
    // unchanged round trip shows that the file is valid UTF-8.
    EXPECT_EQ(QString::fromUtf8(html).toUtf8(), html) << "the bytes are UTF-8";
    const qsizetype meta = html.indexOf(kHtmlCharset.toUtf8());
    // indexOf() returns -1 when nothing is found, and -1 would also pass the "before the table"
    // check that follows.
    EXPECT_GE(meta, 0);
    EXPECT_LT(meta, html.indexOf("<table"));
    // The CJK text is in the file as its own UTF-8 bytes and not as numeric references.
    EXPECT_TRUE(html.contains(awkward[1].toUtf8()));
}

} // namespace
