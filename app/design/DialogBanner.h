#pragma once
// The banner that the parameter tools' choice dialogs share: a gradient band across the top of
// the window with the dialog's caption label on it. Callers rely on the band keeping its height
// while the window's layout stretches it to the window's width, and on the object names
// "UiGradient1" and "UiLabel1", which the windows' members and tests use.
#include <QString>

class QWidget;
class TUiGradient;
class TUiLabel;

namespace design {

constexpr int kBannerHeight = 44;

// Builds the band on `form` and the label on it; the caller adds the band to its layout.
TUiGradient* Banner(QWidget* form, const QString& caption, TUiLabel*& label);

} // namespace design
