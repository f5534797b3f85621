// A caption a control draws in a room its design fixes: whole where it fits, else ended in "…",
// on one line or wrapped; and the control's tooltip, which holds the hint the window gave it
// while the caption fits and the whole caption with the hint below it while it is cut.
#include "platform/ElidedCaption.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Family and pixel size are both set here, so the widths the cases are built from don't hang on
// the application's default font or on the screen's resolution.
QFontMetrics Metrics()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    return QFontMetrics(font);
}

// With mnemonics on, Qt measures the text as it is drawn, so the "&" of "&Com Setup" takes no
// width. With them off the "&" is a character like the others. The flag must match the one handed
// to FitLine, or room and result are measured by different rules.
int Width(const QString& text, bool mnemonics = true)
{
    return Metrics().size(mnemonics ? Qt::TextShowMnemonic : 0, text).width();
}

struct LineCase {
    const char* name;
    QString text;
    // A relative room keeps the cases free of pixel numbers: 0 is the exact fit and -1 the largest
    // room that still cuts.
    int room; // < 0: the text's own width plus this
    bool mnemonics;
    bool cut;
    QString shown; // where given, exactly; else a head of the text and "…"
};

} // namespace

TEST(ElidedCaption, OneLine)
{
    const QString ellipsis(kEllipsis);
    const LineCase cases[] = {
        {"fits exactly", QStringLiteral("Com Setup"), 0, true, false, QStringLiteral("Com Setup")},
        {"fits with room", QStringLiteral("Com Setup"), 20, true, false, QStringLiteral("Com Setup")},
        {"one point short", QStringLiteral("Com Setup"), -1, true, true, {}},
        {"Cyrillic, much too long", QStringLiteral("Настройка связи"), -40, true, true, {}},
        {"Han", QStringLiteral("通訊設定通訊設定"), -20, true, true, {}},
        {"accelerator not counted", QStringLiteral("&Com Setup"), 0, true, false,
         QStringLiteral("&Com Setup")},
        {"accelerator counted as a character", QStringLiteral("R&D"), -1, false, true, {}},
        {"no room at all", QStringLiteral("Com Setup"), -1000, true, true, ellipsis},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // For "no room at all" this comes out below zero, and the ellipsis alone is still
        // expected.
        const int room = Width(c.text, c.mnemonics) + c.room;
        // Starting from the opposite of the expected value makes the check fail if FitLine leaves
        // the flag unwritten.
        bool cut = !c.cut;
        const QString shown = FitLine(Metrics(), c.text, room, &cut, c.mnemonics);
        EXPECT_EQ(cut, c.cut);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown, c.shown);
            continue;
        }
        // This has to hold before the next check, which takes off the last character as the
        // ellipsis and compares what is left with the head of the text.
        ASSERT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
        EXPECT_TRUE(c.text.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_LE(Width(shown, c.mnemonics), room);
    }
}

TEST(ElidedCaption, AnAcceleratorMarkNeverUnderlinesTheEllipsis)
{
    // Cut just before the marked letter, the mark goes with it.
    const QString text = QStringLiteral("Write &Check");
    // Going up one pixel at a time, from the width of "Write " to one short of the whole text,
    // passes the rooms where the cut falls right beside the mark.
    for (int room = Width(QStringLiteral("Write ")); room < Width(text); ++room) {
        const QString shown = FitLine(Metrics(), text, room);
        EXPECT_FALSE(shown.endsWith(QStringLiteral("&") + kEllipsis)) << shown.toStdString();
    }
    // A mark before a letter that still shows stays.
    const QString shown = FitLine(Metrics(), QStringLiteral("&Write Check"), Width(QStringLiteral("Write C")));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("&W"))) << shown.toStdString();
    // A doubled "&&" stands for one literal ampersand, while the single "&" only marks a letter
    // and goes.
    EXPECT_EQ(PlainCaption(QStringLiteral("&Write && Check")), QStringLiteral("Write & Check"));
}

TEST(ElidedCaption, Wrapped)
{
    const QFontMetrics metrics = Metrics();
    const int line = metrics.height();
    const QString text = QStringLiteral("Fill in parameters as below with correct values");
    // The rooms below are fractions of this one-line width. Half of it with three lines leaves
    // slack for the uneven ends of wrapped lines; a third of it with two lines cannot hold the
    // text.
    const int wide = Width(text);
    struct Case {
        const char* name;
        QString text;
        QSize room;
        bool cut;
        // Rows that fit never reach this comparison, which is why the one that wraps to three
        // lines can carry 1.
        int lines; // of the shown text, where cut
    } cases[] = {
        {"fits on one line", text, {wide, line}, false, 1},
        {"fits on three lines", text, {wide / 2, 3 * line}, false, 1},
        {"two of its lines show", text, {wide / 3, 2 * line}, true, 2},
        {"one line shows", text, {wide / 3, line}, true, 1},
        {"a word too long for the width", QStringLiteral("Parameterverwaltung ab"),
         {Width(QStringLiteral("Parameter")), 4 * line}, true, 2},
    };
    // In the last row height is not what cuts: there are four lines of room, but the first word is
    // wider than the room, so it cannot be whole on a line of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool cut = !c.cut;
        const QString shown = FitWrapped(metrics, c.text, c.room, &cut);
        EXPECT_EQ(cut, c.cut) << shown.toStdString();
        // The shown text is wrapped once more by Qt in the same width, with far more height than
        // needed, so a line that would break again shows up as a box too high for the room.
        const QRect box = metrics.boundingRect(QRect(0, 0, c.room.width(), 100000),
                                               Qt::TextWordWrap | Qt::TextShowMnemonic, shown);
        EXPECT_LE(box.width(), c.room.width()) << shown.toStdString();
        EXPECT_LE(box.height(), c.room.height()) << shown.toStdString();
        if (!c.cut) {
            // A text that fits comes back as it was, with no line breaks put in; the wrapping is
            // left to the drawing.
            EXPECT_EQ(shown, c.text);
            continue;
        }
        // A cut text carries its own line breaks, so its lines can be counted by splitting.
        EXPECT_EQ(shown.split(u'\n').size(), c.lines) << shown.toStdString();
        // The ellipsis is looked for anywhere, since a word too long for the width may be cut on a
        // line before the last.
        EXPECT_TRUE(shown.contains(kEllipsis)) << shown.toStdString();
    }
}

TEST(ElidedCaption, TheTooltipHoldsTheHintAndTheWholeCaptionWhileItIsCut)
{
    struct Case {
        const char* name;
        QString hint;
        bool cut;
        QString tip;
    } cases[] = {
        {"fits, with a hint", QStringLiteral("Communication setup"), false,
         QStringLiteral("Communication setup")},
        {"fits, no hint", QString(), false, QString()},
        {"cut, with a hint", QStringLiteral("Communication setup"), true,
         QStringLiteral("Com Setup\nCommunication setup")},
        {"cut, no hint", QString(), true, QStringLiteral("Com Setup")},
        {"cut, the hint is the caption", QStringLiteral("Com Setup"), true,
         QStringLiteral("Com Setup")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget control;
        CaptionTip tip;
        control.setToolTip(c.hint);
        // The hint is handed on before the caption is shown, so the tip knows it by the time it
        // has to put the caption above it.
        tip.ToolTipChanged(&control);
        tip.Shown(&control, QStringLiteral("Com Setup"),
                  c.cut ? QStringLiteral("Com S") + kEllipsis : QStringLiteral("Com Setup"), c.cut);
        EXPECT_EQ(control.toolTip(), c.tip);
        // The control's tooltip may now hold caption and hint together, yet Hint() must still give
        // the window's text alone.
        EXPECT_EQ(tip.Hint(), c.hint);
        EXPECT_EQ(tip.Cut(), c.cut);
    }
}

TEST(ElidedCaption, AHintSetWhileTheCaptionIsCutJoinsItAndStaysWhenItFitsAgain)
{
    QWidget control;
    CaptionTip tip;
    // The control hands on the tooltip changes the window makes.
    const auto setTip = [&](const QString& text) {
        control.setToolTip(text);
        tip.ToolTipChanged(&control);
    };
    setTip(QStringLiteral("Old hint"));
    tip.Shown(&control, QStringLiteral("Write Check"), QStringLiteral("Write C") + kEllipsis, true);
    EXPECT_EQ(control.toolTip(), QStringLiteral("Write Check\nOld hint"));
    EXPECT_EQ(tip.Hint(), QStringLiteral("Old hint"));
    // Shown is not called again here: the change alone must put the caption back above the new
    // hint. Taking the joined text for the hint would make the tooltip grow with each change.
    setTip(QStringLiteral("New hint")); // a language switch
    EXPECT_EQ(control.toolTip(), QStringLiteral("Write Check\nNew hint"));
    EXPECT_EQ(tip.Hint(), QStringLiteral("New hint"));
    tip.Shown(&control, QStringLiteral("Check"), QStringLiteral("Check"), false);
    EXPECT_EQ(control.toolTip(), QStringLiteral("New hint"));
    EXPECT_EQ(tip.ShownCaption(), QStringLiteral("Check"));
}
