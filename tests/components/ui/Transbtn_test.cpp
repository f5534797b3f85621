/*
 * Checks a button that draws its own picture and caption, mostly by sending it mouse events
 * directly. One group of tests renders the button into an image and compares single pixels, for
 * the picture chosen by state, mouse and frame style. Another records the order of the down, click
 * and up handlers through press, drag, release and disabling. The rest covers defaults, slicing of
 * the glyph strip, the grey and embossed pictures, the caption's accelerator and a popup menu that
 * opens on a press.
 */
#include "components/ui/Transbtn.h"
#include "support/Mouse.h"
#include "support/UiPixels.h"

#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;
using uitest::PixelColor;

namespace {

// A strip of solid cells (a one-pixel green key in each bottom-left corner).
QImage Strip(int cellW, int h, const std::vector<TColor>& cells)
{
    return MakeGlyphStrip(QSize(cellW, h), int(cells.size()), clLime,
                          [&](QPainter& p, const QRect& cell, int i) {
                              p.fillRect(cell.adjusted(2, 2, -2, -2), ToQColor(cells[size_t(i)]));
                          });
}

QImage Render(QWidget& w)
{
    // White is filled in first, so a pixel the button leaves alone has a known colour. The flags
    // leave out DrawWindowBackground, which render() uses by default, so no window background is
    // added to the button's own drawing.
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

struct Recorder {
    QStringList events;
    void Attach(TTransparentButton& b)
    {
        b.OnClick = [this](QObject*) { events << "click"; };
        b.OnMouseDown = [this](QObject*, TMouseButton, TShiftState, int, int) { events << "down"; };
        b.OnMouseUp = [this](QObject*, TMouseButton, TShiftState, int, int) { events << "up"; };
    }
};

} // namespace

TEST(TransparentButton, Defaults)
{
    TTransparentButton b;
    EXPECT_EQ(b.size(), QSize(40, 40));
    EXPECT_EQ(b.FrameStyle(), fsExplorer);
    EXPECT_EQ(b.TextAlign(), ttaCenter);
    EXPECT_TRUE(b.Transparent());
    EXPECT_TRUE(b.AutoGray());
    EXPECT_EQ(b.Spacing(), 2);
    EXPECT_EQ(b.NumGlyphs(), 1);
    EXPECT_EQ(b.State(), bsUp);
    EXPECT_FALSE(b.ControlStyle() & csDoubleClicks);
}

TEST(TransparentButton, GlyphCountFromTheStrip)
{
    TTransparentButton b;
    // 64 / 16 gives 4 square cells, while the 80 x 16 strip below would give 5 and falls back to
    // 1. Images() holds 6 pictures for 4 glyphs and 4 for 2, in both cases two more than the
    // strip.
    b.SetGlyph(QImage(64, 16, QImage::Format_RGB32));
    EXPECT_EQ(b.NumGlyphs(), 4);
    EXPECT_EQ(b.Images().size(), 6);
    EXPECT_EQ(b.Images()[0].size(), QSize(16, 16));
    b.SetGlyph(QImage(80, 16, QImage::Format_RGB32));
    EXPECT_EQ(b.NumGlyphs(), 1);
    b.SetNumGlyphs(2);
    b.SetGlyph(QImage(50, 16, QImage::Format_RGB32)); // not a multiple: keeps 2, slices 25
    EXPECT_EQ(b.NumGlyphs(), 2);
    EXPECT_EQ(b.Images()[0].size(), QSize(25, 16));
    EXPECT_EQ(b.Images().size(), 4);
}

TEST(TransparentButton, GrayAndEmbossedImages)
{
    QImage px(1, 1, QImage::Format_RGB32);
    px.setPixel(0, 0, qRgb(100, 200, 50));
    // (1100 + 11800 + 1500) / 100 = 144. The mask takes the lowest byte, the blue channel, and
    // only that one is compared.
    EXPECT_EQ(TTransparentButton::GrayOf(px).pixel(0, 0) & 0xFF, quint32((11 * 100 + 59 * 200 + 30 * 50) / 100));

    const std::map<char, TColor> c{{'.', clWhite}, {'#', clBlack}, {'f', clBtnFace},
                                   {'s', clBtnShadow}, {'h', clBtnHighlight}};
    const QImage glyph = uitest::Picture({"....", ".#..", "....", "...."}, c);
    const QImage emboss = TTransparentButton::EmbossOf(glyph);
    // The black pixel at (1, 1) becomes shadow where it stands and highlight one pixel right and
    // down, at (2, 2). White turns into button face.
    EXPECT_EQ(uitest::Rows(emboss, {{'f', 0xF0F0F0}, {'s', 0xA0A0A0}, {'h', 0xFFFFFF}}),
              (std::vector<std::string>{"ffff", "fsff", "ffhf", "ffff"}));
}

TEST(TransparentButton, PictureByStateAndMouse)
{
    QWidget form;
    auto* b = new TTransparentButton(&form);
    b->SetTransparent(false);
    b->SetGlyph(Strip(16, 16, {clRed, clBlue}));
    ASSERT_EQ(b->NumGlyphs(), 2);
    // (40 - 16) / 2 = 12 is the picture's left and top edge.
    const int cx = 12 + 8, cy = 12 + 8; // centre of the picture in the 40 x 40 button

    // Explorer with AutoGray: grey until the mouse enters, then coloured, with a frame.
    QImage img = Render(*b);
    const int grayRed = (11 * 255) / 100;
    EXPECT_EQ(PixelColor(img, cx, cy), RGB(grayRed, grayRed, grayRed));
    EXPECT_EQ(PixelColor(img, 0, 0), ColorToRGB(clBtnFace)); // no frame while away
    testsupport::Enter(b);
    EXPECT_TRUE(b->MouseInside());
    img = Render(*b);
    EXPECT_EQ(PixelColor(img, cx, cy), clRed);
    EXPECT_EQ(PixelColor(img, 0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelColor(img, 39, 39), ColorToRGB(clBtnShadow));
    // The key colour of the strip is left out.
    EXPECT_EQ(PixelColor(img, 12, 12), ColorToRGB(clBtnFace));

    // Disabled with two pictures: the second (but grey in Explorer with AutoGray, mouse away).
    b->SetFrameStyle(fsLight);
    b->setEnabled(false);
    // Disabling ends the hover although no leave event was sent. The grey picture expected further
    // down depends on it.
    EXPECT_FALSE(b->MouseInside());
    EXPECT_EQ(PixelColor(Render(*b), cx, cy), clBlue);
    b->SetFrameStyle(fsExplorer);
    EXPECT_EQ(PixelColor(Render(*b), cx, cy), RGB(grayRed, grayRed, grayRed));

    // Disabled with one picture: the embossed image.
    b->SetGlyph(Strip(16, 16, {clRed}));
    EXPECT_EQ(PixelColor(Render(*b), cx, cy), ColorToRGB(clBtnShadow));
}

TEST(TransparentButton, PressedPictureMovesByOnePixel)
{
    QWidget form;
    auto* b = new TTransparentButton(&form);
    b->SetTransparent(false);
    b->SetFrameStyle(fsNone);
    b->SetGlyph(Strip(16, 16, {clRed, clBlue, clYellow}));
    b->SetStayDown(true);
    const QImage img = Render(*b);
    // Unshifted, the picture starts at 12 and its solid field at 12 + 2 = 14. Pressed, the field
    // starts at 15, so (14, 14) shows the button face.
    EXPECT_EQ(PixelColor(img, 14, 14), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelColor(img, 15, 15), clYellow); // the down picture, shifted by (1, 1)
}

TEST(TransparentButton, ClickAndTheDoubledMouseEvents)
{
    QWidget form;
    auto* b = new TTransparentButton(&form);
    Recorder r;
    r.Attach(*b);
    testsupport::Press(b, QPoint(5, 5));
    EXPECT_EQ(b->State(), bsDown);
    EXPECT_TRUE(b->Pressed());
    testsupport::Release(b, QPoint(5, 5));
    // One press calls OnMouseDown twice and one release OnMouseUp twice, but OnClick only once and
    // ahead of both up events. A handler that counts or toggles on down or up has to expect the
    // second call.
    EXPECT_EQ(r.events, (QStringList{"down", "down", "click", "up", "up"}));
    EXPECT_EQ(b->State(), bsUp);

    r.events.clear();
    testsupport::Press(b, QPoint(5, 5), Qt::RightButton);
    testsupport::Release(b, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(r.events, (QStringList{"down", "down", "up", "up"})); // no click on the right

    // A quick second press arrives as a press, not a double click.
    r.events.clear();
    testsupport::Press(b, QPoint(5, 5));
    testsupport::Release(b, QPoint(5, 5));
    // Qt delivers the second press of a quick pair as a double click in place of a plain press,
    // and it must still lead to a click.
    testsupport::SendMouse(b, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5));
    testsupport::Release(b, QPoint(5, 5));
    EXPECT_EQ(r.events.count("click"), 2);
}

TEST(TransparentButton, DraggingOutAndReleasingOutsideGivesNoClick)
{
    QWidget form;
    auto* b = new TTransparentButton(&form);
    Recorder r;
    r.Attach(*b);
    testsupport::Press(b, QPoint(5, 5));
    // x = 60 lies outside the 40-pixel button. The state goes up there, yet the press stays in
    // hand, as the return to (6, 6) shows.
    testsupport::Move(b, QPoint(60, 5));
    EXPECT_EQ(b->State(), bsUp);
    testsupport::Move(b, QPoint(6, 6));
    EXPECT_EQ(b->State(), bsDown); // back in while held
    testsupport::Move(b, QPoint(60, 5));
    testsupport::Release(b, QPoint(60, 5));
    EXPECT_FALSE(r.events.contains("click"));
    EXPECT_EQ(b->State(), bsUp);
    EXPECT_FALSE(b->Pressed());
}

TEST(TransparentButton, StayDownAndDisabling)
{
    QWidget form;
    auto* b = new TTransparentButton(&form);
    Recorder r;
    r.Attach(*b);
    b->SetStayDown(true);
    EXPECT_EQ(b->State(), bsDown);
    testsupport::Press(b, QPoint(5, 5));
    testsupport::Release(b, QPoint(5, 5));
    EXPECT_EQ(b->State(), bsDown);
    EXPECT_TRUE(r.events.contains("click"));
    b->SetStayDown(false);
    EXPECT_EQ(b->State(), bsUp);

    testsupport::Press(b, QPoint(5, 5));
    // No release follows, so disabling itself has to end the press.
    b->setEnabled(false);
    EXPECT_EQ(b->State(), bsUp);
    EXPECT_FALSE(b->Pressed());
    r.events.clear();
    b->setEnabled(true);
    testsupport::Press(b, QPoint(5, 5)); // the press seen before disabling is forgotten
    EXPECT_EQ(r.events, (QStringList{"down", "down"}));
}

TEST(TransparentButton, Accelerator)
{
    QWidget form;
    auto* b = new TTransparentButton(&form);
    int clicks = 0;
    b->OnClick = [&](QObject*) { ++clicks; };
    b->SetCaption("&Read");
    EXPECT_FALSE(b->CMDialogChar('w'));
    EXPECT_TRUE(b->CMDialogChar('R'));
    EXPECT_TRUE(b->CMDialogChar('r'));
    EXPECT_EQ(clicks, 2);
    b->setEnabled(false);
    EXPECT_FALSE(b->CMDialogChar('r'));
    b->setEnabled(true);
    // A doubled && stands for a plain ampersand and marks no accelerator.
    b->SetCaption("Save && exit");
    EXPECT_FALSE(b->CMDialogChar('e'));

    b->SetCaption("&OK");
    ASSERT_TRUE(testsupport::ShowAndWait(&form));
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier, "o");
    // The key goes to the form and not to the button, so the form has to be on screen first. The
    // click may arrive after sendEvent() has returned, hence the wait; the counter goes on from 2.
    QApplication::sendEvent(&form, &alt);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return clicks == 3; }));
}

TEST(TransparentButton, CaptionBelowThePicture)
{
    QWidget form;
    auto* b = new TTransparentButton(&form);
    b->resize(60, 60);
    b->SetTransparent(false);
    b->SetFrameStyle(fsNone);
    b->SetTextAlign(ttaBottom);
    b->Font().SetColor(clBlack);
    b->SetGlyph(Strip(16, 16, {clRed}));
    b->SetCaption("OK");
    b->SetFrameStyle(fsLight);
    const QImage img = Render(*b);
    // Picture at the top (Spacing 2 from the edge), text somewhere below the picture.
    EXPECT_EQ(PixelColor(img, 30, 2 + 8), clRed);
    // A pixel counts as text when its three channels are under 100, which leaves out the red
    // picture. Columns 0, 1, 58 and 59 are skipped to keep the frame's sides out. Rows from 2 + 16
    // + 2 = 20 count as below the picture.
    bool textBelow = false, textAbove = false;
    for (int y = 0; y < 60; ++y)
        for (int x = 2; x < 58; ++x)
            if (qRed(img.pixel(x, y)) < 100 && qGreen(img.pixel(x, y)) < 100 && qBlue(img.pixel(x, y)) < 100)
                (y >= 2 + 16 + 2 ? textBelow : textAbove) = true;
    EXPECT_TRUE(textBelow);
    EXPECT_FALSE(textAbove);

    // An empty glyph places the caption against a zero-size picture rectangle.
    TTransparentButton plain;
    plain.SetCaption("x");
    plain.SetGlyph(QImage());
    EXPECT_NO_FATAL_FAILURE(Render(plain));
}

TEST(TransparentButton, PopupMenuUnderTheButtonThenRelease)
{
    QWidget form;
    auto* b = new TTransparentButton(&form);
    Recorder r;
    r.Attach(*b);
    ASSERT_TRUE(testsupport::ShowAndWait(&form));
    QMenu menu;
    menu.addAction("Item");
    b->SetPopUpMenu(&menu);
    QPoint shownAt;
    // The press opens the menu and does not return before it is closed, so the closing has to be
    // set up beforehand. The timer of 0 ms fires once the menu's event loop runs, when its
    // position is settled.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        QTimer::singleShot(0, &menu, [&] { shownAt = menu.pos(); menu.close(); });
    });
    testsupport::Press(b, QPoint(5, 5));
    EXPECT_EQ(shownAt, b->mapToGlobal(QPoint(0, b->height())));
    // The up events come from the press alone, for no release is sent here, and there is no click.
    EXPECT_EQ(r.events, (QStringList{"down", "down", "up", "up"}));
    EXPECT_EQ(b->State(), bsUp);
}
