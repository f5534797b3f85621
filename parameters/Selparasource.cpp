#include "parameters/Selparasource.h"

#include "app/FormDesign.h"

TSelParaSourceForm* SelParaSourceForm = nullptr;

TSelParaSourceForm::TSelParaSourceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelParaSourceForm"));
    setWindowTitle(QStringLiteral("Select Parameter Source"));
    resize(380, 160);
    DriveGaLED = design::Place<TGaLED>(this, "DriveGaLED", {8, 8, 220, 20});
    DriveGaLED->SetCaption(QStringLiteral("Source from Drive"));
    FileGaLED = design::Place<TGaLED>(this, "FileGaLED", {8, 32, 220, 20});
    FileGaLED->SetCaption(QStringLiteral("Source from File"));
}
