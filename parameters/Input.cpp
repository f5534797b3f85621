#include "parameters/Input.h"

#include "app/Com_setup.h"
#include "app/design/FormDesign.h"
#include "platform/DialogService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInputForm* InputForm = nullptr;

TInputForm::TInputForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputForm"));
    setWindowTitle(QStringLiteral("InputBox"));
    resize(340, 120);
    LabeledEdit1Label = design::Place<QLabel>(this, "LabeledEdit1Label", {8, 8, 220, 20},
        QStringLiteral("Please input command to send"));
    LabeledEdit1Label->setWordWrap(true);
    LabeledEdit1 = design::Place<QLineEdit>(this, "LabeledEdit1", {8, 32, 160, 22},
        QStringLiteral("FF0321010001"));
    OKBitBtn = design::Place<QPushButton>(this, "OKBitBtn", {176, 30, 75, 26}, QStringLiteral("OK"));
    OKBitBtn->setDefault(true);
    connect(OKBitBtn, &QPushButton::clicked, this, [this] { OKBitBtnClick(OKBitBtn); });
}

void TInputForm::OKBitBtnClick(QObject*)
{
    if (ComSetupForm)
        ComSetupForm->TestCommand = LabeledEdit1->text();
    done(platform::mrOk);
}
