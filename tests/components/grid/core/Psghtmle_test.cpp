// Texts of HTML cells worked on as texts (stripping, highlighting, embedded control values), the
// cell checker's text helpers and sentence capitals, and the rich-text subset reader.
#include "components/grid/core/ProgridRtf.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/core/Psgcheck.h"
#include "components/grid/core/Psghtmle.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// One input and its expected text, used by both the stripping and the sentence capital tests; the
// name only labels a failure.
struct TextCase {
    const char* name;
    QString in;
    QString out;
};

TEST(HtmlText, StripTurnsBreaksIntoLinesAndKeepsAnUnclosedRest)
{
    // BR and HR both become CR LF whatever their case. A bracket without its partner is ordinary
    // text, so "<B>x</B>y<z" loses its two tags and keeps "<z".
    const std::vector<TextCase> cases = {
        {"bold and break", "<B>a</B><BR>b", "a\r\nb"},
        {"lower-case rule", "a<hr>b", "a\r\nb"},
        {"stray closing bracket", "a>b<I>d", "a>bd"},
        {"unclosed opening bracket", "a<b", "a<b"},
        {"unclosed after a tag", "<B>x</B>y<z", "xy<z"},
        {"no tags", "plain", "plain"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HTMLStrip(c.in), c.out);
    }
}

// One search in a marked-up text. Both highlighters use this form, but they place their marks
// differently, so their tables cannot be merged.
struct HiCase {
    const char* name;
    QString text, find;
    bool doCase;
    QString result;
};

TEST(HtmlText, HiLightMarksVisibleMatchesAndUnHiLightTakesThemOut)
{
    // Matches are looked for in the visible text and then mapped back to the marked-up one. The
    // closing mark goes directly behind the last matched letter, ahead of </B>, while a match on
    // the first letter of a tagged word opens ahead of <B>. The marks may therefore overlap other
    // tags instead of nesting in them.
    const std::vector<HiCase> cases = {
        {"inside bold, closing before </B>", "<B>hello</B> world", "O", false,
         "<B>hell<hi>o</hi></B> w<hi>o</hi>rld"},
        {"case kept", "<B>hello</B> world", "O", true, "<B>hello</B> world"},
        {"start of a tagged word", "<B>Bold</B> text", "bold", false, "<hi><B>Bold</hi></B> text"},
        {"adjacent matches both marked", "aa", "a", true, "<hi>a</hi><hi>a</hi>"},
        {"empty search", "abc", "", true, "abc"},
        {"no match", "abc", "x", true, "abc"},
        {"unclosed bracket is text", "a<b", "b", true, "a<<hi>b</hi>"},
    };
    for (const HiCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString marked = HiLight(c.text, c.find, "hi", c.doCase);
        EXPECT_EQ(marked, c.result);
        // The tag name is given in capitals here and in small letters above, so removal must
        // ignore its case. It must restore the input exactly, also where nothing was marked.
        EXPECT_EQ(UnHiLight(marked, "HI"), c.text);
    }
}

TEST(HtmlText, ControlValuesRoundTripWithEscapes)
{
    QString s = "x<CONTROL TYPE=\"edit\" WIDTH=\"40\" ID=\"ed1\" VALUE=\"old\" EXTRA=\"1\">y"
                "<CONTROL TYPE=\"CHECK\" ID=\"ck\" VALUE=\"TRUE\">";
    QString value = "untouched";
    EXPECT_FALSE(GetControlValue(s, "ED1", value)); // IDs compare with case
    // A miss leaves the caller's variable as it was.
    EXPECT_EQ(value, "untouched");
    ASSERT_TRUE(GetControlValue(s, "ck", value));
    EXPECT_EQ(value, "TRUE");

    ASSERT_TRUE(SetControlValue(s, "ed1", "a<b>c"));
    // The whole tag is written anew: fixed attribute order, type in capitals, EXTRA gone. The
    // brackets in the value are escaped, since a bare > would end the tag early. The other control
    // stays untouched.
    EXPECT_EQ(s, "x<CONTROL ID=\"ed1\" VALUE=\"a&lt;b&gt;c\" WIDTH=\"40\" TYPE=\"EDIT\">y"
                 "<CONTROL TYPE=\"CHECK\" ID=\"ck\" VALUE=\"TRUE\">");
    ASSERT_TRUE(GetControlValue(s, "ed1", value));
    EXPECT_EQ(value, "a<b>c");

    const QString before = s;
    EXPECT_FALSE(SetControlValue(s, "none", "v"));
    EXPECT_EQ(s, before);
}

TEST(HtmlText, DrawingSeamMeasuresTheStrippedTextUntilARendererIsRegistered)
{
    QImage image(200, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The metrics must come from the painter's own font, because the widths below are compared
    // exactly.
    const QFontMetrics fm(painter.font());
    THTMLDrawArgs args;
    args.Text = "<B>ab</B><BR>abcd";
    args.Rect = QRect(0, 0, 200, 40);
    args.MeasureOnly = true;
    THTMLDrawResult result;
    ASSERT_TRUE(HTMLDrawEx(&painter, args, result));
    EXPECT_EQ(result.PlainText, "ab\r\nabcd");
    // The width is that of the widest line, not of the two lines together.
    EXPECT_EQ(result.XSize, fm.horizontalAdvance("abcd"));
    EXPECT_GE(result.YSize, 2 * fm.height() - 2);
    EXPECT_TRUE(result.AnchorValue.isEmpty());

    // The stub returns values the built-in measuring would not give, so the checks below show
    // which of the two has run.
    SetHTMLRenderer([](QPainter*, const THTMLDrawArgs& a, THTMLDrawResult& r) {
        r.AnchorValue = a.Text;
        r.XSize = 7;
        return true;
    });
    HTMLDrawEx(&painter, args, result);
    EXPECT_EQ(result.XSize, 7);
    EXPECT_EQ(result.AnchorValue, args.Text);
    // The registration outlasts this test, so it has to be taken back; null also brings the
    // built-in measuring back, which the last check confirms.
    SetHTMLRenderer(nullptr);
    HTMLDrawEx(&painter, args, result);
    EXPECT_EQ(result.XSize, fm.horizontalAdvance("abcd"));
}

TEST(CellCheck, CapitalsAfterSentenceEndsOnly)
{
    // The first letter of the text is raised, and so is one that follows a sentence end and white
    // space. In "a.b" nothing separates the stop from the b, so only the a changes.
    const std::vector<TextCase> cases = {
        {"three ends", "hello. world! yes? no", "Hello. World! Yes? No"},
        {"no space after the stop", "a.b", "A.b"},
        {"two spaces", "ok.  next", "Ok.  next"},
        {"line break", "ok.\r\nnext", "Ok.\r\nnext"},
        {"non-letter first", "1. two", "1. Two"},
        {"empty", "", ""},
    };
    TCapitalCheck check;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check.Correct(0, 0, c.in), c.out);
    }
    // The base checker hands texts back unchanged; corrections come from derived classes.
    TProStringGridCheck plain;
    EXPECT_EQ(plain.Correct(1, 1, "abc. def"), "abc. def");
    EXPECT_EQ(plain.MarkError(1, 1, "abc"), "abc");
}

TEST(CellCheck, ReplaceOnceAndTheCheckersHiLight)
{
    EXPECT_EQ(Psgcheck::ReplaceOnce("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(Psgcheck::ReplaceOnce("abc", "x", "+"), "abc");
    // After a match the search skips one more character: in "aa" the first match is at 1, the
    // search goes on at 3 and the second a stays unmarked. The highlighter tested further up marks
    // both.
    const std::vector<HiCase> cases = {
        {"every match", "abc abc", "b", true, "a<E>b</E>c a<E>b</E>c"},
        {"mapped before the bold tag", "<B>Bold</B> text", "bold", false, "<E><B>Bold</E></B> text"},
        {"resumes one past a match", "aa", "a", true, "<E>a</E>a"},
        {"after a line break the tags cover the word", "a<BR>bc", "bc", true, "a<E><BR>bc</E>"},
        {"after a rule", "x<HR>yz", "z", true, "x<HR>y<E>z</E>"},
        {"case folded", "ABC", "b", false, "A<E>B</E>C"},
    };
    for (const HiCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Psgcheck::HiLight(c.text, c.find, "E", c.doCase), c.result);
    }
}

// --- rich text ----------------------------------------------------------------------------------
struct TextRun {
    QString text;
    bool bold, italic, underline, strike;
};

// Flattens the document into its fragments in reading order. A fragment ends where the character
// format changes, so a run holds text of a single format.
std::vector<TextRun> Runs(const QTextDocument& doc)
{
    std::vector<TextRun> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            runs.push_back({f.text(), c.fontWeight() >= QFont::Bold, c.fontItalic(), c.fontUnderline(),
                            c.fontStrikeOut()});
        }
    return runs;
}

TEST(RichText, ReadsTheSubsetARichEditWrites)
{
    const QString rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}{\\f1\\fswiss Arial;}}"
                        "{\\colortbl ;\\red255\\green0\\blue0;}"
                        "{\\*\\generator Riched20 5.50;}\\viewkind4\\uc1\\pard\\f0\\fs16 "
                        "plain \\b bold\\b0  \\i it\\i0  \\ul ul\\ulnone  \\strike st\\strike0\\par "
                        "\\cf1\\f1\\fs24 red\\cf0 \\tab x\\line y caf\\'e9 \\u8364?end\\par}";
    QTextDocument doc;
    ReadRtfSubset(rtf, doc);
    // The closing \par starts one more, empty paragraph, hence the newline at the end and the
    // third block.
    EXPECT_EQ(doc.toPlainText(), QString("plain bold it ul st\nred\tx\ny caf\u00e9 \u20acend\n"));
    EXPECT_EQ(doc.blockCount(), 3); // \line breaks inside the paragraph
    const auto runs = Runs(doc);
    // The text must equal a whole run, so a format that starts late or runs on past its word makes
    // the lookup fail. The pointer refers into runs, which must stay unchanged while it is used.
    auto find = [&](const QString& t) -> const TextRun* {
        for (const TextRun& r : runs)
            if (r.text == t)
                return &r;
        return nullptr;
    };
    ASSERT_TRUE(find("bold"));
    EXPECT_TRUE(find("bold")->bold);
    ASSERT_TRUE(find("it"));
    EXPECT_TRUE(find("it")->italic);
    ASSERT_TRUE(find("ul"));
    EXPECT_TRUE(find("ul")->underline);
    ASSERT_TRUE(find("st"));
    EXPECT_TRUE(find("st")->strike);

    QTextCursor c(&doc);
    // A cursor reports the format of the character before it, so it has to stand behind the r.
    c.setPosition(doc.toPlainText().indexOf("red") + 1);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList(), QStringList{"Arial"});
    // \fs counts half points, so 24 means 12 points.
    EXPECT_DOUBLE_EQ(c.charFormat().fontPointSize(), 12);
}

TEST(RichText, BrokenTextsGiveADocumentAndNoFault)
{
    // Unbalanced braces, escapes cut off or without hex digits, a negative character code, a
    // number too large for an integer, a colour index outside the table, and a skip count longer
    // than the text that is left.
    const std::vector<QString> texts = {
        "", "{", "}", "}}}{", "\\", "{\\rtf1 \\'", "{\\rtf1 \\'zz ok}", "{\\rtf1\\u-1?x}",
        "{\\rtf1\\fs99999999999999999 big}", QString(2000, '{') + "deep" + QString(2000, '}'),
        "{\\rtf1{\\colortbl\\red999;}\\cf5 x}", "{\\rtf1\\uc9\\u65 abc}"};
    for (const QString& t : texts) {
        SCOPED_TRACE(t.left(40).toStdString());
        QTextDocument doc;
        ReadRtfSubset(t, doc);
        // Getting here is the whole check; what each document holds is left open.
        SUCCEED();
    }
    QTextDocument doc;
    ReadRtfSubset(QString(2000, '{') + "deep" + QString(2000, '}'), doc);
    EXPECT_EQ(doc.toPlainText(), "deep");
    // The plain text form has no newline for the final \par, unlike the document's own text in the
    // test above.
    EXPECT_EQ(RtfPlainText("{\\rtf1 a\\par b\\par}"), "a\nb");
}

} // namespace
