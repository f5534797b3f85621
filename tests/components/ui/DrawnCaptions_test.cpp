// Captions the Ui controls draw in the room their design gives them: a caption that fits is
// drawn whole and the tooltip stays the window's hint; one that does not is never clipped by the
// control's edge but ends in "…", and the tooltip holds it whole with the hint below it.
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/UibuttonsPicture.h"
#include "components/ui/Uicheckled.h"
#include "components/ui/Uihyperctrls.h"
#include "components/ui/Uilabel.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// Pixels of column x that stand out from its first pixel (the background above the caption):
// ink the caption left at the control's edge.
int InkInColumn(const QImage& image, int x)
{
    const QColor background = image.pixelColor(x, 0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        // Sum of the three channel differences, from 0 to 765. A shade off by 30 in each channel
        // sums to 90 and is passed over, one off by 31 counts, so faint shading is not taken for
        // ink.
        const int difference = std::abs(c.red() - background.red())
                               + std::abs(c.green() - background.green())
                               + std::abs(c.blue() - background.blue());
        if (difference > 90)
            ++ink;
    }
    return ink;
}

QImage Glyph()
{
    // A 24 x 24 cell with a margin of 4 leaves a 16 x 16 square of dark blue in the middle.
    return MakeGlyphStrip(QSize(24, 24), 1, clLime, [](QPainter& p, const QRect& cell, int) {
        p.fillRect(cell.adjusted(4, 4, -4, -4), Qt::darkBlue);
    });
}

// make builds a new control for each caption, so no caption, hint or elided text is carried over
// from the case before.
struct Control {
    const char* name;
    std::function<std::unique_ptr<TUiControl>()> make;
    // The control's edges the caption would run over where it is clipped.
    bool leftEdge;
};

// The captions' controls as the windows place them.
const std::vector<Control>& Controls()
{
    // The table is built once, at the first call, and lives to the end of the program, so the
    // returned reference stays valid. No widget exists yet at that point: the lambdas build one
    // when the test calls them.
    static const std::vector<Control> controls = {
        {"toolbar button, caption below its picture",
         [] {
             auto b = std::make_unique<TTransparentButton>();
             b->resize(72, 56);
             b->SetGlyph(Glyph());
             b->SetTextAlign(ttaBottom);
             return b;
         },
         true},
        {"button with its caption centred",
         [] {
             auto b = std::make_unique<TTransparentButton>();
             b->resize(64, 30);
             return b;
         },
         true},
        {"key with a wrapped caption",
         [] {
             auto b = std::make_unique<TTransparentButton>();
             b->resize(64, 30); // two lines
             b->SetWordWrap(true);
             b->SetFrameStyle(fsRegular);
             return b;
         },
         false},
        {"label, left aligned",
         [] {
             auto l = std::make_unique<TUiLabel>();
             l->resize(120, 20);
             l->SetAlignment(taLeftJustify);
             l->Font().SetSize(10);
             return l;
         },
         false},
        {"label, centred",
         [] {
             auto l = std::make_unique<TUiLabel>();
             l->resize(120, 24);
             return l;
         },
         false},
        {"power button, caption beside its lamp",
         [] {
             auto p = std::make_unique<TUiPowerButton>();
             p->resize(90, 25);
             return p;
         },
         false},
        // The other controls that draw a caption in a room of their design.
        {"check lamp", [] { auto c = std::make_unique<TUiCheckLed>(); c->resize(100, 20); return c; },
         false},
        {"hyper button", [] { return std::make_unique<TUiHyperButton>(); }, true},
        {"shadow button", [] { return std::make_unique<TUiShadowButton>(); }, true},
        {"shape button", [] { auto b = std::make_unique<TUiShapeBtn>(); b->resize(90, 30); return b; },
         true},
        {"demo button", [] { return std::make_unique<TUiDemoButton>(); }, true},
        {"hyperlink", [] { auto l = std::make_unique<TUiHyperLink>(); l->resize(100, 20); return l; },
         false},
        {"hot picture", [] { auto h = std::make_unique<TUiHotImage>(); h->resize(100, 30); return h; },
         false},
    };
    return controls;
}

// cut is the outcome expected of every control in the table. A text with cut false has to fit the
// tightest of them, and one with cut true has to overflow the roomiest, so a new control or
// caption must suit the whole of the other list.
struct Caption {
    const char* name;
    QString text;
    QString hint;
    bool cut;
};

} // namespace

TEST(DrawnCaptions, WholeWhereTheyFitElidedWithTheirWholeTextInTheTooltipWhereTheyDoNot)
{
    const Caption captions[] = {
        {"fits, with a hint", QStringLiteral("Save"), QStringLiteral("Save a project file"), false},
        {"fits, no hint", QStringLiteral("Read"), QString(), false},
        {"cut, with a hint", QStringLiteral("Настройка связи привода"),
         QStringLiteral("Настройка связи"), true},
        {"cut, no hint", QStringLiteral("Проверка записи параметров"), QString(), true},
        {"cut, the hint is the caption", QStringLiteral("Параметры двигателя и привода"),
         QStringLiteral("Параметры двигателя и привода"), true},
    };
    for (const Control& control : Controls()) {
        for (const Caption& caption : captions) {
            SCOPED_TRACE(std::string(control.name) + ": " + caption.name);
            const std::unique_ptr<TUiControl> c = control.make();
            c->SetCaption(caption.text);
            c->setToolTip(caption.hint);
            // grab() paints the control. The checks come after it, so they see the caption and
            // tooltip as a drawing leaves them.
            const QImage drawn = c->grab().toImage();
            if (!caption.cut) {
                EXPECT_EQ(c->ShownCaption(), caption.text);
                EXPECT_EQ(c->toolTip(), caption.hint);
                EXPECT_EQ(c->Hint(), caption.hint);
                continue;
            }
            EXPECT_TRUE(c->ShownCaption().contains(kEllipsis)) << c->ShownCaption().toStdString();
            EXPECT_NE(c->ShownCaption(), caption.text);
            // A hint that is empty or equal to the caption adds no second line. Otherwise the
            // caption "Настройка связи привода" comes first and its hint "Настройка связи" follows
            // on the next line.
            const QString whole =
                caption.hint.isEmpty() || caption.hint == caption.text
                    ? caption.text
                    : caption.text + QLatin1Char('\n') + caption.hint;
            EXPECT_EQ(c->toolTip(), whole);
            // toolTip() now holds the composed text, while Hint() must still give what the window
            // set. If the two were mixed, a later drawing could take the composed text for a hint
            // and add the caption once more.
            EXPECT_EQ(c->Hint(), caption.hint);
            EXPECT_EQ(InkInColumn(drawn, drawn.width() - 1), 0) << "clipped at the right edge";
            // A centred caption that is too long runs out on both sides, so the right edge alone
            // would not catch a clipped start.
            if (control.leftEdge) {
                EXPECT_EQ(InkInColumn(drawn, 0), 0) << "clipped at the left edge";
            }
        }
    }
}

TEST(DrawnCaptions, ALanguageSwitchRenewsTheTooltipOfACutCaption)
{
    TTransparentButton button;
    // At this width the first caption is too long and the second one fits, so the tooltip goes
    // from two lines to one.
    button.resize(72, 56);
    button.SetCaption(QStringLiteral("Проверка записи"));
    button.setToolTip(QStringLiteral("Проверка записанных параметров"));
    button.grab();
    EXPECT_EQ(button.toolTip(), QStringLiteral("Проверка записи\nПроверка записанных параметров"));
    // The window sets the new language's caption, then its hint.
    button.SetCaption(QStringLiteral("Write Check"));
    button.setToolTip(QStringLiteral("Check the written parameters"));
    // The hint must be the new one already before the next drawing.
    EXPECT_EQ(button.Hint(), QStringLiteral("Check the written parameters"));
    button.grab();
    EXPECT_EQ(button.ShownCaption(), QStringLiteral("Write Check"));
    // Nothing of the old caption may stay: the new one fits, so the tooltip is the hint alone.
    EXPECT_EQ(button.toolTip(), QStringLiteral("Check the written parameters"));
}
