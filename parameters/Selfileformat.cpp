#include "parameters/Selfileformat.h"

#include "app/FormDesign.h"

TSelFileFormatForm* SelFileFormatForm = nullptr;

TSelFileFormatForm::TSelFileFormatForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelFileFormatForm"));
    setWindowTitle(QStringLiteral("Select File Format"));
    resize(380, 180);
    TxtGaLED = design::Place<TGaLED>(this, "TxtGaLED", {8, 8, 220, 20});
    TxtGaLED->SetCaption(QStringLiteral("TXT Format"));
    CsvGaLED = design::Place<TGaLED>(this, "CsvGaLED", {8, 32, 220, 20});
    CsvGaLED->SetCaption(QStringLiteral("CSV Format"));
    ExcelGaLED = design::Place<TGaLED>(this, "ExcelGaLED", {8, 56, 220, 20});
    ExcelGaLED->SetCaption(QStringLiteral("EXCEL Format"));
}
