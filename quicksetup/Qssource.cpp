#include "quicksetup/Qssource.h"

#include "app/EnglishTexts.h"

TQSsourceForm* QSsourceForm = nullptr;

TQSsourceForm::TQSsourceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QSsourceForm"));
    setWindowTitle(QStringLiteral("Source of Parameter Settings"));
    resize(438, 128);
}
