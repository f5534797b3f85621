#include "project/Cemessage.h"

#include "app/FormDesign.h"
#include "project/DialogIcon.h"

#include <QLabel>

TCEmessageForm* CEmessageForm = nullptr;

TCEmessageForm::TCEmessageForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CEmessageForm"));
    setWindowTitle(QStringLiteral("Message"));
    setFixedSize(330, 130);
    UiLabel1 = design::Place<TUiLabel>(this, "UiLabel1", {12, 12, 306, 28});
    UiLabel1->Font().SetName(QStringLiteral("Arial"));
    UiLabel1->Font().SetSize(12);
    UiLabel1->Font().SetColor(platform::clNavy);
    UiLabel1->SetCaption(QStringLiteral("Communication TimeOut"));
    Image1 = dialogicon::Place(this, "Image1", QStyle::SP_MessageBoxWarning, 16, 64);
    ErrorMessageLabel = design::Place<QLabel>(
        this, "ErrorMessageLabel", {60, 56, 256, 48},
        QStringLiteral("Can not get any response from derive. Try to communicate ..."));
    ErrorMessageLabel->setWordWrap(true);
}
