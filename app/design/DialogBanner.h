#pragma once
// The bands across the top of a dialog. The parameter tools' choice dialogs share one with the
// dialog's caption label on it; the link's message dialogs share a plain one. Callers rely on a
// band keeping its height while the window's layout stretches it to the window's width, and on
// the object names ("UiGradient1" and "UiLabel1" for the first), which members and tests use.
#include <QString>

class QWidget;
class TGaGradient;
class TUiGradient;
class TUiLabel;

namespace design {

constexpr int kBannerHeight = 44;

// Builds the band on `form` and the label on it; the caller adds the band to its layout.
TUiGradient* Banner(QWidget* form, const QString& caption, TUiLabel*& label);

// The general dialogs' band (the link's messages): the gauge family's gradient, navy to sky
// blue, `height` pixels high and as wide as the layout makes it.
TGaGradient* GradientBand(QWidget* form, const char* name, int height);

} // namespace design
