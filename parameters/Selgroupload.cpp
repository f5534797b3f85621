/*
 * Keeps the group list checkable and ticks or clears it as a whole. Rows reach MakeCheckable as
 * they are inserted, the two select buttons go through TickAll, and the closing handlers leave the
 * ticks as they stand.
 */
#include "parameters/Selgroupload.h"

#include <QListWidget>

TSelGroupLoadForm* SelGroupLoadForm = nullptr;

void TSelGroupLoadForm::MakeCheckable(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        QListWidgetItem* line = GrpNameCheckListBox->item(row);
        // A row that arrives with its own check state keeps it, so a tick set beforehand survives.
        if (line == nullptr || line->data(Qt::CheckStateRole).isValid())
            continue;
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
    }
}

void TSelGroupLoadForm::TickAll(bool ticked)
{
    for (int row = 0; row < GrpNameCheckListBox->count(); ++row)
        GrpNameCheckListBox->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TSelGroupLoadForm::SelAllTransparentButtonClick(QObject* /*Sender*/)
{
    TickAll(true);
}

void TSelGroupLoadForm::CancelAllTransparentButtonClick(QObject* /*Sender*/)
{
    TickAll(false);
}

void TSelGroupLoadForm::CancelTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}

void TSelGroupLoadForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}
