#include "parameters/Selgroupload.h"

#include "app/FormDesign.h"
#include <QListWidget>

TSelGroupLoadForm* SelGroupLoadForm = nullptr;

TSelGroupLoadForm::TSelGroupLoadForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelGroupLoadForm"));
    setWindowTitle(QStringLiteral("Select Group(s) to Load"));
    resize(380, 360);
    GrpNameCheckListBox = design::Place<QListWidget>(this, "GrpNameCheckListBox", {8, 8, 300, 180});
}
