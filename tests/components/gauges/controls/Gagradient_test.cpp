/*
 * Paints the gradient area and compares single pixels with the colours set and with GaGradImage,
 * then tests the settings objects by themselves. Those tests cover which values the setters
 * accept, which changes are reported and with which sender, and what Assign copies or refuses. A
 * gradient area hears its settings only after Loaded, while a free-standing settings object
 * reports to whatever OnChange handler it has been given.
 */
#include "components/gauges/controls/Gagradient.h"
#include "components/gauges/base/_gclassSettings.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

namespace {

// Makes the colour opaque, so it can be compared with grabbed pixels whose alpha is forced the
// same way. TColor holds red in its lowest byte: 0x0000E1 is a red.
QRgb Px(TColor c)
{
    return ToQRgb(c) | 0xFF000000u;
}

// The message dialog's banner: 385 x 57 at the top, light red to red diamonds.
TEST(GaGradient, BannerPaintsItsGradientEvenWithVisibleOff)
{
    QWidget dialog;
    dialog.resize(385, 200);
    TGaGradient banner(&dialog);
    EXPECT_EQ(banner.parentWidget(), &dialog);
    EXPECT_EQ(banner.size(), QSize(50, 50));
    banner.SetAlign(alTop);
    banner.resize(385, 57);
    banner.GradSettings()->SetStyle(gsDiamond2);
    banner.GradSettings()->SetColorFrom(0x8C8CFF);
    banner.GradSettings()->SetColorTo(0x0000E1);
    banner.Loaded();
    EXPECT_FALSE(banner.GradSettings()->Visible());
    const QImage img = banner.grab().toImage();
    // The diamonds start from the centre, here pixel (192, 28), which therefore shows ColorFrom.
    EXPECT_EQ(img.pixel(385 / 2, 57 / 2) | 0xFF000000u, Px(0x8C8CFF));
    EXPECT_EQ(img.pixel(0, 0) | 0xFF000000u, GaGradImage(385, 57, 0x8C8CFF, 0x0000E1, gsDiamond2).pixel(0, 0));
}

TEST(GaGradient, EqualColoursGiveAFlatArea)
{
    TGaGradient area;
    area.Loaded();
    area.GradSettings()->SetColorFrom(0x336699);
    area.GradSettings()->SetColorTo(0x336699);
    const QImage img = area.grab().toImage();
    for (QPoint p : {QPoint(0, 0), QPoint(25, 25), QPoint(49, 49)})
        EXPECT_EQ(img.pixel(p) | 0xFF000000u, Px(0x336699));
}

TEST(GaGradient, SettingChangesRepaintOnlyAfterLoading)
{
    struct Counting : TGaGradient {
        int Changes = 0;
        // Counts the call and then passes it on, so the control still reacts as usual.
        void ParamChange(QObject* Sender) override
        {
            ++Changes;
            TGaGradient::ParamChange(Sender);
        }
    } area;
    area.GradSettings()->SetStyle(gsVertical1);
    EXPECT_EQ(area.Changes, 0) << "not wired before Loaded";
    area.Loaded();
    EXPECT_EQ(area.Changes, 1) << "the construction update ends once";
    area.GradSettings()->SetStyle(gsVertical2);
    area.GradSettings()->SetStyle(gsVertical2);
    // One call came from Loaded and one from the switch to gsVertical2. Setting the same style
    // again adds none.
    EXPECT_EQ(area.Changes, 2);
}

// ---- settings objects ----

TEST(GaSettings, RangesAndAlwaysNotifyingSetters)
{
    TGaBtnBevel btn;
    btn.SetWidth(-1);
    // A refused width leaves the default of 2 in place and is not pulled up to the nearest allowed
    // value.
    EXPECT_EQ(btn.Width(), 2);
    TGaSBevel bevel;
    bevel.SetWidth(-3);
    EXPECT_EQ(bevel.Width(), 2);
    TGaFlexScale scale;
    scale.SetSubStepAt(0);
    scale.SetSubStepAt(-1);
    EXPECT_EQ(scale.SubStepAt(), 0.f);
    scale.SetSubStepAt(0.5f);
    EXPECT_EQ(scale.SubStepAt(), 0.5f);

    TBarSettings bar;
    int changes = 0;
    bar.OnChange = [&](QObject*) { ++changes; };
    bar.SetminWidth(0);
    EXPECT_EQ(bar.minWidth(), 5);
    // A refused value is silent, unlike an accepted one that changes nothing.
    EXPECT_EQ(changes, 0);
    bar.SetminWidth(5);
    EXPECT_EQ(changes, 1) << "the same value still notifies";
}

TEST(GaSettings, BevelTotalWidth)
{
    TGaSBevel bevel;
    bevel.SetSpacing(5);
    bevel.SetWidth(2);
    bevel.SetBevelLine(blBoth);
    // Spacing 5 and width 2 make 7, and each bevel line adds 1: 9 with both lines, 8 with the
    // outer one alone.
    EXPECT_EQ(bevel.TotalWidth(), 9);
    bevel.SetBevelLine(blOuter);
    EXPECT_EQ(bevel.TotalWidth(), 8);
    bevel.SetGradientBorder(true);
    EXPECT_EQ(bevel.GradientBitmap().size(), QSize(30, 30));
}

TEST(GaSettings, NestedChangesReachTheOwnerWithTheNestedSender)
{
    TGaValInd box;
    QObject* sender = nullptr;
    int changes = 0;
    box.OnChange = [&](QObject* s) {
        sender = s;
        ++changes;
    };
    box.Bevel().SetWidth(4);
    EXPECT_EQ(sender, &box.Bevel());
    box.Font().SetColor(0x123456);
    EXPECT_EQ(sender, &box.Font());
    // The offset is 0 already, so the count stays at the two changes made above.
    box.SetOffsetX(0);
    EXPECT_EQ(changes, 2) << "an unchanged value notifies nothing";

    TGaSBevel bevel;
    bevel.OnChange = [&](QObject* s) { sender = s; };
    bevel.SurfaceGrad().SetVisible(true);
    EXPECT_EQ(sender, &bevel) << "the frame reports its nested changes as its own";
}

TEST(GaSettings, AssignCopiesSameKindAndRefusesOthers)
{
    TGaBevelSettings a, b;
    a.SetWidth(7);
    // Swapping makes the colours of a differ from those of the fresh b, so the colour check below
    // shows that they were copied too.
    a.SwapColors();
    int changes = 0;
    b.OnChange = [&](QObject*) { ++changes; };
    b.Assign(a);
    EXPECT_EQ(b.Width(), 7);
    EXPECT_EQ(b.ColorFrom(), 0x737373u);
    // Width and colours change together but are reported once.
    EXPECT_EQ(changes, 1);
    TGaOffset offset;
    EXPECT_THROW(b.Assign(offset), std::exception);
    TGaScale plain;
    TGaFlexScale flex;
    EXPECT_THROW(flex.Assign(plain), std::exception);
}

TEST(GaSettings, OffsetShrinksARectangle)
{
    TGaOffset o;
    o.Write(1, 2, 3, 4);
    // Write takes top, left, right and bottom in that order: left 0 + 2, top 0 + 1, right 100 - 3,
    // bottom 50 - 4.
    EXPECT_EQ(o.SetOffset(GaRect(0, 0, 100, 50)), GaRect(2, 1, 97, 46));
}

} // namespace
