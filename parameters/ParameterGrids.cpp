// How the parameter grids answer the user: cell colours, the ticks that select rows for writing,
// the edit of one value through the "Input Value" window, and the group views with the copy of
// their edits and ticks back into the whole table. Rows are matched by their register address
// (column 10), never by row arithmetic over group sizes, so a cut table, a table without title
// rows or a hand-edited file can never send an edit to the wrong parameter.
#include "parameters/Parameter.h"
#include "parameters/Inputvalue.h"
#include "parameters/SelectNothing.h"

#include "app/MainForm.h"
#include "app/texts/DecimalSep.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "platform/DialogService.h"
#include "platform/FixedPoint.h"
#include "parameters/ParameterTableMarks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

using platform::DialogService;

namespace {

// Colours as the grids store them, 0x00BBGGRR.
constexpr quint32 kChangedValue = 0xF0CAA6; // sky blue A6CAF0h as RGB
constexpr quint32 kTitleBack = 0x808000;    // teal 008080h as RGB
constexpr quint32 kTitleText = 0xFFFFFF;

// A table carried from a machine that writes the other decimal separator holds "0,10" where
// this one writes "0.10": its limits and values read the same.
int RawNumber(const QString& text, bool* ok)
{
    QString digits = platform::WithDecimalSeparator(text, CurrentDecimalSep());
    const int at = digits.indexOf(CurrentDecimalSep());
    if (at >= 0)
        digits.remove(at, CurrentDecimalSep().size());
    return digits.toInt(ok);
}

bool Ticked(TProStringGrid* grid, int row)
{
    bool state = false;
    return grid->GetCheckBoxState(0, row, state) && state;
}

} // namespace

void TParameterForm::WireGrids()
{
    for (TProStringGrid* grid : {DriveProStringGrid, SubDriveProStringGrid, FileProStringGrid,
                                 SubFileProStringGrid, File2ProStringGrid, CompareProStringGrid}) {
        grid->OnGetCellColor = [this](TProStringGrid* g, int row, int col, TGridDrawState,
                                      TGridBrush& brush, TGridFont& font) {
            quint32 back = brush.Color;
            quint32 text = font.Color;
            ProcessProStringGridGetCellColor(g, row, col, back, text);
            brush.Color = back;
            font.Color = text;
        };
        // No typing into a parameter grid: values change through the edit window only, which
        // Enter opens on the cell last selected.
        grid->OnKeyPress = [this](TProStringGrid* g, QChar& key) {
            const bool enter = key == QChar(u'\r');
            key = QChar();
            if (!enter || g == CompareProStringGrid)
                return;
            // The selection remembered is the drive or group grid's; the file grids, and a grid
            // the remembered cell does not belong to, edit at their own cursor.
            const bool remembered = g == selGrid_;
            const int row = remembered ? SelRow : g->GetRealRow();
            const int col = remembered ? SelCol : g->Col();
            ProcessProStringGridDblClickCell(g, row, col);
            if (g == SubDriveProStringGrid)
                CopySubGridBack(g, DriveProStringGrid);
            else if (g == SubFileProStringGrid)
                CopySubGridBack(g, FileProStringGrid);
        };
    }
    // A tick box is drawn live where a click changes it (the title box, which a double click
    // sets for every writable row, and a writable row's box) and greyed on a read-only row.
    for (TProStringGrid* grid : {DriveProStringGrid, SubDriveProStringGrid, FileProStringGrid,
                                 SubFileProStringGrid, File2ProStringGrid})
        grid->OnCanEditCell = [](TProStringGrid* g, int row, int col, bool& canEdit) {
            if (col == 0)
                canEdit = row == 0 || g->GetCellsEx(9, row) == kWritable;
        };
    // The second file grid acts on itself, not on the first file grid.
    for (TProStringGrid* grid : {DriveProStringGrid, FileProStringGrid, File2ProStringGrid}) {
        grid->OnCheckBoxMouseUp = [this](TProStringGrid* g, int col, int row, bool state) {
            ProcessProStringGridCheckBoxMouseUp(g, col, row, state);
        };
        grid->OnDblClickCell = [this](TProStringGrid* g, int row, int col) {
            ProcessProStringGridDblClickCell(g, row, col);
        };
    }
    for (auto [sub, whole] : {std::pair{SubDriveProStringGrid, DriveProStringGrid},
                              std::pair{SubFileProStringGrid, FileProStringGrid}}) {
        TProStringGrid* const s = sub;
        TProStringGrid* const w = whole;
        s->OnCheckBoxMouseUp = [this, w](TProStringGrid* g, int col, int row, bool state) {
            ProcessProStringGridCheckBoxMouseUp(g, col, row, state);
            SelRow = row;
            selGrid_ = g;
            CopySubGridBack(g, w);
        };
        s->OnDblClickCell = [this, w](TProStringGrid* g, int row, int col) {
            ProcessProStringGridDblClickCell(g, row, col);
            CopySubGridBack(g, w);
        };
    }
    for (TProStringGrid* grid : {DriveProStringGrid, SubDriveProStringGrid, SubFileProStringGrid})
        grid->OnSelectCell = [this](TProStringGrid* g, int col, int row, bool&) {
            ProStringGridSelectCell(g, col, row);
        };
    QObject::connect(ParaTreeView, &QTreeWidget::currentItemChanged, this,
                     [this](QTreeWidgetItem* node) { ParaTreeViewChange(ParaTreeView, node); });
}

void TParameterForm::ProStringGridSelectCell(TProStringGrid* grid, int col, int row)
{
    SelRow = row;
    SelCol = col;
    selGrid_ = grid;
}

void TParameterForm::ProcessProStringGridGetCellColor(TProStringGrid* grid, int row, int col,
                                                      quint32& background, quint32& text) const
{
    if (row == 0)
        return;
    if (col == 5 && !platform::SameFixedPointText(grid->GetCellsEx(5, row), grid->GetCellsEx(6, row))) {
        const bool driveGrid = grid == DriveProStringGrid || grid == SubDriveProStringGrid;
        const bool plainSeries = driveGrid
            ? MainForm && MainForm->AddressInfo.DriveSeries == dsTansy
            : FileSeries == dsTansy;
        if (!plainSeries)
            background = kChangedValue;
    }
    if (grid->GetCellsEx(1, row) == kTitleMark) {
        text = kTitleText;
        background = kTitleBack;
    }
}

void TParameterForm::ProcessProStringGridCheckBoxMouseUp(TProStringGrid* grid, int, int row,
                                                         bool state)
{
    // The grid reports the state from before the click; the one toggle is made here.
    if (grid->GetCellsEx(9, row) == kWritable)
        grid->SetCheckBoxState(0, row, !state);
}

void TParameterForm::ProcessProStringGridDblClickCell(TProStringGrid* grid, int row, int col)
{
    SelectNothing(grid);
    if (row == 0 && col == 0) {
        const bool tick = !Ticked(grid, 0);
        grid->SetCheckBoxState(0, 0, tick);
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->GetCellsEx(9, r) == kWritable)
                grid->SetCheckBoxState(0, r, tick);
        return;
    }
    if (row <= 0 || col <= 0 || row >= grid->RowCount() || grid->GetCellsEx(9, row) != kWritable)
        return;
    TInputValueForm* input = InputValueForm;
    if (!input)
        return;
    bool okDefault = false, okMin = false, okMax = false, okDot = false;
    const int rawDefault = RawNumber(grid->GetCellsEx(6, row), &okDefault);
    const int minValue = RawNumber(grid->GetCellsEx(7, row), &okMin);
    const int maxValue = RawNumber(grid->GetCellsEx(8, row), &okMax);
    const int decimals = grid->GetCellsEx(11, row).toInt(&okDot);
    if (!okDefault || !okMin || !okMax || !okDot) {
        // A row without limits (a keypad row, an edited file) cannot be checked: no edit.
        DialogService::MessageBox(LogoForm && !LogoForm->MsgStr[22].isEmpty()
                                      ? LogoForm->MsgStr[22] : EnglishDesignTexts().MsgStr[22],
                                  QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    input->PrInforUiLabel->SetCaption(grid->GetCellsEx(1, row) + QStringLiteral(": ")
                                      + grid->GetCellsEx(3, row) + QStringLiteral(" (")
                                      + grid->GetCellsEx(7, row) + QStringLiteral(" ~ ")
                                      + grid->GetCellsEx(8, row) + QStringLiteral(" )"));
    input->UnitUiLabel->SetCaption(grid->GetCellsEx(4, row));
    const QString value = platform::WithDecimalSeparator(grid->GetCellsEx(5, row), CurrentDecimalSep());
    input->OldText = value;
    input->Decimals = quint8(decimals);
    input->RawDefault = rawDefault;
    input->MinValue = minValue;
    input->MaxValue = maxValue;
    const bool choice = decimals == 0 && maxValue < 10 && minValue >= 0;
    input->InputEdit->setVisible(!choice);
    input->InputComboBox->setVisible(choice);
    if (choice) {
        input->InputComboBox->clear();
        for (int v = minValue; v <= maxValue; ++v)
            input->InputComboBox->addItem(QString::number(v));
        bool okValue = false;
        const int value = grid->GetCellsEx(5, row).toInt(&okValue);
        // A value outside the list leaves the list without a selection.
        input->InputComboBox->setCurrentIndex(okValue && value >= minValue && value <= maxValue
                                                  ? value - minValue : -1);
    } else {
        input->InputEdit->setText(value);
    }
    input->Accepted = 0;
    DialogService::ShowModal(input);
    if (input->Accepted)
        grid->SetCellsEx(5, row, input->InputEdit->text());
    grid->SetCheckBoxState(0, row, true);
}

void TParameterForm::ParaTreeViewChange(QObject*, QTreeWidgetItem* node)
{
    if (!node || !node->parent())
        return;
    QTreeWidgetItem* top = node;
    while (top->parent())
        top = top->parent();
    const bool drive = ParaTreeView->indexOfTopLevelItem(top) == 0;
    TProStringGrid* whole = drive ? DriveProStringGrid : FileProStringGrid;
    TProStringGrid* sub = drive ? SubDriveProStringGrid : SubFileProStringGrid;
    QTabWidget* pages = drive ? DrivePageControl : FilePageControl;
    if (drive && MainForm) {
        const bool plain = MainForm->AddressInfo.DriveSeries == dsTansy;
        HideUnit->setChecked(!plain);
        HideUnitClick(nullptr);
        HideDefault->setChecked(!plain);
        HideDefaultClick(nullptr);
    }
    const int child = top->indexOfChild(node);
    if (child <= 0) {
        pages->setCurrentIndex(0);
        return;
    }
    // The group's rows: from its title row to the next title row.
    const QString title = node->text(0);
    int first = -1;
    for (int r = 1; r < whole->RowCount(); ++r)
        if (whole->GetCellsEx(1, r) == kTitleMark && whole->GetCellsEx(3, r) == title) {
            first = r;
            break;
        }
    if (first < 0)
        return;
    int last = first + 1;
    while (last < whole->RowCount() && whole->GetCellsEx(1, last) != kTitleMark)
        ++last;
    sub->SetRowCount(std::max(2, last - first));
    // Sub row k is the group's k-th row after its title row.
    for (int r = first + 1; r < last; ++r) {
        const int k = r - first;
        for (int c = 1; c < whole->GetAllColCount(); ++c)
            sub->SetCellsEx(c, k, whole->GetCellsEx(c, r));
        bool state = false;
        // Every parameter row of the group carries its box, however long the group.
        if (whole->GetCheckBoxState(0, r, state))
            sub->AddCheckBox(0, k, state, false);
        else
            sub->RemoveCheckBox(0, k);
    }
    pages->setCurrentIndex(1);
}

void TParameterForm::CopySubGridBack(TProStringGrid* sub, TProStringGrid* whole)
{
    for (int k = 1; k < sub->RowCount(); ++k) {
        const QString address = sub->GetCellsEx(10, k);
        if (address.isEmpty() || address == kTitleMark)
            continue;
        for (int r = 1; r < whole->RowCount(); ++r) {
            if (whole->GetCellsEx(10, r) != address)
                continue;
            whole->SetCellsEx(5, r, sub->GetCellsEx(5, k));
            bool state = false;
            if (sub->GetCheckBoxState(0, k, state))
                whole->SetCheckBoxState(0, r, state);
            break;
        }
    }
}
