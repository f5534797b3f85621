// The traffic lights and the arrow: lamp placement, lit state, the arrow's colours and hit mask.
#include "components/ui/Uiarrow.h"
#include "components/ui/Uilights.h"
#include "components/ui/Uiresources.h"
#include "support/Mouse.h"
#include "support/UiPixels.h"

#include <gtest/gtest.h>

using namespace platform;
using uitest::PixelColor;

// Checks the artwork that the widgets cut up by position. A lamp picture is a strip of three equal
// cells, and an arrow picture has two halves. A picture of another size or colour would break the
// cutting or the recolouring that the later tests rely on.
TEST(UiArtwork, EveryNamedPictureExistsAtAFittingSize)
{
    for (const char* type : {"RND", "RECT", "SQR", "DMD"})
        for (const char* state : {"OFF", "ON"}) {
            const QImage img = LoadUiBitmap(QStringLiteral("LIGHTS_%1_%2").arg(QLatin1String(type), QLatin1String(state)));
            ASSERT_FALSE(img.isNull()) << type;
            EXPECT_EQ(img.width() % 3, 0);
            // Three lamps of 23 with two gaps of 5 take 79 pixels, which just fits the default
            // width of 80.
            EXPECT_LE(img.width() / 3, 23);
            EXPECT_LE(img.height(), 45);
            EXPECT_EQ(PixelColor(img, 0, 0), clBlack);
        }
    for (const char* name : {"LEFTARROW", "RIGHTARROW", "UPARROW", "DOWNARROW"}) {
        const QImage img = LoadUiBitmap(QLatin1String(name));
        ASSERT_FALSE(img.isNull());
        EXPECT_LE(img.width() / 2, 50);
        EXPECT_LE(img.height(), 45);
        // Only white, clGreen (dark half) and clLime (lit half).
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const TColor c = PixelColor(img, x, y);
                EXPECT_TRUE(c == clWhite || c == (x < img.width() / 2 ? clGreen : clLime)) << x << "," << y;
            }
    }
    // An unknown name gives a null image, which callers can test for.
    EXPECT_TRUE(LoadUiBitmap("NO_SUCH_PICTURE").isNull());
}

namespace {

// The form owns the lights. Order() reduces the placements to the sequence of lamps, so order can
// be checked apart from position.
struct Lights : ::testing::Test {
    QWidget form;
    TUiLights* lights = new TUiLights(&form);
    QList<TUiLightsState> Order() const
    {
        QList<TUiLightsState> out;
        for (const auto& p : lights->Placements())
            out << p.Lamp;
        return out;
    }
};

} // namespace

TEST_F(Lights, PlacementByOrderAndOrientation)
{
    const int w = lights->LedWidth(), h = lights->LedHeight();
    const auto row = lights->Placements();
    ASSERT_EQ(row.size(), 3);
    // Three lamps and the two gaps of 5 between them form one block, which is centred in the
    // default 80 x 45 widget.
    const int total = 3 * w + 2 * 5;
    EXPECT_EQ(row[0].At, QPoint((80 - total) / 2, (45 - h) / 2));
    EXPECT_EQ(row[1].At.x(), row[0].At.x() + w + 5);
    EXPECT_EQ(Order(), (QList<TUiLightsState>{lsGreen, lsYellow, lsRed}));
    lights->SetOrder(loRedToGreen);
    EXPECT_EQ(Order(), (QList<TUiLightsState>{lsRed, lsYellow, lsGreen}));
    lights->SetOrientation(voVertical);
    lights->resize(45, 120);
    const auto column = lights->Placements();
    // In a column the same sum runs along the height: three lamps and 10 pixels of gaps, centred
    // in 120.
    EXPECT_EQ(column[0].At, QPoint((45 - w) / 2, (120 - (3 * h + 10)) / 2));
    EXPECT_EQ(column[2].At.y(), column[0].At.y() + 2 * (h + 5));
}

TEST_F(Lights, OnlyVisibleLampsCentred)
{
    lights->SetLedsVisible(LightBit(lsYellow));
    EXPECT_EQ(lights->VisibleCount(), 1);
    ASSERT_EQ(Order(), (QList<TUiLightsState>{lsYellow}));
    // Hidden lamps take up no room and leave no gap, so a single lamp is centred by its own width.
    EXPECT_EQ(lights->Placements()[0].At.x(), (80 - lights->LedWidth()) / 2);
}

TEST_F(Lights, LitLampsAndChangeEvent)
{
    int changes = 0;
    lights->OnChange = [&](QObject*) { ++changes; };
    lights->SetLedState(LightBit(lsRed));
    // Setting the same state again must not fire the event, so the count stays at 1.
    lights->SetLedState(LightBit(lsRed));
    EXPECT_EQ(changes, 1);
    QImage img(lights->size(), QImage::Format_RGB32);
    lights->render(&img);
    const auto at = lights->Placements();
    // Placements run green, yellow, red by default, so index 2 is the red lamp and index 0 the
    // green one. Both points are lamp centres.
    const QPoint red = at[2].At + QPoint(lights->LedWidth() / 2, lights->LedHeight() / 2);
    const QPoint green = at[0].At + QPoint(lights->LedWidth() / 2, lights->LedHeight() / 2);
    const QImage& on = lights->BitmapOn();
    const QImage& off = lights->BitmapOff();
    const int cx = lights->LedWidth() / 2, cy = lights->LedHeight() / 2;
    // Red is the third cell of the strip, which starts at twice the lamp width; green is the first
    // and starts at 0. The lit lamp is compared with the "on" strip and the other with the "off"
    // strip.
    EXPECT_EQ(img.pixel(red), on.pixel(2 * lights->LedWidth() + cx, cy));
    EXPECT_EQ(img.pixel(green), off.pixel(cx, cy));
    EXPECT_EQ(PixelColor(img, 0, 0), clBlack);
    lights->SetLedType(ltGlassDiamond); // new artwork, same states
    EXPECT_EQ(lights->LedState(), LightBit(lsRed));
    EXPECT_EQ(lights->LedWidth(), LoadUiBitmap("LIGHTS_DMD_ON").width() / 3);
}

TEST(Arrow, ColoursFromThePaletteAndHalves)
{
    QWidget form;
    auto* arrow = new TUiArrow(&form);
    // Low colours the arrow at rest and High the active one. Both differ from the artwork's own
    // greens, so the pixel checks show that recolouring took place.
    arrow->Palette().SetLow(clNavy);
    arrow->Palette().SetHigh(clYellow);
    const QRect r = arrow->ImageRect();
    const QPoint centre = r.center();
    QImage img(arrow->size(), QImage::Format_RGB32);
    arrow->render(&img);
    EXPECT_EQ(PixelColor(img, centre.x(), centre.y()), clNavy);
    EXPECT_EQ(PixelColor(img, r.left(), r.top()), clBlack); // white corners are transparent
    arrow->SetActive(true);
    arrow->render(&img);
    EXPECT_EQ(PixelColor(img, centre.x(), centre.y()), clYellow);
}

TEST(Arrow, TrackMouseLightsOnlyOverTheShape)
{
    QWidget form;
    auto* arrow = new TUiArrow(&form);
    arrow->SetTrackMouse(true);
    testsupport::Enter(arrow);
    const QRect r = arrow->ImageRect();
    // The corners of the picture's rectangle lie outside the arrow's shape, so they must count as
    // outside although the rectangle contains them.
    const struct { QPoint at; bool inside; } cases[] = {
        {r.center(), true}, {r.topLeft(), false}, {QPoint(0, 0), false}, {r.bottomRight(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arrow->InControl(c.at.x(), c.at.y()), c.inside);
        testsupport::Move(arrow, c.at, Qt::NoButton);
        // Painting comes before the state is read, so Active() is checked as it stands after a
        // repaint.
        arrow->grab();
        EXPECT_EQ(arrow->Active(), c.inside);
    }
    // The last case left the arrow unlit. It is lit again here, or the leave event would have
    // nothing to turn off.
    testsupport::Move(arrow, r.center(), Qt::NoButton);
    arrow->grab();
    testsupport::Leave(arrow);
    arrow->grab();
    EXPECT_FALSE(arrow->Active());
}

TEST(Arrow, EveryDirectionIsCentred)
{
    for (TUiArrowDirection d : {pdLeft, pdRight, pdUp, pdDown}) {
        TUiArrow arrow;
        arrow.resize(80, 45);
        arrow.SetDirection(d);
        const QRect r = arrow.ImageRect();
        // The bitmap holds the unlit and lit halves side by side, so only half its width counts
        // when centring.
        EXPECT_EQ(r.left(), (80 - arrow.Bitmap().width() / 2) / 2);
        EXPECT_EQ(r.top(), (45 - arrow.Bitmap().height()) / 2);
        EXPECT_TRUE(arrow.InControl(r.center().x(), r.center().y()));
    }
}
