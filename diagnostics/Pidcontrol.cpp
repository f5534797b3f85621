#include "diagnostics/Pidcontrol.h"

#include "app/FormDesign.h"
#include "app/EnglishTexts.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

TPIDForm* PIDForm = nullptr;

TPIDForm::TPIDForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PIDForm"));
    setWindowTitle(QStringLiteral("PID Control"));
    resize(800, 600);
    Case1Memo = design::Place<QPlainTextEdit>(this, "Case1Memo", {8, 8, 240, 60});
    Case1Memo->setReadOnly(true);
    Case1Memo->setPlainText(EnglishDesignTexts().PIDText.Label[11]);
    Case2Memo = design::Place<QPlainTextEdit>(this, "Case2Memo", {8, 72, 240, 60});
    Case2Memo->setReadOnly(true);
    Case2Memo->setPlainText(EnglishDesignTexts().PIDText.Label[12]);
    Case3Memo = design::Place<QPlainTextEdit>(this, "Case3Memo", {8, 136, 240, 60});
    Case3Memo->setReadOnly(true);
    Case3Memo->setPlainText(EnglishDesignTexts().PIDText.Label[13]);
    Case4Memo = design::Place<QPlainTextEdit>(this, "Case4Memo", {8, 200, 240, 60});
    Case4Memo->setReadOnly(true);
    PIDImage = design::Place<QLabel>(this, "PIDImage", {8, 264, 120, 90});
    RdTimer = design::Timer(this, "RdTimer", 1);
}
