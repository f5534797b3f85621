/*
 * Describes the window in constant tables and builds it from them. Each button row but the empty
 * one ties a member pointer to an object name, caption, glyph and click handler. The constructor
 * makes the list, routes newly inserted rows to MakeCheckable, and hands the list's layout and the
 * button column to PlaceDesign.
 */
#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "parameters/Selgroupload.h"

#include <QListWidget>

namespace {

using design::Glyph;

const design::ChoiceDesign kSelGroupLoadWindow = {"SelGroupLoadForm", "Select Group(s) to Load",
                                      "Select Group(s) to Load", {320, 324}, 0, 12};

// The ticking pair stands apart from the pair that closes the window.
const design::ButtonRow<TSelGroupLoadForm> kSelGroupLoadButtons[] = {
    {&TSelGroupLoadForm::SelAllTransparentButton, "SelAllTransparentButton", "Select All", Glyph::SelectAll,
     &TSelGroupLoadForm::SelAllTransparentButtonClick},
    {&TSelGroupLoadForm::CancelAllTransparentButton, "CancelAllTransparentButton", "Cancel All",
     Glyph::CancelAll, &TSelGroupLoadForm::CancelAllTransparentButtonClick},
    {nullptr, nullptr, nullptr, Glyph::None, nullptr},
    {&TSelGroupLoadForm::CancelTransparentButton, "CancelTransparentButton", "Cancel", Glyph::Cancel,
     &TSelGroupLoadForm::CancelTransparentButtonClick},
    {&TSelGroupLoadForm::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &TSelGroupLoadForm::OKTransparentButtonClick},
};

} // namespace

TSelGroupLoadForm::TSelGroupLoadForm(QWidget* parent)
    : ChoiceDialog(parent)
{
    GrpNameCheckListBox = new QListWidget(this);
    GrpNameCheckListBox->setObjectName(QStringLiteral("GrpNameCheckListBox"));
    // Connected while the list is still empty, so that the first line added is caught too. Qt
    // gives first and last inclusively: three lines inserted at the top arrive as 0 and 2.
    connect(GrpNameCheckListBox->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { MakeCheckable(first, last); });
    auto* choice = new QVBoxLayout;
    choice->addWidget(GrpNameCheckListBox);
    PlaceDesign(kSelGroupLoadWindow, choice, design::ButtonColumn(this, kSelGroupLoadButtons));
}
