#include "project/Cemessage.h"

#include "app/design/FormDesign.h"
#include "app/design/DialogIcon.h"

#include <QLabel>

TCEmessageForm* CEmessageForm = nullptr;

TCEmessageForm::TCEmessageForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CEmessageForm"));
    setWindowTitle(QStringLiteral("Message"));
    setFixedSize(330, 130);
    GaGradient1 = design::Place<TGaGradient>(this, "GaGradient1", {0, 0, 330, 48});
    GaGradient1->GradSettings()->SetColorFrom(platform::clNavy);
    GaGradient1->GradSettings()->SetColorTo(platform::clSkyBlue);
    GaGradient1->GradSettings()->SetVisible(true);
    GaGradient1->Loaded();
    UiLabel1 = design::Place<TUiLabel>(GaGradient1, "UiLabel1", {12, 10, 306, 28});
    UiLabel1->Font().SetName(QStringLiteral("Arial"));
    UiLabel1->Font().SetSize(12);
    UiLabel1->Font().SetColor(platform::clCream);
    UiLabel1->SetTransparent(true); // the caption is written on the band
    UiLabel1->SetCaption(QStringLiteral("Communication TimeOut"));
    Image1 = design::PlaceIcon(this, "Image1", QStyle::SP_MessageBoxWarning, 16, 64);
    ErrorMessageLabel = design::Place<QLabel>(
        this, "ErrorMessageLabel", {60, 56, 256, 48},
        QStringLiteral("Can not get any response from derive. Try to communicate ..."));
    ErrorMessageLabel->setWordWrap(true);
}
