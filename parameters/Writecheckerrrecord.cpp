#include "parameters/Writecheckerrrecord.h"

#include "app/FormDesign.h"

TWriteCheckErrRecordForm* WriteCheckErrRecordForm = nullptr;

TWriteCheckErrRecordForm::TWriteCheckErrRecordForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WriteCheckErrRecordForm"));
    setWindowTitle(QStringLiteral("Write Check Error Record"));
    resize(600, 400);
    ErrRecordProStringGrid = design::Place<TProStringGrid>(this, "ErrRecordProStringGrid",
        {8, 8, 460, 200});
    ErrRecordProStringGrid->SetColCount(5);
    ErrRecordProStringGrid->SetRowCount(2);
}
