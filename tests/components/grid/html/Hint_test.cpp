// The HTML hint window: measuring, placing on the offscreen screen, the frame and
// the text it paints, repaint on a text change; and a grid with UseHTMLHints showing its hints
// in it, with its picture container and picture cache.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Psghtmle.h"
#include "components/grid/html/HTMLHint.h"
#include "components/grid/html/Picturecontainer.h"
#include "support/Mouse.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>

namespace {

// The window and the metrics in the fixture both use this font, so the sizes the tests expect are
// measured with the same font that the hint draws with.
QFont HintFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    return font;
}

class HintWindow : public ::testing::Test {
protected:
    HintWindow() { hint.setFont(HintFont()); }
    THTMLHintWindow hint;
    QFontMetrics fm{HintFont()};
};

TEST_F(HintWindow, MeasuresPlainTextLikeTheFontAndLinesAsMultiplesOfOne)
{
    // A limit of 1000 pixels is meant to be wide enough that nothing wraps, so the result is the
    // natural size of the text.
    const QRect one = hint.CalcHintRect(1000, QStringLiteral("Speed 50.00 Hz"));
    EXPECT_EQ(one.topLeft(), QPoint(0, 0));
    // The renderer measures word by word, so rounding may differ from one whole-string advance.
    EXPECT_NEAR(one.width(), fm.horizontalAdvance(QStringLiteral("Speed 50.00 Hz")), 1);
    EXPECT_EQ(one.height(), fm.height());
    const QRect two = hint.CalcHintRect(1000, QStringLiteral("Speed<BR>Hz"));
    EXPECT_EQ(two.height(), 2 * one.height());
    // The width is that of the longest line: "Speed" is wider than "Hz". The <BR> tag itself takes
    // no room.
    EXPECT_EQ(two.width(), fm.horizontalAdvance(QStringLiteral("Speed")));
    // Lines wrap at the width asked for.
    const QRect wrapped = hint.CalcHintRect(fm.horizontalAdvance(QStringLiteral("Speed 50.00")),
                                            QStringLiteral("Speed 50.00 Hz"));
    // The limit fits "Speed 50.00" exactly, so "Hz" has to move to a second line.
    EXPECT_EQ(wrapped.height(), 2 * one.height());
}

struct PlaceCase {
    const char* Name;
    // Top left corner at which the hint is asked for, before any shift to keep it on the screen.
    QPoint At;
    QString Text;
};

TEST_F(HintWindow, ActivateHintAddsMarginsAndKeepsTheWindowOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Computed as position plus size because QRect::right() and bottom() return the last pixel
    // inside, one less than the edge needed here.
    const int sw = screen.x() + screen.width(), sh = screen.y() + screen.height();
    const QString wide = QString(120, QLatin1Char('W'));
    // The last case means nothing unless its text really is wider than the screen, so this is
    // checked first.
    ASSERT_GT(fm.horizontalAdvance(wide), sw);
    const PlaceCase cases[] = {
        {"inside", {100, 100}, QStringLiteral("Speed")},
        {"at the right edge", {sw - 20, 100}, QStringLiteral("Speed")},
        {"at the bottom", {100, sh - 5}, QStringLiteral("Speed")},
        {"in the bottom-right corner", {sw - 10, sh - 10}, QStringLiteral("Speed")},
        {"wider than the screen", {50, 100}, wide},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The rectangle is only 1 x 1 pixel, so the size checked below can come only from the
        // text.
        hint.ActivateHint(QRect(c.At, QSize(1, 1)), c.Text);
        const int tw = hint.TextWidth(), th = hint.TextHeight();
        // A word wider than the wrap width is not broken: the hint is as wide as the word.
        EXPECT_NEAR(tw, fm.horizontalAdvance(c.Text), 1);
        EXPECT_EQ(th, fm.height());
        EXPECT_TRUE(hint.isVisible());
        const QRect g = hint.geometry();
        // The margins add 16 pixels to the width and 4 to the height of the measured text.
        EXPECT_EQ(g.size(), QSize(tw + 16, th + 4));
        const int right = c.At.x() + tw + 16, bottom = c.At.y() + th + 4;
        // A hint that would pass the edge is moved back to end 2 pixels before it; one that just
        // touches the edge stays. For the right edge case the hint starts at sw - 20, so it would
        // end at sw + tw - 4 and is moved to end at sw - 2.
        EXPECT_EQ(g.x() + g.width(), right > sw ? sw - 2 : right);
        EXPECT_EQ(g.y() + g.height(), bottom > sh ? sh - 2 : bottom);
    }
    // This looks at the last case of the loop, the wide text, so that entry has to stay last in
    // the table.
    EXPECT_LT(hint.geometry().x(), 0) << "a text wider than the screen starts left of it";
}

TEST_F(HintWindow, ATextChangeRepaintsWithoutResizing)
{
    hint.ActivateHint(QRect(100, 100, 1, 1), QStringLiteral("Speed"));
    const QSize before = hint.size();
    hint.SetCaption(QStringLiteral("A much longer hint than before"));
    // The size is set by ActivateHint. SetCaption changes the text only, so a caller who wants the
    // window to fit a longer text has to activate the hint again.
    EXPECT_EQ(hint.size(), before);
    EXPECT_EQ(hint.Caption(), QStringLiteral("A much longer hint than before"));
}

TEST_F(HintWindow, PaintsColourFrameAndText)
{
    hint.SetColor(platform::clInfoBk);
    hint.ActivateHint(QRect(100, 100, 1, 1), QStringLiteral("<B>Speed</B> 50.00 Hz"));
    const QImage shot = hint.grab().toImage();
    // Setting this environment variable to a file name keeps the picture for a look by eye. It has
    // no influence on the checks.
    if (!qEnvironmentVariableIsEmpty("TORQUIN_HINT_PNG"))
        shot.save(qEnvironmentVariable("TORQUIN_HINT_PNG"));
    const int w = shot.width(), h = shot.height();
    // Converts a pixel to the colour type used by the grid, so it can be compared with the system
    // colours resolved below.
    auto at = [&](int x, int y) { return platform::FromQRgb(shot.pixel(x, y)); };
    const platform::TColor light = platform::ColorToRGB(platform::cl3DLight);
    const platform::TColor dark = platform::ColorToRGB(platform::cl3DDkShadow);
    const platform::TColor back = platform::ColorToRGB(platform::clInfoBk);
    // The light line runs along the left and the top and stops one pixel short of the far corners.
    // The dark line owns the whole bottom row and right column, so the corners (0, h - 1) and (w -
    // 1, 0) are dark.
    EXPECT_EQ(at(0, 0), light);
    EXPECT_EQ(at(0, h - 2), light);
    EXPECT_EQ(at(w - 2, 0), light);
    EXPECT_EQ(at(0, h - 1), dark);
    EXPECT_EQ(at(w - 1, h - 1), dark);
    EXPECT_EQ(at(w - 1, 0), dark);
    EXPECT_EQ(at(2, 1), back);
    EXPECT_EQ(at(w - 3, h - 2), back);
    // The text stands inside the 4-pixel margins.
    int inked = 0;
    // The loops leave out the one-pixel frame, whose dark side would otherwise count as text. A
    // grey value below 100 counts as ink.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            if (qGray(shot.pixel(x, y)) < 100) {
                ++inked;
                EXPECT_GE(x, 4);
                EXPECT_LT(x, w - 4);
            }
    // Without this the margin checks above would also pass for a hint that painted no text at all.
    EXPECT_GT(inked, 10);
}

class HTMLHintGrid : public ::testing::Test {
protected:
    HTMLHintGrid()
    {
        grid.resize(400, 200);
        grid.SetColCount(5);
        grid.SetRowCount(5);
        // Each text names its own cell, column in bold and then row, so the hint's caption shows
        // which cell it was taken from.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                grid.SetCells(c, r, QStringLiteral("<B>%1</B>.%2").arg(c).arg(r));
        grid.SetHintShowCells(true);
        grid.SetHTMLHint(true);
        grid.show();
    }
    // Sends the tooltip event straight to the viewport, so no test has to wait for the hover
    // delay. CellRect is in viewport coordinates, and the event needs the same point in global
    // coordinates too.
    void HintEvent(int col, int row)
    {
        QWidget* vp = grid.viewport();
        const QPoint at = grid.CellRect(col, row).center();
        QHelpEvent help(QEvent::ToolTip, at, vp->mapToGlobal(at));
        QApplication::sendEvent(vp, &help);
    }
    TProStringGrid grid;
};

TEST_F(HTMLHintGrid, UseHTMLHintsShowsTheGridsHintsInTheHTMLWindow)
{
    grid.SetHintColor(0x00C0FFFF);
    grid.SetUseHTMLHints(true);
    HintEvent(2, 2);
    // The cast checks the kind of window as well as its presence: it gives null if there is no
    // hint or if it is of another class.
    auto* window = dynamic_cast<THTMLHintWindow*>(grid.HTMLHintWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(grid.CellHintWindow(), nullptr);
    // The caption keeps the cell's markup, since the window itself interprets the tags when it
    // paints.
    EXPECT_EQ(window->Caption(), QStringLiteral("<B>2</B>.2"));
    EXPECT_EQ(window->Color(), 0x00C0FFFFu);
    EXPECT_EQ(window->pos(), grid.viewport()->mapToGlobal(grid.CellRect(2, 2).topLeft()));
    EXPECT_FALSE(window->isActiveWindow());
    // Moving the mouse to another cell closes the hint, and the grid then reports no window.
    testsupport::Move(grid.viewport(), grid.CellRect(3, 2).center(), Qt::NoButton);
    EXPECT_EQ(grid.HTMLHintWindow(), nullptr);

    // With the option off the same event must bring up the other hint window, so exactly one of
    // the two getters is non-null while a hint shows.
    grid.SetUseHTMLHints(false);
    HintEvent(2, 2);
    EXPECT_EQ(grid.HTMLHintWindow(), nullptr);
    ASSERT_NE(grid.CellHintWindow(), nullptr);
}

TEST_F(HTMLHintGrid, PictureContainerIsForgottenWhenDestroyedAndTheCacheMadeOnce)
{
    auto container = std::make_unique<TPictureContainer>();
    grid.SetPictureContainer(container.get());
    EXPECT_EQ(grid.PictureContainer(), container.get());
    // The container is destroyed while the grid still refers to it. The grid does not own it and
    // must return null afterwards, not a dangling pointer.
    container.reset();
    EXPECT_EQ(grid.PictureContainer(), nullptr);

    THTMLPictureCache* cache = grid.PictureCache();
    ASSERT_NE(cache, nullptr);
    // A second call must return the same object, as a new cache would lose the pictures added
    // through the first pointer.
    EXPECT_EQ(grid.PictureCache(), cache);
    cache->AddPicture();
    EXPECT_EQ(grid.PictureCache()->Count(), 1);
}

} // namespace
