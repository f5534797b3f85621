/*
 * Builds one QPalette from two tables of role and system colour, and installs it for the
 * application, the listed widget classes and the tool tips. The rest picks colours for single
 * controls: a luminance formula feeds the contrast ratio, the ratio decides between window text
 * and white, and the chosen text is then set together with its background, through the control's
 * palette or as style sheet text.
 */
#include "platform/SystemPalette.h"

#include "platform/Colors.h"

#include <QApplication>
#include <algorithm>
#include <QToolTip>
#include <QWidget>
#include <cmath>

namespace platform {

namespace {

struct RoleColour {
    QPalette::ColorRole Role;
    TColor Colour;
};

// What each role is on the original platform's classic look: window and button faces clBtnFace,
// edits and lists clWindow with clWindowText, the 3D edges from the button shades.
constexpr RoleColour kEnabledRoles[] = {
    {QPalette::Window, clBtnFace},
    {QPalette::WindowText, clWindowText},
    {QPalette::Base, clWindow},
    {QPalette::AlternateBase, clBtnFace},
    {QPalette::Text, clWindowText},
    {QPalette::Button, clBtnFace},
    {QPalette::ButtonText, clBtnText},
    {QPalette::BrightText, clBtnHighlight},
    {QPalette::Light, clBtnHighlight},
    {QPalette::Midlight, cl3DLight},
    {QPalette::Mid, clBtnShadow},
    {QPalette::Dark, clBtnShadow},
    {QPalette::Shadow, cl3DDkShadow},
    {QPalette::Highlight, clHighlight},
    {QPalette::HighlightedText, clHighlightText},
    {QPalette::ToolTipBase, clInfoBk},
    {QPalette::ToolTipText, clInfoText},
    {QPalette::PlaceholderText, clGrayText},
    {QPalette::Link, clHotLight},
    {QPalette::LinkVisited, clPurple},
};

// A disabled control greys its texts; an edit that cannot be typed in shows the face colour.
constexpr RoleColour kDisabledRoles[] = {
    {QPalette::WindowText, clGrayText},
    {QPalette::Text, clGrayText},
    {QPalette::ButtonText, clGrayText},
    {QPalette::Base, clBtnFace},
    {QPalette::Highlight, clBtnShadow},
};

// The widget classes a desktop theme may give a palette of their own; such a palette would
// win over the application's for every widget of the class.
constexpr const char* kThemedClasses[] = {
    "QToolButton", "QAbstractButton", "QPushButton", "QCheckBox", "QRadioButton",
    "QHeaderView", "QComboBox", "QAbstractItemView", "QMessageBoxLabel", "QTabBar", "QLabel",
    "QGroupBox", "QMenu", "QMenuBar", "QTextEdit", "QTextControl", "QLineEdit",
};

double Luminance(const QColor& colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        // Undoes the sRGB curve, so that the weights below apply to linear light. Values up to 10
        // take the straight part; 128 gives about 0.216, not 0.5.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green())
           + 0.0722 * channel(colour.blue());
}

} // namespace

QPalette FixedPalette()
{
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const RoleColour& role : kEnabledRoles)
            palette.setColor(group, role.Role, ToQColor(role.Colour));
    // Must follow the loop above, which gave the disabled group the enabled colours; this replaces
    // only the roles that look different when disabled.
    for (const RoleColour& role : kDisabledRoles)
        palette.setColor(QPalette::Disabled, role.Role, ToQColor(role.Colour));
    return palette;
}

void UseFixedPalette()
{
    const QPalette palette = FixedPalette();
    // Comes before the class palettes: a call without a class name overrides those set earlier.
    QApplication::setPalette(palette);
    for (const char* className : kThemedClasses)
        QApplication::setPalette(palette, className);
    QToolTip::setPalette(palette);
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // Ordering the two makes the result the same whichever colour comes first, and 0.05 keeps the
    // divisor above zero for black. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextColourOn(const QColor& background)
{
    const QColor text = ToQColor(clWindowText), white = ToQColor(clWhite);
    // A tie goes to the window text. With black as that text, pure red (luminance 0.2126) gives
    // 5.25 against 4.0 for white and keeps black; pure blue (0.0722) gives 2.4 against 8.6 and
    // takes white.
    return ContrastRatio(text, background) >= ContrastRatio(white, background) ? text : white;
}

void SetColourPair(QWidget* control, QPalette::ColorRole backgroundRole, const QColor& background,
                   QPalette::ColorRole textRole, const QColor& text)
{
    // Starts from the control's present palette, so its other roles keep their colours.
    QPalette palette = control->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, backgroundRole, background);
        palette.setColor(group, textRole, text);
    }
    control->setPalette(palette);
}

QColor SeeThroughText(const QWidget* control, TColor colour)
{
    if (colour == clWindowText || colour == clBtnText)
        return control->palette().color(QPalette::WindowText);
    return ToQColor(colour);
}

void SetFillWithText(QWidget* control, const QColor& background)
{
    // Asks the control for its roles, so the pair lands on the ones it paints with, whether Window
    // or Base.
    SetColourPair(control, control->backgroundRole(), background, control->foregroundRole(),
                  TextColourOn(background));
    // Without this a plain child widget leaves its background unpainted and the new colour would
    // not show.
    control->setAutoFillBackground(true);
}

QString FillWithTextStyle(const QColor& background)
{
    // name() writes #rrggbb, so any transparency is dropped: red gives "background-color: #ff0000;
    // color: #000000;" with black window text.
    return QStringLiteral("background-color: %1; color: %2;")
        .arg(background.name(), TextColourOn(background).name());
}

} // namespace platform
