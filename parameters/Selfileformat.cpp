#include "parameters/Selfileformat.h"


TSelFileFormatForm* SelFileFormatForm = nullptr;

TSelFileFormatForm::TSelFileFormatForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelFileFormatForm"));
    setWindowTitle(QStringLiteral("Select File Format"));
    resize(380, 180);
}
