/*
 * Checks the fixed palette role by role against the colour table, then checks that installing it
 * replaces a dark palette set for the application, for widget classes and for tool tips. The
 * installed palettes are compared with FixedPalette itself, so that test relies on the first one
 * for the colours being right. The last two tests cover the contrast ratio and the black or white
 * text chosen by it for a fill. Palettes and style belong to the whole process and are not put
 * back, so a test added here starts from whatever ran before it.
 */
#include "platform/SystemPalette.h"

#include "platform/Colors.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The groups that hold colours of their own; the enum's other values are a count or selectors such
// as Current and All.
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// A dark desktop: its palette for the application, for classes of widgets and for tool tips.
void WearDarkDesktop()
{
    QPalette dark;
    for (const QPalette::ColorGroup group : kGroups)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            dark.setColor(group, QPalette::ColorRole(role),
                          role == QPalette::WindowText || role == QPalette::Text
                                  || role == QPalette::ButtonText || role == QPalette::ToolTipText
                              ? QColor(0xE0, 0xE0, 0xE0)
                              : QColor(0x30, 0x30, 0x30));
    // The call without a class name comes first: it overrides class palettes set earlier, so after
    // the loop it would wipe out the entries that the loop makes.
    QApplication::setPalette(dark);
    for (const char* themed : {"QAbstractButton", "QLabel", "QLineEdit", "QComboBox",
                               "QAbstractItemView", "QTabBar", "QMenu"})
        QApplication::setPalette(dark, themed);
    QToolTip::setPalette(dark);
}

void ExpectFixed(const QPalette& palette, const char* whose)
{
    const QPalette fixed = FixedPalette();
    for (const QPalette::ColorGroup group : kGroups)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole is numbered in the middle of the roles, below the tool tip and placeholder
            // ones, so it is stepped over and cannot serve as the end of the loop.
            if (role == QPalette::NoRole)
                continue;
            EXPECT_EQ(palette.color(group, QPalette::ColorRole(role)),
                      fixed.color(group, QPalette::ColorRole(role)))
                << whose << ": group " << int(group) << " role " << role;
        }
}

} // namespace

// The rows pin the colours of chosen roles. Disabled text turns grey and a disabled Base takes the
// button face, while the Inactive rows expect the Active colours, so a selection keeps its colour
// when the window loses the focus.
TEST(SystemPalette, EveryRoleOfEveryGroupComesFromTheTable)
{
    struct Case {
        QPalette::ColorGroup Group;
        QPalette::ColorRole Role;
        TColor Colour;
    };
    const Case cases[] = {
        {QPalette::Active, QPalette::Window, clBtnFace},
        {QPalette::Active, QPalette::WindowText, clWindowText},
        {QPalette::Active, QPalette::Base, clWindow},
        {QPalette::Active, QPalette::Text, clWindowText},
        {QPalette::Active, QPalette::Button, clBtnFace},
        {QPalette::Active, QPalette::ButtonText, clBtnText},
        {QPalette::Active, QPalette::Highlight, clHighlight},
        {QPalette::Active, QPalette::HighlightedText, clHighlightText},
        {QPalette::Active, QPalette::ToolTipBase, clInfoBk},
        {QPalette::Active, QPalette::ToolTipText, clInfoText},
        {QPalette::Active, QPalette::PlaceholderText, clGrayText},
        {QPalette::Active, QPalette::Light, clBtnHighlight},
        {QPalette::Active, QPalette::Dark, clBtnShadow},
        {QPalette::Active, QPalette::Shadow, cl3DDkShadow},
        {QPalette::Active, QPalette::Link, clHotLight},
        {QPalette::Inactive, QPalette::WindowText, clWindowText},
        {QPalette::Inactive, QPalette::Highlight, clHighlight},
        {QPalette::Disabled, QPalette::WindowText, clGrayText},
        {QPalette::Disabled, QPalette::Text, clGrayText},
        {QPalette::Disabled, QPalette::ButtonText, clGrayText},
        {QPalette::Disabled, QPalette::Base, clBtnFace},
        {QPalette::Disabled, QPalette::Window, clBtnFace},
    };
    const QPalette palette = FixedPalette();
    for (const Case& c : cases)
        EXPECT_EQ(palette.color(c.Group, c.Role), ToQColor(c.Colour))
            << "group " << int(c.Group) << " role " << int(c.Role);
    // Nothing is left to the desktop's palette.
    for (const QPalette::ColorGroup group : kGroups)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            // A colour comparison could not show this: an unset role still returns a colour, but
            // one that can be replaced when the palette is resolved against another.
            EXPECT_TRUE(palette.isBrushSet(group, QPalette::ColorRole(role)))
                << "group " << int(group) << " role " << role;
        }
}

TEST(SystemPalette, TheStartUpPaletteWinsOverADarkDesktop)
{
    WearDarkDesktop();
    UseFixedPalette();
    ExpectFixed(QApplication::palette(), "application");
    ExpectFixed(QToolTip::palette(), "tool tips");
    QWidget window;
    // Each child inherits from a class that the dark desktop gave a palette, as QPushButton does
    // from QAbstractButton, so a class palette left in force shows up as a mismatch.
    QPushButton button(&window);
    QLabel label(&window);
    QLineEdit edit(&window);
    QComboBox combo(&window);
    QListWidget list(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{&window, &button, &label, &edit, &combo, &list})
        ExpectFixed(w->palette(), w->metaObject()->className());
    // The style in use (and a style set again) polishes nothing away.
    const QString style = QApplication::style()->name();
    // A style brings a standard palette of its own, so the application's palette and a newly made
    // widget are both checked again. QApplication takes ownership of the style.
    QApplication::setStyle(QStyleFactory::create(style));
    ExpectFixed(QApplication::palette(), qPrintable(style));
    QPushButton later;
    ExpectFixed(later.palette(), "a button made after the style");
}

TEST(SystemPalette, ContrastIsTheRatioOfRelativeLuminances)
{
    struct Case {
        QColor A, B;
        double Ratio;
    };
    const Case cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), 1.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {Qt::black, QColor(0xF0, 0xF0, 0xF0), 18.43},
        {QColor(0x80, 0x00, 0x80), QColor(0x2A, 0x2A, 0x2A), 1.52},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.01) << c.A.name().toStdString() << " on "
                                                             << c.B.name().toStdString();
}

// The expected text is the one with the higher contrast. Pure red has a luminance of 0.2126: black
// gives 0.2626 / 0.05 = 5.25 and white only 1.05 / 0.2626 = 4.0, so black wins. Pure blue, at
// 0.0722, gives 2.4 with black and 8.6 with white.
TEST(SystemPalette, AChosenFillGetsTheTextThatReadsOnIt)
{
    struct Case {
        TColor Fill;
        TColor Text;
    };
    const Case cases[] = {
        {clYellow, clBlack}, {clLime, clBlack}, {clRed, clBlack}, {clAqua, clBlack},
        {clBtnFace, clBlack}, {clBlue, clWhite}, {clNavy, clWhite}, {clBlack, clWhite},
        {clPurple, clWhite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextColourOn(ToQColor(c.Fill)), ToQColor(c.Text)) << std::hex << c.Fill;
        QLabel key(QStringLiteral("L1"));
        SetFillWithText(&key, ToQColor(c.Fill));
        EXPECT_TRUE(key.autoFillBackground());
        for (const QPalette::ColorGroup group : kGroups) {
            EXPECT_EQ(key.palette().color(group, key.backgroundRole()), ToQColor(c.Fill));
            EXPECT_EQ(key.palette().color(group, key.foregroundRole()), ToQColor(c.Text));
            // The better of black and white reaches at least the square root of 21, about 4.58, on
            // any fill, so 3.0 is a floor with room to spare, and it holds for disabled text too.
            EXPECT_GE(ContrastRatio(key.palette().color(group, key.foregroundRole()),
                                    key.palette().color(group, key.backgroundRole())),
                      3.0);
        }
    }
}
