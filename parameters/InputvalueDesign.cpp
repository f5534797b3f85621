/*
 * Lays out the value window: a table entry describes the OK button, a helper makes the three
 * labels, and the constructor nests a grid for the value in a row with the button column, under
 * the parameter's line. Its last step ties the two input widgets to the form's key handling.
 */
#include "app/design/DesignRows.h"
#include "app/design/FormDesign.h"
#include "app/design/WindowFrame.h"
#include "components/ui/Uilabel.h"
#include "parameters/Inputvalue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace {

using design::Glyph;

const design::WindowDesign kInputValueWindow = {"InputValueForm", "Input Value", {330, 120}};

const design::ButtonRow<TInputValueForm> kInputValueButtons[] = {
    {&TInputValueForm::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &TInputValueForm::OKTransparentButtonClick},
};

TUiLabel* Label(QWidget* parent, const char* name, const QString& caption, QSize least)
{
    auto* label = new TUiLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumSize(least);
    label->SetCaption(caption);
    label->Font().SetSize(10);
    return label;
}

} // namespace

// The parameter's line across the top; below it the value with its caption and unit, and OK.
// The list lies over the edit box: the caller shows one of the two.
TInputValueForm::TInputValueForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    PrInforUiLabel = Label(this, "PrInforUiLabel", QString(), {314, 20});
    UiLabel2 = Label(this, "UiLabel2", QStringLiteral("Input Value"), {80, 20});
    InputEdit = new QLineEdit(this);
    InputEdit->setObjectName(QStringLiteral("InputEdit"));
    InputEdit->setFixedSize(120, 24);
    InputComboBox = design::Combo(this, "InputComboBox", {}, {}, -1);
    InputComboBox->setFixedSize(120, 24);
    // Hidden explicitly, because the OK handler takes the list's text whenever isHidden() is
    // false.
    InputComboBox->hide();
    UnitUiLabel = Label(this, "UnitUiLabel", QString(), {120, 20});

    auto* value = new QGridLayout;
    value->setContentsMargins(0, 6, 0, 0);
    value->setHorizontalSpacing(8);
    value->setVerticalSpacing(6);
    value->addWidget(UiLabel2, 0, 0, Qt::AlignVCenter);
    value->addWidget(InputEdit, 0, 1);
    // Shares the cell and the fixed size of InputEdit, so swapping the two does not shift the
    // layout.
    value->addWidget(InputComboBox, 0, 1);
    value->addWidget(UnitUiLabel, 1, 1);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 4, 0);
    middle->setSpacing(0);
    middle->addLayout(value);
    // Takes the spare width, which keeps the button column at the right edge.
    middle->addStretch();
    middle->addLayout(design::ButtonColumn(this, kInputValueButtons));

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 0);
    window->setSpacing(8);
    window->addWidget(PrInforUiLabel);
    window->addLayout(middle);
    window->addStretch();
    design::Frame(this, kInputValueWindow);
    // Key presses reach the form's key handlers only through these two filters; without them Enter
    // would not run the check and letters would get into the edit box.
    InputEdit->installEventFilter(this);
    InputComboBox->installEventFilter(this);
}
