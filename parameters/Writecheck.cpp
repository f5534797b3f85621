#include "parameters/Writecheck.h"

#include "app/design/FormDesign.h"

#include <QTimer>

TWriteCheckForm* WriteCheckForm = nullptr;

TWriteCheckForm::TWriteCheckForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WriteCheckForm"));
    setWindowTitle(QStringLiteral("Write Check"));
    resize(700, 450);
    WriteProStringGrid = design::Grid(this, "WriteProStringGrid", {8, 8, 460, 200}, 11, 2);
    WriteTimer = design::Timer(this, "WriteTimer", 1);
}
