// The window's tables as their files hold them: taken from the grids for a save, and a parsed
// file put into the grids, labels and tree in one go (the parser has accepted all of it first).
#include "parameters/Parameter.h"
#include "parameters/ParameterFileFormat.h"

#include "app/MainForm.h"
#include "app/link/LinkRecords.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"

#include <QTabWidget>
#include <QTreeWidget>

using paramfile::TComparisonTable;
using paramfile::TFileRow;
using paramfile::TParameterTable;

namespace {

// Text in column 1 that makes a row a group title: such a row gets no tick box, and its column 3
// names the group's node in the tree.
const QString kFileTitleMark = QStringLiteral("*****");
// Both kinds are matched against the caption letter for letter, and the match decides which
// information row is hidden; any other caption leaves both rows shown.
const QString kDriveVsDefaultKind = QStringLiteral("Drive vs. default");
const QString kFileVsDefaultKind = QStringLiteral("File vs. default");
constexpr int kTreeGroupImage = 4;

// Takes the rows from 0, so the title row comes along and an index in the result equals the grid
// row.
std::vector<TFileRow> GridRows(TProStringGrid* grid, int first, int last)
{
    std::vector<TFileRow> rows;
    const int count = grid->RowCount();
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        TFileRow row;
        // One cell for each column from 0 to `last`, so a cell's index is its grid column even
        // when reading starts at 1; the skipped cell stays empty.
        row.Cells.assign(last + 1, QString());
        for (int c = first; c <= last; ++c)
            row.Cells[c] = grid->GetCellsEx(c, r);
        bool state = false;
        // Boxes sit in column 0, so ticks are read only when that column is asked for. A row
        // without a box keeps the default of Checked.
        if (first == 0 && grid->GetCheckBoxState(0, r, state))
            row.Checked = state;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Every data cell emptied and every box taken away, so nothing of an earlier table stays.
void ClearGrid(TProStringGrid* grid, int lastColumn, bool boxes)
{
    // Row 0 is left out, so the column titles survive.
    for (int r = 1; r < grid->RowCount(); ++r) {
        for (int c = 1; c <= lastColumn; ++c)
            grid->SetCellsEx(c, r, QString());
        if (boxes)
            grid->RemoveCheckBox(0, r);
    }
}

// The parent item owns the new node, which goes when the parent's children are deleted.
QTreeWidgetItem* AddGroupNode(QTreeWidgetItem* parent, const QString& text)
{
    auto* child = new QTreeWidgetItem(parent, QStringList{text});
    child->setData(0, Qt::UserRole, kTreeGroupImage);
    return child;
}

} // namespace

TParameterTable TParameterForm::ParameterTableOf(bool drive)
{
    TParameterTable table;
    if (drive) {
        table.Labels = {ModelUiLabel->Caption(), VersionUiLabel->Caption(),
                        RatedCurrentUiLabel->Caption(), RatedVoltageUiLabel->Caption(),
                        HPUiLabel->Caption()};
        const ADDRESSINFO& info = MainForm->AddressInfo;
        // With a GroupCount of 5, a shown lamp gives 6 groups and a hidden one 5; the size of the
        // array caps both.
        table.Series = info.DriveSeries;
        // The reserved group counts while its lamp shows.
        const int groups = std::min<int>(info.GroupCount + (RparaGaLED->isHidden() ? 0 : 1),
                                         int(info.GroupSizes.size()));
        for (int g = 0; g < groups; ++g)
            table.GroupSizes.push_back(info.GroupSizes[g]);
        table.Rows = GridRows(DriveProStringGrid, 0, paramfile::kParameterColumns - 1);
    } else {
        table.Labels = {ModelFUiLabel->Caption(), VersionFUiLabel->Caption(),
                        RatedCurrentFUiLabel->Caption(), RatedVoltageFUiLabel->Caption(),
                        HPFUiLabel->Caption()};
        table.Series = FileSeries;
        for (int g = 0; g < FileGroupCount && g < int(FileGroupSizes.size()); ++g)
            table.GroupSizes.push_back(FileGroupSizes[g]);
        table.Rows = GridRows(FileProStringGrid, 0, paramfile::kParameterColumns - 1);
    }
    return table;
}

// Reading changes the information grid for a moment: its rows are all shown, then the one that the
// kind leaves out is hidden again.
TComparisonTable TParameterForm::ComparisonTableOf()
{
    TComparisonTable table;
    table.Kind = CompKindLabel->Caption();
    TProStringGrid* info = CompInfoProStringGrid;
    // Hidden rows would shift the row numbers: both rows are read with every row shown.
    info->UnHideRowsAll();
    for (int c = 1; c <= 6; ++c)
        table.InfoTitles << info->GetCellsEx(c, 0);
    // Info[0] comes from grid row 1 and Info[1] from grid row 2; list item 0 is column 1.
    for (int which = 0; which < 2; ++which)
        for (int c = 1; c <= 6; ++c)
            table.Info[which] << info->GetCellsEx(c, which + 1);
    if (table.Kind == kDriveVsDefaultKind)
        info->HideRow(2);
    else if (table.Kind == kFileVsDefaultKind)
        info->HideRow(1);
    table.Rows = GridRows(CompareProStringGrid, 1, paramfile::kComparisonColumns - 1);
    return table;
}

void TParameterForm::ApplyParameterTable(const TParameterTable& table, const QString& fileName)
{
    TProStringGrid* grid = FileProStringGrid;
    // An empty table gives -1 here, so the fill loop does not run and the grid keeps its minimum
    // of two rows.
    const int rows = int(table.Rows.size()) - 1; // below the title row
    grid->BeginUpdate();
    // Cleared on both sides of the resize: this pass reaches rows that a smaller count cuts off,
    // the second one rows that a larger count adds.
    ClearGrid(grid, paramfile::kParameterColumns, true);
    grid->SetRowCount(std::max(rows + 1, 2));
    ClearGrid(grid, paramfile::kParameterColumns, true);
    QStringList titles;
    for (int r = 1; r <= rows; ++r) {
        const TFileRow& row = table.Rows[r];
        // Each row must hold at least kParameterColumns cells, as nothing is checked here. Column
        // 0 takes no text, only the box.
        for (int c = 1; c < paramfile::kParameterColumns; ++c)
            grid->SetCellsEx(c, r, row.Cells[c]);
        if (row.Cells[1] != kFileTitleMark)
            grid->AddCheckBox(0, r, row.Checked, false);
        else
            titles << row.Cells[3];
    }
    grid->EndUpdate();

    const QList<TUiLabel*> labels{ModelFUiLabel, VersionFUiLabel, RatedCurrentFUiLabel,
                                  RatedVoltageFUiLabel, HPFUiLabel};
    // A label missing from the list becomes empty instead of keeping the caption of the earlier
    // file.
    for (int i = 0; i < labels.size(); ++i)
        labels[i]->SetCaption(table.Labels.value(i));
    FileSeries = quint8(table.Series);
    FileGroupCount = quint8(table.GroupSizes.size());
    // Sizes beyond the new group count are zeroed, so none of the earlier file's remain.
    FileGroupSizes.fill(0);
    for (size_t g = 0; g < table.GroupSizes.size() && g < FileGroupSizes.size(); ++g)
        FileGroupSizes[g] = quint16(table.GroupSizes[g]);
    // The handlers flip their item: set it to the opposite of the state wanted, then run them.
    const bool plain = FileSeries == dsTansy;
    HideUnit->setChecked(!plain);
    HideUnitClick(nullptr);
    HideDefault->setChecked(!plain);
    HideDefaultClick(nullptr);

    TableFileName = fileName;
    Panel6Resize(nullptr);
    FilePageControl->setCurrentIndex(0);
    PageControl1->setTabVisible(PageControl1->indexOf(FileTabSheet), true);
    PageControl1->setCurrentWidget(FileTabSheet);
    // The tab widget signals only a real change of page; the direct call runs the handler even
    // when the file page was already in front.
    PageControl1Change(PageControl1);

    QTreeWidgetItem* fileNode = ParaTreeView->topLevelItem(1);
    fileNode->setText(0, QStringLiteral("File [ ") + ModelFUiLabel->Caption() + QStringLiteral(" ]"));
    // takeChildren hands the nodes over to the caller, so they have to be deleted here.
    qDeleteAll(fileNode->takeChildren());
    // This node must come first: ParaTreeViewChange shows the whole table for child 0 and looks up
    // later children by their title text.
    AddGroupNode(fileNode, QStringLiteral("All Parameters"));
    // Node g + 1 carries the g-th title found in the rows. With fewer title rows than groups, the
    // remaining nodes get an empty text.
    if (FileSeries != dsHarrow)
        for (int g = 0; g < FileGroupCount; ++g)
            AddGroupNode(fileNode, titles.value(g));
    fileNode->setExpanded(true);
}

void TParameterForm::ApplyComparisonTable(const TComparisonTable& table)
{
    TProStringGrid* result = CompareProStringGrid;
    const int rows = int(table.Rows.size()) - 1;
    result->BeginUpdate();
    ClearGrid(result, paramfile::kComparisonColumns - 1, false);
    result->SetRowCount(std::max(rows + 1, 2));
    ClearGrid(result, paramfile::kComparisonColumns - 1, false);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c < paramfile::kComparisonColumns; ++c)
            result->SetCellsEx(c, r, table.Rows[r].Cells[c]);
    result->EndUpdate();

    CompKindLabel->SetCaption(table.Kind);
    TProStringGrid* info = CompInfoProStringGrid;
    info->UnHideRowsAll();
    // The title row and two data rows. All rows are shown before this and one is hidden only after
    // the cells are written, since a hidden row would shift the row numbers.
    info->SetRowCount(3);
    for (int which = 0; which < 2; ++which)
        for (int c = 1; c <= 6; ++c)
            info->SetCellsEx(c, which + 1, table.Info[which].value(c - 1));
    if (table.Kind == kDriveVsDefaultKind)
        info->HideRow(2);
    else if (table.Kind == kFileVsDefaultKind)
        info->HideRow(1);
    ShowComparisonResult();
}
