#include "diagnostics/Errhistory.h"



TErrHistoryForm* ErrHistoryForm = nullptr;

TErrHistoryForm::TErrHistoryForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ErrHistoryForm"));
    setWindowTitle(QStringLiteral("Error History"));
    resize(453, 283);
}
