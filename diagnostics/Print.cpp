#include "diagnostics/Print.h"



TPrintForm* PrintForm = nullptr;

TPrintForm::TPrintForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Print"));
    resize(778, 553);
}
