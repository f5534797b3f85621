#include "diagnostics/Metertype.h"

#include "app/design/FormDesign.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"

#include <QLabel>

TMeterTypeForm* MeterTypeForm = nullptr;

TMeterTypeForm::TMeterTypeForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MeterTypeForm"));
    setWindowTitle(QStringLiteral("Select Meter Type"));
    resize(420, 260);
    UiGradient1 = design::Place<TUiGradient>(this, "UiGradient1", {8, 8, 300, 30});
    UiLabel1 = design::Place<TUiLabel>(this, "UiLabel1", {8, 42, 220, 20});
    UiLabel1->SetCaption(QStringLiteral("Please Select Meter Type"));
    UiLabel1->Font().SetSize(10);
    Image1 = design::Place<QLabel>(this, "Image1", {8, 66, 120, 90});
    Label4 = design::Place<QLabel>(this, "Label4", {8, 160, 220, 20},
        QStringLiteral("Please input the value to change the maximum value of meter."));
    Label4->setWordWrap(true);
}
