#include "diagnostics/Metertype.h"

#include "app/FormDesign.h"
#include <QLabel>

TMeterTypeForm* MeterTypeForm = nullptr;

TMeterTypeForm::TMeterTypeForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MeterTypeForm"));
    setWindowTitle(QStringLiteral("Select Meter Type"));
    resize(420, 260);
    Image1 = design::Place<QLabel>(this, "Image1", {8, 8, 120, 90});
    Label4 = design::Place<QLabel>(this, "Label4", {8, 102, 220, 20}, QStringLiteral("Please input the value to change the maximum value of meter."));
    Label4->setWordWrap(true);
}
