#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "parameters/Selgroupload.h"

#include <QListWidget>

namespace {

using Form = TSelGroupLoadForm;
using design::Glyph;

const design::ChoiceDesign kWindow = {"SelGroupLoadForm", "Select Group(s) to Load",
                                      "Select Group(s) to Load", {320, 324}, 0, 12};

// The ticking pair stands apart from the pair that closes the window.
const design::ButtonRow<Form> kButtons[] = {
    {&Form::SelAllTransparentButton, "SelAllTransparentButton", "Select All", Glyph::SelectAll,
     &Form::SelAllTransparentButtonClick},
    {&Form::CancelAllTransparentButton, "CancelAllTransparentButton", "Cancel All",
     Glyph::CancelAll, &Form::CancelAllTransparentButtonClick},
    {nullptr, nullptr, nullptr, Glyph::None, nullptr},
    {&Form::CancelTransparentButton, "CancelTransparentButton", "Cancel", Glyph::Cancel,
     &Form::CancelTransparentButtonClick},
    {&Form::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &Form::OKTransparentButtonClick},
};

} // namespace

TSelGroupLoadForm::TSelGroupLoadForm(QWidget* parent)
    : ChoiceDialog(parent)
{
    GrpNameCheckListBox = new QListWidget(this);
    GrpNameCheckListBox->setObjectName(QStringLiteral("GrpNameCheckListBox"));
    connect(GrpNameCheckListBox->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { MakeCheckable(first, last); });
    auto* choice = new QVBoxLayout;
    choice->addWidget(GrpNameCheckListBox);
    PlaceDesign(kWindow, choice, design::ButtonColumn(this, kButtons));
}
