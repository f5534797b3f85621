/*
 * Builds the command prompt window in code: the constructor creates the label and the edit box,
 * lets a one-entry row table supply the OK button, and stacks both lines in a vertical layout.
 */
#include "app/design/DesignRows.h"
#include "app/design/WindowFrame.h"
#include "parameters/Input.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const design::WindowDesign kInputWindow = {"InputForm", "InputBox", {340, 120}};

const design::Row<TInputForm, QPushButton> kInputButtons[] = {
    {&TInputForm::OKBitBtn, "OKBitBtn", "OK", design::Glyph::None, &TInputForm::OKBitBtnClick},
};

} // namespace

// The prompt above the command line and OK beside it.
TInputForm::TInputForm(QWidget* parent)
    : QDialog(parent)
{
    LabeledEdit1Label = new QLabel(QStringLiteral("Please input command to send"), this);
    LabeledEdit1Label->setObjectName(QStringLiteral("LabeledEdit1Label"));
    LabeledEdit1Label->setMinimumSize(220, 20);
    LabeledEdit1Label->setWordWrap(true);
    LabeledEdit1 = new QLineEdit(QStringLiteral("FF0321010001"), this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setFixedSize(160, 22);
    // OKBitBtn is filled here through the table's member pointer, so the button's size and default
    // state can be set only after this call.
    QHBoxLayout* command = design::Line(this, kInputButtons, 8);
    command->insertWidget(0, LabeledEdit1, 0, Qt::AlignVCenter);
    OKBitBtn->setFixedSize(75, 26);
    // As the dialog's default button, OK also answers Enter in the edit box.
    OKBitBtn->setDefault(true);
    command->addStretch();

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->setSpacing(2);
    window->addWidget(LabeledEdit1Label, 0, Qt::AlignLeft);
    window->addLayout(command);
    window->addStretch();
    design::Frame(this, kInputWindow);
}
