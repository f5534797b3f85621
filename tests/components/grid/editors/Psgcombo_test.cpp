// The flat combo boxes, 8-bit (Psgcombo) and Unicode (Psguni), through what a user sees: the
// button-width limits, the dropped list's width, the disabled colour, and the border and button
// pixels of each look and variant.
#include "components/grid/editors/Psgcombo.h"
#include "components/grid/editors/Psguni.h"

#include "support/EventLoop.h"
#include "support/Mouse.h"

#include <QStyle>
#include <gtest/gtest.h>

namespace {

template <class Combo>
class FlatCombos : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 120);
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, QColor(0x30, 0x60, 0x90));
        window.setPalette(pal);
        combo = new Combo(&window);
        combo->setGeometry(10, 10, 150, 23);
        combo->addItem("Alpha");
        combo->addItem("Beta");
        other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(10, 60, 20, 20);
        testsupport::ShowAndWait(&window);
        window.activateWindow();
        other->setFocus();
    }
    QColor Pixel(int x, int y) { return combo->grab().toImage().pixelColor(x, y); }
    QWidget window;
    Combo* combo;
    QWidget* other;
};

using ComboTypes = ::testing::Types<TASGComboBox, TASGUniComboBox>;
TYPED_TEST_SUITE(FlatCombos, ComboTypes);

TYPED_TEST(FlatCombos, ButtonWidthLimits)
{
    auto* c = this->combo;
    EXPECT_TRUE(c->Flat());
    EXPECT_EQ(c->ButtonWidth(), c->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, c) + 4);
    const struct { int set, expected; } cases[] = {{20, 20}, {13, 20}, {33, 20}, {14, 14}, {32, 32}, {10, 32}, {40, 32}};
    for (const auto& k : cases) {
        c->SetButtonWidth(k.set);
        EXPECT_EQ(c->ButtonWidth(), k.expected) << k.set;
    }
    // The edit ends left of the button and its edge.
    c->SetButtonWidth(20);
    EXPECT_EQ(c->lineEdit()->geometry().right() + 1, 150 - 20 - 4);
}

TYPED_TEST(FlatCombos, DropWidthWidensTheList)
{
    auto* c = this->combo;
    c->SetDropWidth(0);
    c->showPopup();
    ASSERT_TRUE(testsupport::WaitUntil([c] { return c->Dropped(); }));
    const int systemWidth = c->view()->window()->width();
    EXPECT_LE(systemWidth, 160);
    c->hidePopup();
    EXPECT_FALSE(c->Dropped());
    c->SetDropWidth(320);
    c->showPopup();
    ASSERT_TRUE(testsupport::WaitUntil([c] { return c->Dropped(); }));
    EXPECT_GE(c->view()->window()->width(), 320);
    c->hidePopup();
}

TYPED_TEST(FlatCombos, DisabledShowsParentColour)
{
    auto* c = this->combo;
    c->SetColor(platform::clRed);
    EXPECT_EQ(this->Pixel(2, 2), QColor(Qt::red)); // the inner ring is the control's colour
    c->setEnabled(false);
    EXPECT_EQ(this->Pixel(2, 2), QColor(0x30, 0x60, 0x90));
    c->setEnabled(true);
    EXPECT_EQ(c->Color, platform::clRed);
    EXPECT_EQ(this->Pixel(2, 2), QColor(Qt::red));
}

TYPED_TEST(FlatCombos, HoverBorderOnlyWithFocusBorder)
{
    auto* c = this->combo;
    const QColor parent(0x30, 0x60, 0x90);
    testsupport::Enter(c);
    EXPECT_TRUE(c->MouseInControl());
    EXPECT_EQ(this->Pixel(0, 0), parent); // flat: the outer rings are the parent's colour
    c->FocusBorder = true;
    EXPECT_EQ(this->Pixel(0, 0), platform::ToQColor(platform::clBtnShadow)); // sunken edge
    testsupport::Leave(c);
    EXPECT_EQ(this->Pixel(0, 0), parent);
    c->setFocus();
    EXPECT_EQ(this->Pixel(0, 0), platform::ToQColor(platform::clBtnShadow));
}

TYPED_TEST(FlatCombos, AutoFocusTakesTheFocusOnEntry)
{
    auto* c = this->combo;
    testsupport::Enter(c);
    EXPECT_TRUE(this->other->hasFocus());
    testsupport::Leave(c);
    c->AutoFocus = true;
    testsupport::Enter(c);
    EXPECT_TRUE(c->hasFocus());
}

TYPED_TEST(FlatCombos, SimpleStyleDrawsNoButton)
{
    auto* c = this->combo;
    c->SetStyle(csSimple);
    c->SetColor(platform::clWhite);
    const QImage image = c->grab().toImage();
    for (int x = 150 - c->ButtonWidth(); x < 150 - 3; ++x)
        for (int y = 3; y < 20; ++y)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

// Where the two variants part: the button edge under the themed look and the edge's place.
TEST(FlatComboVariants, ButtonEdgeUnderThemedLook)
{
    QWidget window;
    window.resize(400, 60);
    TASGComboBox ascg(&window);
    TASGUniComboBox uni(&window);
    ascg.setGeometry(0, 0, 150, 23);
    uni.setGeometry(200, 0, 150, 23);
    for (auto* c : {static_cast<QComboBox*>(&ascg), static_cast<QComboBox*>(&uni)})
        c->addItem("x");
    ascg.SetButtonWidth(20);
    uni.SetButtonWidth(20);
    testsupport::ShowAndWait(&window);
    const QColor light = platform::ToQColor(platform::cl3DLight);
    const QColor face = platform::ToQColor(platform::clBtnFace);
    // 8-bit: raised edge from client width - ButtonWidth - 2 (after the shrink by 2) at y 2.
    EXPECT_EQ(ascg.grab().toImage().pixelColor(150 - 20 - 2, 2), light);
    ascg.SetIsWinXP(true);
    EXPECT_NE(ascg.grab().toImage().pixelColor(150 - 20 - 2, 2), light);
    // Unicode: without the mouse a face fill; with it the edge, themed or not, from - ButtonWidth.
    uni.SetIsWinXP(true);
    EXPECT_EQ(uni.grab().toImage().pixelColor(150 - 20 + 1, 2), face);
    testsupport::Enter(&uni);
    EXPECT_EQ(uni.grab().toImage().pixelColor(150 - 20, 2), light);
}

} // namespace
