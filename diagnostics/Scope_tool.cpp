#include "diagnostics/Scope_tool.h"



TToolForm* ToolForm = nullptr;

TToolForm::TToolForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ToolForm"));
    setWindowTitle(QStringLiteral("Tool"));
    resize(531, 257);
}
