/*
 * Fills and empties the error grid, whose last row is kept blank for the next record, so the row
 * count alone tells whether anything was recorded.
 */
#include "parameters/Writecheckerrrecord.h"

#include "components/grid/core/Progrid.h"

#include <QCloseEvent>

TWriteCheckErrRecordForm* WriteCheckErrRecordForm = nullptr;

void TWriteCheckErrRecordForm::AddRecord(const QString& number, const QString& description,
                                         const QString& value, const QString& code,
                                         const QString& text)
{
    TProStringGrid* grid = ErrorProStringGrid;
    const int row = grid->RowCount() - 1;
    const QString cells[] = {number, description, value, code, text};
    for (int c = 1; c <= 5; ++c)
        grid->SetCells(c, row, cells[c - 1]);
    // row is an index, so row + 2 adds one row: the first record fills row 1 and the count goes
    // from 2 to 3.
    grid->SetRowCount(row + 2);
}

bool TWriteCheckErrRecordForm::HasRecords() const
{
    return ErrorProStringGrid->RowCount() > 2;
}

void TWriteCheckErrRecordForm::ExitTransparentButtonClick(QObject*)
{
    close();
}

void TWriteCheckErrRecordForm::FormClose()
{
    TProStringGrid* grid = ErrorProStringGrid;
    // Row 1 survives the cut to two rows, so its text must be blanked here; the titles in row 0
    // stay.
    for (int r = 1; r < grid->RowCount(); ++r)
        for (int c = 0; c <= 5; ++c)
            grid->SetCells(c, r, QString());
    grid->SetRowCount(2);
}

void TWriteCheckErrRecordForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}
