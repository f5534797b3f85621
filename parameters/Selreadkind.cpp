#include "parameters/Selreadkind.h"


TSelReadKindForm* SelReadKindForm = nullptr;

TSelReadKindForm::TSelReadKindForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelReadKindForm"));
    setWindowTitle(QStringLiteral("Select Read Kind"));
    resize(380, 150);
}
