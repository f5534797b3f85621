// The HTML renderer through the core's HTMLDrawEx: the tag tables, colours and entities, measured
// sizes and line counts against the font's own measure, the plain text, anchors and controls hit
// at computed points, hover and focus results, alignment and indent, a few colour probes, and
// texts that must not stall a paint.
#include "components/grid/core/Psghtmle.h"
#include "components/grid/html/HTMLTags.h"
#include "components/grid/html/Psghtml.h"
#include "components/grid/html/Picturecontainer.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

QFont TestFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(9);
    return f;
}

// A white canvas with the pinned font and a black pen.
struct Canvas {
    QImage Image;
    QPainter Painter;
    explicit Canvas(QSize size = QSize(400, 200)) : Image(size, QImage::Format_RGB32)
    {
        Image.fill(Qt::white);
        Painter.begin(&Image);
        Painter.setFont(TestFont());
        Painter.setPen(Qt::black);
    }
};

struct Outcome {
    bool Hit = false;
    THTMLDrawResult R;
};

Outcome Draw(QPainter& p, const QString& text, const QRect& rect, std::function<void(THTMLDrawArgs&)> more = nullptr)
{
    THTMLDrawArgs a;
    a.Text = text;
    a.Rect = rect;
    if (more)
        more(a);
    Outcome run;
    run.Hit = HTMLDrawEx(&p, a, run.R);
    return run;
}

Outcome Measure(const QString& text, int width = 400, std::function<void(THTMLDrawArgs&)> more = nullptr)
{
    Canvas c;
    return Draw(c.Painter, text, QRect(0, 0, width, 10000), [&](THTMLDrawArgs& a) {
        a.MeasureOnly = true;
        if (more)
            more(a);
    });
}

int Gh()
{
    return QFontMetrics(TestFont()).height();
}

int Advance(const QString& s, QFont f = TestFont())
{
    return QFontMetrics(f).horizontalAdvance(s);
}

// --- the language's tables -----------------------------------------------------------------

TEST(HtmlTags, ColourValues)
{
    struct Case {
        const char* Value;
        platform::TColor Expected;
    };
    const Case cases[] = {
        {"#ff0000", 0x0000FF},        // hex digits read upper-cased, red first
        {"#00FF00", 0x00FF00},
        {"#0000ff", 0xFF0000},
        {"#FF", 0x0000FF},            // missing pairs are 0
        {"#", 0x000000},
        {"clRed", 0x0000FF},          // names compared after lower-casing
        {"CLNAVY", 0x800000},
        {"clHighlight", platform::clHighlight},
        {"clInfoBk", platform::clInfoBk},
        {"cl3DDkShadow", platform::cl3DDkShadow},
        {"red", platform::clBlack},   // not in the table
        {"", platform::clBlack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmllang::ColorValue(QString::fromUtf8(c.Value)), c.Expected) << c.Value;
}

TEST(HtmlTags, EntitiesLineEndsAndTheHashRule)
{
    struct Case {
        const char* In;
        QString Out;
    };
    const Case cases[] = {
        {"a&amp;b", "a&&b"},
        {"a&AMP;b", "a&&b"},
        {"&quot;x&quot;", "\"x\""},
        {"&sect;&permil;&reg;&copy;&para;&trade;&euro;", QString::fromUtf8("§‰®©¶™€")},
        {"&amp;amp;", "&&&"},                      // passes repeat until nothing changes
        {"&lt;B&gt;", "&lt;B&gt;"},                // replaced per piece, later
        {"a\r\nb", "a<BR>b"},
        {"<#12>x", "#12x"},
        {"<#1> <#2>", "#1 <#2>"},                  // the first only
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmllang::PrepareText(QString::fromUtf8(c.In)), c.Out) << c.In;
    EXPECT_EQ(htmllang::ReplacePieceEntities("a&nbsp;b&LT;c&gt;"), "a b<c>");
}

// --- measuring ----------------------------------------------------------------------------

TEST(HtmlMeasure, SizesLinesAndPlainText)
{
    struct Case {
        const char* Text;
        int Lines;
        QString Plain;
        QString WidthOf; // XSize equals the pinned font's width of this text (empty: not checked)
    };
    const Case cases[] = {
        {"", 1, "", ""},
        {"a<BR>b", 2, "a\rb", "a"},
        {"ab<FONT COLOR=\"clRed\">cd</FONT>", 1, "abcd", "abcd"},
        {"<T>ab</T>", 1, "ab", "ab"},                        // unknown tags vanish
        {"abc<", 1, "abc", "abc"},                           // a "<" without ">" ends the text
        {"abc<b x=\"1\" tail", 1, "abc", "abc"},
        {"&lt;B&gt;x", 1, "<B>x", "<B>x"},                   // never a tag
        {"a<Z>hidden</Z>b", 1, "ahiddenb", "ab"},            // hidden: plain text only
        {"<UL><LI>x</UL>", 1, "x", ""},
        {"<UL><LI>x<LI>y</UL>", 2, "xy", ""},                // a second item starts a line
        {"a</P>b</L>c", 3, "abc", ""},
        {"a<HR>b", 2, "ab", ""},
        {"x&nbsp;y", 1, "x y", "x y"},
    };
    for (const Case& c : cases) {
        const Outcome run = Measure(QString::fromUtf8(c.Text));
        EXPECT_FALSE(run.Hit) << c.Text;
        EXPECT_EQ(run.R.YSize, c.Lines * Gh()) << c.Text;
        EXPECT_EQ(run.R.PlainText, c.Plain) << c.Text;
        // Pieces are measured one by one: each boundary may round by a pixel.
        if (!c.WidthOf.isEmpty()) {
            EXPECT_NEAR(run.R.XSize, Advance(c.WidthOf), 1) << c.Text;
        }
    }
    EXPECT_EQ(Measure("").R.XSize, 0);
}

TEST(HtmlMeasure, FontTagsChangeTheMeasure)
{
    QFont bold = TestFont();
    bold.setBold(true);
    EXPECT_EQ(Measure("<b>ab</B>").R.XSize, Advance("ab", bold));
    EXPECT_EQ(Measure("<B>ab</b>cd").R.XSize, Advance("ab", bold) + Advance("cd"));
    struct Size {
        const char* Tag;
        int Points; // 0: the size stays
    };
    const Size sizes[] = {{"1", 8}, {"3", 12}, {"5", 16}, {"20", 20}, {"0", 0}, {"-4", 0}, {"5000", 0}, {"x", 0}};
    for (const Size& s : sizes) {
        QFont f = TestFont();
        if (s.Points)
            f.setPointSize(s.Points);
        const Outcome run = Measure(QStringLiteral("<FONT SIZE=\"%1\">Wg</FONT>").arg(QLatin1String(s.Tag)));
        EXPECT_EQ(run.R.XSize, Advance("Wg", f)) << s.Tag;
        // A line is never lower than "gh" in the font it starts with.
        EXPECT_EQ(run.R.YSize, std::max(Gh(), QFontMetrics(f).height())) << s.Tag;
    }
    // Sub- and superscript each reserve a quarter of the text height.
    EXPECT_EQ(Measure("x<SUP>2</SUP>").R.YSize, Gh() + Gh() / 4);
    EXPECT_EQ(Measure("x<SUB>2</SUB>y<SUP>3</SUP>").R.YSize, Gh() + 2 * (Gh() / 4));
}

TEST(HtmlMeasure, WrappingAndEllipsis)
{
    const int two = Advance("alpha beta");
    // With WordWrap two words in a rectangle narrower than both take two lines.
    const auto wrap = [](THTMLDrawArgs& a) { a.WordWrap = true; };
    Outcome run = Measure("alpha beta", two - 5, wrap);
    EXPECT_EQ(run.R.YSize, 2 * Gh());
    EXPECT_EQ(run.R.XSize, Advance("alpha")); // the trailing blank is not counted
    // A single word wider than the rectangle stays on one line.
    EXPECT_EQ(Measure("alphabetagamma", 20, wrap).R.YSize, Gh());
    // "&nbsp;" is no wrap point.
    EXPECT_EQ(Measure("alpha&nbsp;beta", two - 5, wrap).R.YSize, Gh());
    // A word continued after a tag is never split at the tag.
    EXPECT_EQ(Measure("xx <FONT COLOR=\"clRed\">alp</FONT>habeta", Advance("xx alp") + 2, wrap).R.YSize, Gh());
    // Without WordWrap the line keeps one overflowing piece and drops the rest.
    run = Measure("<B>alpha</B> beta<BR>gamma", Advance("alp"));
    EXPECT_EQ(run.R.YSize, Gh());
    EXPECT_EQ(run.R.PlainText, "alpha beta");
}

TEST(HtmlMeasure, ImagesFromTheImageList)
{
    QList<QImage> images;
    QImage red(10, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    images << red;
    const auto withImages = [&](THTMLDrawArgs& a) { a.Images = &images; };
    Outcome run = Measure("<IMG SRC=\"IDX:0\">", 400, withImages);
    EXPECT_EQ(run.R.XSize, 10);
    EXPECT_EQ(run.R.YSize, 30);
    run = Measure("<IMG SRC=\"IDX:0\" WIDTH=\"20\" HEIGHT=\"5\">", 400, withImages);
    EXPECT_EQ(run.R.XSize, 20);
    EXPECT_EQ(run.R.YSize, Gh());
    // An index out of range, a missing list, a missing picture: nothing, no space.
    for (const char* t : {"<IMG SRC=\"IDX:1\">", "<IMG SRC=\"IDX:-1\">", "<IMG SRC=\"IDX:x\">", "<IMG SRC=\"pic\">",
                          "<IMG SRC=\"http://host/p.png\">", "<IMG>"})
        EXPECT_EQ(Measure(t, 400, withImages).R.XSize, 0) << t;
    EXPECT_EQ(Measure("<IMG SRC=\"IDX:0\">").R.XSize, 0);
}

TEST(HtmlMeasure, ImagesByNameAndByAddress)
{
    QImage blue(12, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(blue.save(&out, "PNG"));

    TPictureContainer container;
    TPictureItem* item = container.Items()->Add();
    item->SetName(QStringLiteral("Logo"));
    QBuffer in(&png);
    in.open(QIODevice::ReadOnly);
    item->Picture()->LoadFromStream(&in);
    THTMLPictureCache cache;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(blue.scaled(20, 6).save(file));

    const auto withStores = [&](THTMLDrawArgs& a) {
        a.PictureContainer = &container;
        a.PictureCache = &cache;
    };
    // A name is found whatever its case; an address is loaded into the cache once.
    for (const char* name : {"<IMG SRC=\"logo\">", "<IMG SRC=\"LOGO\">"}) {
        const Outcome run = Measure(name, 400, withStores);
        EXPECT_EQ(run.R.XSize, 12) << name;
        EXPECT_EQ(run.R.YSize, std::max(8, Gh())) << name;
    }
    const QString address = QStringLiteral("<IMG SRC=\"file://") + file + QStringLiteral("\">");
    EXPECT_EQ(Measure(address, 400, withStores).R.XSize, 20);
    EXPECT_EQ(Measure(address, 400, withStores).R.XSize, 20);
    EXPECT_EQ(cache.Count(), 1);
    // An address that cannot be fetched takes no space and is not added again on every paint.
    const QString missing = QStringLiteral("<IMG SRC=\"file://") + dir.filePath(QStringLiteral("none.png")) +
                            QStringLiteral("\">");
    EXPECT_EQ(Measure(missing, 400, withStores).R.XSize, 0);
    EXPECT_EQ(Measure(missing, 400, withStores).R.XSize, 0);
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(Measure("<IMG SRC=\"other\">", 400, withStores).R.XSize, 0);
}

// --- hit testing --------------------------------------------------------------------------

struct HitFixture : ::testing::Test {
    Canvas C;
    const QRect Rect {10, 10, 300, 100};
    // Hit-tests Text at (x, y) with the second pass not painting.
    Outcome HitAt(const QString& text, int x, int y, std::function<void(THTMLDrawArgs&)> more = nullptr)
    {
        return Draw(C.Painter, text, Rect, [&](THTMLDrawArgs& a) {
            a.HitTestOnly = true;
            a.X = x;
            a.Y = y;
            if (more)
                more(a);
        });
    }
    int Left() const { return Rect.left() + 1; }
    int MidLine(int line = 0) const { return Rect.top() + line * Gh() + Gh() / 2; }
};

TEST_F(HitFixture, AnchorsUnderThePoint)
{
    const QString text = "x <A HREF=\"p1\">link</A> y <A NAME=\"second\">two</A>";
    const int linkLeft = Left() + Advance("x ");
    Outcome run = HitAt(text, linkLeft + Advance("link") / 2, MidLine());
    EXPECT_TRUE(run.Hit);
    EXPECT_EQ(run.R.AnchorValue, "p1");
    EXPECT_EQ(run.R.MouseLink, 1);
    EXPECT_EQ(run.R.AnchorCount, 2);
    EXPECT_EQ(run.R.HoverRect, QRect(QPoint(linkLeft, Rect.top()), QPoint(linkLeft + Advance("link") - 1, Rect.top() + Gh() - 1)));

    run = HitAt(text, Left() + Advance("x link y ") + 2, MidLine());
    EXPECT_TRUE(run.Hit);
    EXPECT_EQ(run.R.AnchorValue, "second"); // any attribute word before the quoted value
    EXPECT_EQ(run.R.MouseLink, 2);

    // Off the anchors: no hit, and AnchorValue and HoverRect stay as the caller passed them.
    THTMLDrawResult kept;
    kept.AnchorValue = "before";
    kept.HoverRect = QRect(1, 2, 3, 4);
    THTMLDrawArgs a;
    a.Text = text;
    a.Rect = Rect;
    a.HitTestOnly = true;
    a.X = Left() + 1;
    a.Y = MidLine();
    EXPECT_FALSE(HTMLDrawEx(&C.Painter, a, kept));
    EXPECT_EQ(kept.AnchorValue, "before");
    EXPECT_EQ(kept.HoverRect, QRect(1, 2, 3, 4));
    EXPECT_EQ(kept.MouseLink, -1);
    // Below the text: nothing either.
    EXPECT_FALSE(HitAt(text, linkLeft + 2, MidLine(2)).Hit);
}

TEST_F(HitFixture, AnchorOnASecondLineAndTheFocusAnchor)
{
    const QString text = "first<BR><A HREF=\"a\">one</A> <A HREF=\"b\">two</A>";
    const Outcome run = HitAt(text, Left() + 2, MidLine(1), [](THTMLDrawArgs& a) { a.FocusLink = 1; });
    EXPECT_TRUE(run.Hit);
    EXPECT_EQ(run.R.AnchorValue, "a");
    EXPECT_EQ(run.R.MouseLink, 1);
    EXPECT_EQ(run.R.FocusAnchor, "b"); // FocusLink counts from 0
    EXPECT_EQ(run.R.HoverRect.top(), Rect.top() + Gh());
}

TEST_F(HitFixture, EmbeddedControls)
{
    const QString text = "go <CONTROL TYPE=\"button\" WIDTH=\"60\" ID=\"b1\" VALUE=\"a&lt;b\"> "
                         "<CONTROL TYPE=\"CHECK\" WIDTH=\"20\" ID=\"c1\" VALUE=\"TRUE\">";
    const int buttonLeft = Left() + Advance("go ");
    Outcome run = HitAt(text, buttonLeft + 30, Rect.top() + 12);
    EXPECT_TRUE(run.Hit);
    EXPECT_EQ(run.R.AnchorValue, "ctrl");
    EXPECT_EQ(run.R.ControlID, "b1");
    EXPECT_EQ(run.R.ControlKind, "BUTTON");
    EXPECT_EQ(run.R.ControlValue, "a<b");
    EXPECT_EQ(run.R.ControlRect.left(), buttonLeft);
    EXPECT_EQ(run.R.ControlRect.width(), 60);
    EXPECT_EQ(run.R.ControlRect.height(), 24);
    EXPECT_EQ(run.R.YSize, 24);

    const int checkLeft = buttonLeft + 60 + Advance(" ");
    run = HitAt(text, checkLeft + 8, run.R.ControlRect.bottom() - 8);
    EXPECT_TRUE(run.Hit);
    EXPECT_EQ(run.R.ControlKind, "CHECK");
    EXPECT_EQ(run.R.ControlValue, "TRUE");
    EXPECT_EQ(run.R.ControlRect.size(), QSize(16, 16));

    // Off the controls the control results are empty.
    run = HitAt(text, Left() + 1, Rect.top() + 12);
    EXPECT_FALSE(run.Hit);
    EXPECT_TRUE(run.R.ControlID.isEmpty());
    EXPECT_TRUE(run.R.ControlRect.isNull());
    // A control without WIDTH takes no space and is never hit.
    run = HitAt("<CONTROL TYPE=\"BUTTON\" ID=\"b\">x", Left() + 2, MidLine());
    EXPECT_FALSE(run.Hit);
    EXPECT_EQ(run.R.YSize, Gh());
}

TEST_F(HitFixture, AlignmentAndIndentPlaceTheLine)
{
    const int w = Advance("link");
    const int right = Rect.left() + Rect.width();
    struct Case {
        const char* Text;
        int ExpectedLeft;
    };
    const Case cases[] = {
        {"<P ALIGN=\"RIGHT\"><A HREF=\"x\">link</A></P>", right - w},
        {"<P ALIGN=\"CENTER\"><A HREF=\"x\">link</A></P>", Left() + (Rect.width() - 1 - w) / 2},
        {"<P ALIGN=\"right left\"><A HREF=\"x\">link</A></P>", Left()}, // the last match wins
        {"<P INDENT=\"20\"><A HREF=\"x\">link</A></P>", Left() + 20},
        {"<IND X=\"40\"><A HREF=\"x\">link</A>", Left() + 40},
    };
    for (const Case& c : cases) {
        const Outcome run = HitAt(c.Text, c.ExpectedLeft + 2, MidLine());
        EXPECT_TRUE(run.Hit) << c.Text;
        EXPECT_EQ(run.R.HoverRect.left(), c.ExpectedLeft) << c.Text;
    }
}

// --- drawing ------------------------------------------------------------------------------

// The colour found most often in a rectangle of the image, white excluded.
QRgb InkIn(const QImage& image, const QRect& r)
{
    std::map<QRgb, int> count;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++count[image.pixel(x, y)];
    QRgb best = qRgb(255, 255, 255);
    int most = 0;
    for (const auto& [rgb, n] : count)
        if (n > most) {
            most = n;
            best = rgb;
        }
    return best;
}

TEST(HtmlDraw, ColoursOfTextAndHighlight)
{
    struct Case {
        const char* Text;
        QRgb Ink;
    };
    const Case cases[] = {
        {"\u2588\u2588", qRgb(0, 0, 0)},
        {"<FONT COLOR=\"#ff0000\">\u2588\u2588</FONT>", qRgb(255, 0, 0)},
        {"<FONT COLOR=\"clRed\">\u2588\u2588</FONT>", qRgb(255, 0, 0)},
        {"<FONT COLOR=\"red\">\u2588\u2588</FONT>", qRgb(0, 0, 0)},
        {"<HI>  </HI>", platform::ToQRgb(platform::clHighlight)},
        {"<FONT BGCOLOR=\"clLime\">  </FONT>", qRgb(0, 255, 0)},
        {"<A HREF=\"x\">\u2588\u2588</A>", qRgb(0, 0, 255)},
    };
    for (const Case& c : cases) {
        Canvas cv(QSize(100, 40));
        cv.Painter.setBrush(Qt::NoBrush);
        Draw(cv.Painter, QString::fromUtf8(c.Text), QRect(0, 0, 100, 40));
        cv.Painter.end();
        EXPECT_EQ(InkIn(cv.Image, QRect(1, 0, Advance("  ") - 1, Gh())), c.Ink) << c.Text;
    }
    // While Selected the tags change no colour.
    Canvas cv(QSize(100, 40));
    Draw(cv.Painter, "<FONT COLOR=\"clRed\">\u2588\u2588</FONT>", QRect(0, 0, 100, 40),
         [](THTMLDrawArgs& a) { a.Selected = true; });
    cv.Painter.end();
    EXPECT_EQ(InkIn(cv.Image, QRect(1, 0, 10, Gh())), qRgb(0, 0, 0));
}

// Ink below the baseline of letters without descenders is an underline.
bool UnderlinedAt(const QImage& image, int left, int right)
{
    const QFontMetrics fm(TestFont());
    for (int y = fm.ascent() + 1; y < fm.height(); ++y)
        for (int x = left; x < right; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

TEST(HtmlDraw, HoverStyleFocusAndUnderline)
{
    const QString two = "<A HREF=\"1\">aaaa</A> <A HREF=\"2\">aaaa</A>";
    const int first = 1 + Advance("aaaa");
    const int second = 1 + Advance("aaaa ");
    struct Case {
        bool HoverOnly;
        int HoverLink;
        bool FirstUnderlined, SecondUnderlined;
    };
    for (const Case& c : {Case{false, -1, true, true}, Case{true, 1, true, false}, Case{true, 2, false, true}}) {
        Canvas cv(QSize(200, 30));
        Draw(cv.Painter, two, QRect(0, 0, 200, 30), [&](THTMLDrawArgs& a) {
            a.HoverOnly = c.HoverOnly;
            a.HoverLink = c.HoverLink;
        });
        cv.Painter.end();
        EXPECT_EQ(UnderlinedAt(cv.Image, 2, first - 1), c.FirstUnderlined) << c.HoverLink;
        EXPECT_EQ(UnderlinedAt(cv.Image, second + 1, second + Advance("aaaa") - 1), c.SecondUnderlined) << c.HoverLink;
    }
    // "</UL>" with no open list ends the underline; with a list it closes the list.
    for (const auto& [text, underlined] : {std::pair{"<U>aa</UL>aaaa", false}, std::pair{"<UL><U>aa</UL>aaaa", true}}) {
        Canvas cv(QSize(200, 30));
        Draw(cv.Painter, text, QRect(0, 0, 200, 30));
        cv.Painter.end();
        EXPECT_EQ(UnderlinedAt(cv.Image, 1 + Advance("aa") + 2, 1 + Advance("aaaaaa") - 1), underlined) << text;
    }
    // FocusLink 0 frames the first anchor (a dotted rectangle one pixel left of its text).
    Canvas cv(QSize(200, 30));
    const Outcome focused = Draw(cv.Painter, two, QRect(0, 0, 200, 30), [](THTMLDrawArgs& a) { a.FocusLink = 0; });
    cv.Painter.end();
    EXPECT_EQ(focused.R.FocusAnchor, "1");
    bool frame = false;
    for (int y = 0; y < Gh(); ++y)
        frame |= cv.Image.pixel(0, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(frame);
}

TEST(HtmlDraw, PlainTextHoldsEachLineOncePerPass)
{
    Canvas cv;
    EXPECT_EQ(Draw(cv.Painter, "a<BR>b", QRect(0, 0, 100, 100)).R.PlainText, "a\ra\rbb");
    EXPECT_EQ(Measure("a<BR>b").R.PlainText, "a\rb");
}

TEST(HtmlDraw, BlinkingTextIsHiddenInTheOffPhase)
{
    for (bool on : {true, false}) {
        Canvas cv(QSize(100, 30));
        Draw(cv.Painter, "<BLINK>\u2588\u2588</BLINK>", QRect(0, 0, 100, 30), [&](THTMLDrawArgs& a) { a.BlinkOn = on; });
        cv.Painter.end();
        EXPECT_EQ(InkIn(cv.Image, QRect(1, 0, 10, Gh())), on ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << on;
    }
}

TEST(HtmlDraw, FillsMarksAndPrintedPictures)
{
    QList<QImage> images;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    images << red;
    struct Case {
        const char* Text;
        QPoint Probe;   // canvas point
        QRgb Colour;
        bool Print = false;
    };
    const int below = Gh() + 1; // just under the first line
    const Case cases[] = {
        {"<BODY BGCOLOR=\"clYellow\">x", QPoint(98, 38), qRgb(255, 255, 0)},       // the whole rectangle
        {"<BODY BGCOLOR=\"#00FF00\">x", QPoint(98, 38), qRgb(0, 255, 0)},
        {"<BODY BGCOLOR=\"yellow\">x", QPoint(98, 38), qRgb(255, 255, 255)},       // neither "cl" nor "#"
        {"<P BGCOLOR=\"clAqua\">x</P>", QPoint(98, 2), qRgb(0, 255, 255)},         // the rest of the line
        {"<P BGCOLOR=\"clAqua\">x</P><BR>y", QPoint(98, below + 2), qRgb(255, 255, 255)},
        {"<E>xxxx</E>", QPoint(4, Gh() - 1), qRgb(255, 0, 0)},                       // the zig-zag
        {"<IMG SRC=\"IDX:0\">", QPoint(15, 15), qRgb(255, 255, 255)},                // screen: natural size
        {"<IMG SRC=\"IDX:0\">", QPoint(15, 15), qRgb(255, 0, 0), true},              // printed: scaled by ResFactor
    };
    for (const Case& c : cases) {
        Canvas cv(QSize(100, 40));
        Draw(cv.Painter, QString::fromUtf8(c.Text), QRect(0, 0, 100, 40), [&](THTMLDrawArgs& a) {
            a.Images = &images;
            a.Print = c.Print;
            a.ResFactor = 2;
        });
        cv.Painter.end();
        EXPECT_EQ(cv.Image.pixel(c.Probe), c.Colour) << c.Text << " print " << c.Print;
    }
}

TEST(HtmlDraw, StopsBelowTheRectangleAndRestoresThePainter)
{
    Canvas cv;
    const QString tall = "1<BR>2<BR>3<BR>4<BR>5<BR>6";
    QFont before = cv.Painter.font();
    cv.Painter.setBrush(Qt::green);
    const Outcome drawn = Draw(cv.Painter, "<B><FONT SIZE=\"5\">" + tall, QRect(0, 0, 100, 2 * Gh()));
    EXPECT_EQ(cv.Painter.font(), before);
    EXPECT_EQ(cv.Painter.brush().color(), QColor(Qt::green));
    const Outcome measured = Measure(tall, 100);
    EXPECT_EQ(measured.R.YSize, 6 * Gh());
    EXPECT_LT(drawn.R.YSize, measured.R.YSize);
}

TEST(HtmlDraw, NullCanvasMeasuresInTheApplicationFont)
{
    THTMLDrawArgs a;
    a.Text = "<B>ab</B>";
    a.Rect = QRect(0, 0, 100, 100);
    a.MeasureOnly = true;
    THTMLDrawResult r;
    EXPECT_FALSE(HTMLDrawEx(nullptr, a, r));
    EXPECT_GT(r.XSize, 0);
}

// --- texts that must not stall ------------------------------------------------------------

TEST(HtmlBadInput, EndsAndStaysSane)
{
    const QString many = QString("<A HREF=\"x\">a</A> ").repeated(5000);
    const QString lists = QString("<UL>").repeated(10000) + "<LI>deep" + QString("</UL>").repeated(10000);
    const QString entities = QString("&amp;&lt;&nbsp;&euro;").repeated(5000);
    const QString tags = QString("<B><I><U>").repeated(10000) + "x";
    const QString unclosed = QString("<B x=\"").repeated(5000);
    const QString bigAttr = "<FONT FACE=\"" + QString(100000, 'x') + "\">a";
    const QString words = QString("word ").repeated(20000);
    const QString absurd = "<FONT SIZE=\"99999999999999999999\">a</FONT><P INDENT=\"-99999999\">b"
                           "<IMG SRC=\"IDX:99999999999\" WIDTH=\"-5\" HEIGHT=\"99999999999\">"
                           "<CONTROL TYPE=\"EDIT\" WIDTH=\"99999999999\" ID=\"e\"><IND X=\"99999999999\">c>";
    const QString icons = "<IMG SRC=\"SSYS:/tmp\"><IMG SRC=\"LSYS:3\"><IMG SRC=\"SSYS:none.txt\"><IMG SRC=\"LSYS:99\">"
                          "<IMG SRC=\"SSYS:\"><BODY BACKGROUND=\"nothing\" BGCOLOR=\"#zz\">x";
    for (const QString& text : {many, lists, entities, tags, unclosed, bigAttr, words, absurd, icons, QString(">"), QString("<"),
                                QString("<A HREF=x>y</A>"), QString("<A HREF=\"x>y</A>")}) {
        for (bool wrap : {false, true}) {
            Canvas cv(QSize(200, 100));
            const Outcome m = Measure(text, 200, [&](THTMLDrawArgs& a) { a.WordWrap = wrap; });
            EXPECT_GE(m.R.YSize, Gh());
            EXPECT_GE(m.R.XSize, 0);
            Draw(cv.Painter, text, QRect(0, 0, 200, 100), [&](THTMLDrawArgs& a) {
                a.WordWrap = wrap;
                a.X = 20;
                a.Y = 5;
            });
        }
    }
}

} // namespace
