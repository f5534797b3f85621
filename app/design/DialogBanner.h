#pragma once
// The banner that the parameter tools' choice dialogs share: a gradient band across the top of
// the window with the dialog's caption label on it.
#include <QString>

class QWidget;
class TUiGradient;
class TUiLabel;

namespace dialogbanner {

constexpr int kHeight = 44;

// Places the band (named "UiGradient1") across `form`'s width and the label ("UiLabel1") on it.
void Place(QWidget* form, int width, const QString& caption, TUiGradient*& gradient,
           TUiLabel*& label);

} // namespace dialogbanner
