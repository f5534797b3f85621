/*
 * Builds the time-out notice: a gradient band carrying the title, then a row with a warning icon
 * beside the message. The controls are created first and then placed in nested layouts;
 * design::Frame comes last, when the window's layout is complete.
 */
#include "app/design/DialogBanner.h"
#include "app/design/DialogIcon.h"
#include "app/design/WindowFrame.h"
#include "project/Cemessage.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const design::WindowDesign kCEmessageWindow = {"CEmessageForm", "Message", {330, 130}};

} // namespace

// The band with the notice's title on it, and the icon beside the message below.
TCEmessageForm::TCEmessageForm(QWidget* parent)
    : QDialog(parent)
{
    GaGradient1 = design::GradientBand(this, "GaGradient1", 48);
    UiLabel1 = new TUiLabel(GaGradient1);
    UiLabel1->setObjectName(QStringLiteral("UiLabel1"));
    UiLabel1->Font().SetName(QStringLiteral("Arial"));
    UiLabel1->Font().SetSize(12);
    UiLabel1->Font().SetColor(platform::clCream);
    UiLabel1->SetTransparent(true); // the caption is written on the band
    UiLabel1->SetCaption(QStringLiteral("Communication TimeOut"));
    // The layout belongs to the band, so the title keeps its margins when the band is resized.
    auto* onBand = new QHBoxLayout(GaGradient1);
    onBand->setContentsMargins(12, 10, 12, 10);
    onBand->addWidget(UiLabel1);

    Image1 = design::PlaceIcon(this, "Image1", QStyle::SP_MessageBoxWarning);
    ErrorMessageLabel = new QLabel(
        QStringLiteral("Can not get any response from derive. Try to communicate ..."), this);
    ErrorMessageLabel->setObjectName(QStringLiteral("ErrorMessageLabel"));
    ErrorMessageLabel->setMinimumSize(256, 48);
    ErrorMessageLabel->setWordWrap(true);
    auto* notice = new QHBoxLayout;
    notice->setContentsMargins(16, 8, 14, 0);
    notice->setSpacing(12);
    notice->addWidget(Image1, 0, Qt::AlignVCenter);
    notice->addWidget(ErrorMessageLabel, 1);

    auto* window = new QVBoxLayout(this);
    // No margins here, so that the band reaches the window's edges; the message row brings its
    // own.
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(GaGradient1);
    window->addLayout(notice);
    // Takes up spare height, keeping band and message at the top.
    window->addStretch();
    design::Frame(this, kCEmessageWindow);
}
