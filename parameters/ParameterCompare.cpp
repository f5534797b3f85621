// "Compare": the parameters whose values differ, within one table (Data against Default) or
// between the drive table and the file table (Data against Data), as cell texts ("1.0" and
// "1.00" differ), except that "12,5" in a table written where the other decimal separator is
// used is the same value as "12.5" here. Rows of the two tables are matched by their register
// address (column 10), in the order of groups and indexes, so that a table laid out without
// title rows, cut short or edited by hand never pairs two different parameters.
#include "parameters/Parameter.h"
#include "parameters/Selcomparekind.h"

#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "platform/DialogService.h"
#include "platform/FixedPoint.h"
#include "parameters/InformBox.h"
#include "parameters/ParameterTableMarks.h"

#include <QComboBox>
#include <QHash>
#include <QTabWidget>

using platform::DialogService;

namespace {

// These texts are both what the user sees in the list and what the code compares afterwards to
// pick the comparison, so the two uses have to share one constant.
const QString kDriveVsDefault = QStringLiteral("Drive vs. default");
const QString kFileVsDefault = QStringLiteral("File vs. default");
const QString kDriveVsFile = QStringLiteral("Drive vs. File");

// Copies columns 1 to 9 and puts the note ("Drive" or "File") in column 10, where the source grid
// holds the register address. The target grows when the row lies past its end but never shrinks;
// callers set the final row count.
void CopyRow(TProStringGrid* from, int fromRow, TProStringGrid* to, int toRow, const QString& note)
{
    if (toRow >= to->RowCount())
        to->SetRowCount(toRow + 1);
    for (int c = 1; c <= 9; ++c)
        to->SetCellsEx(c, toRow, from->GetCellsEx(c, fromRow));
    to->SetCellsEx(10, toRow, note);
}

// Maps each address to its row number. Title rows and rows without an address are left out. If an
// address occurs twice, the later row replaces the earlier one.
QHash<QString, int> RowsByAddress(TProStringGrid* grid)
{
    QHash<QString, int> rows;
    for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->GetCellsEx(1, r) != kTitleMark && !grid->GetCellsEx(10, r).isEmpty())
            rows.insert(grid->GetCellsEx(10, r), r);
    return rows;
}

// Two hexadecimal digits each for group and index, zero-padded and in capitals: group 3, index 10
// gives "030A". The hash lookup is case-sensitive, so this has to match the text in column 10
// exactly.
QString Address(int group, int index)
{
    return QStringLiteral("%1%2").arg(group, 2, 16, QLatin1Char('0')).arg(index, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

void TParameterForm::ShowComparisonResult()
{
    const int tab = PageControl1->indexOf(CompareTabSheet);
    PageControl1->setTabVisible(tab, true);
    PageControl1->setCurrentIndex(tab);
    PageControl1Change(PageControl1);
}

// Row 1 describes the drive and any other row the file. The list counts from 0 and the grid's
// columns from 1, hence c - 1.
void TParameterForm::FillInfoRow(int row)
{
    TProStringGrid* info = CompInfoProStringGrid;
    const QStringList cells = row == 1
        ? QStringList{QStringLiteral("drive"), ModelUiLabel->Caption(), VersionUiLabel->Caption(),
                      RatedCurrentUiLabel->Caption(), RatedVoltageUiLabel->Caption(),
                      HPUiLabel->Caption()}
        : QStringList{TableFileName, ModelFUiLabel->Caption(), VersionFUiLabel->Caption(),
                      RatedCurrentFUiLabel->Caption(), RatedVoltageFUiLabel->Caption(),
                      HPFUiLabel->Caption()};
    for (int c = 1; c <= 6; ++c)
        info->SetCellsEx(c, row, cells[c - 1]);
}

// Asks which comparison to make, empties the results of the last one and runs the chosen one. The
// choices depend on the open tabs: with only the file table open, the list holds "File vs.
// default" alone.
void TParameterForm::CompareTransparentButtonClick(QObject*)
{
    const bool drive = TabShown(DriveTabSheet);
    const bool file = TabShown(FileTabSheet);
    if (!drive && !file) {
        InformBox(QStringLiteral("There is no parameter table be opened !"));
        return;
    }
    QString kind;
    if (TSelCompKindForm* dialog = SelCompKindForm) {
        dialog->ParameterComboBox->clear();
        if (drive)
            dialog->ParameterComboBox->addItem(kDriveVsDefault);
        if (file)
            dialog->ParameterComboBox->addItem(kFileVsDefault);
        if (drive && file)
            dialog->ParameterComboBox->addItem(kDriveVsFile);
        dialog->ParameterComboBox->setCurrentIndex(0);
        DialogService::ShowModal(dialog);
        kind = dialog->ParameterComboBox->currentText();
    } else {
        kind = drive ? kDriveVsDefault : kFileVsDefault;
    }
    TProStringGrid* result = CompareProStringGrid;
    for (int r = 1; r < result->RowCount(); ++r)
        for (int c = 1; c <= 10; ++c)
            result->SetCellsEx(c, r, QString());
    CompKindLabel->SetCaption(kind);
    TProStringGrid* info = CompInfoProStringGrid;
    // CompareWithDefaults hides the row of the table it doesn't use. Without this, that row would
    // stay hidden in a later drive against file comparison.
    info->UnHideRowsAll();
    info->SetRowCount(3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 6; ++c)
            info->SetCellsEx(c, r, QString());

    if (kind == kDriveVsFile)
        CompareDriveWithFile();
    else if (kind == kDriveVsDefault || kind == kFileVsDefault)
        CompareWithDefaults(kind == kDriveVsDefault);
    FormPaint();
}

// Walks the addresses group by group and writes two rows for each differing parameter, the drive's
// and then the file's. The comparison tab is shown only when a difference was found.
void TParameterForm::CompareDriveWithFile()
{
    FillInfoRow(1);
    FillInfoRow(2);
    // Different models are compared only after a Yes. Any other answer leaves with the info rows
    // filled and the comparison tab not brought up.
    if (ModelFUiLabel->Caption() != ModelUiLabel->Caption()) {
        const QString text = LogoForm && !LogoForm->MsgStr[15].isEmpty()
            ? LogoForm->MsgStr[15] : EnglishDesignTexts().MsgStr[15];
        if (DialogService::MessageBox(text, QStringLiteral("Cofirm"),
                                      platform::MB_YESNO | platform::MB_ICONQUESTION)
            != platform::mrYes)
            return;
    }
    TProStringGrid* result = CompareProStringGrid;
    result->SetRowCount(2);
    const QHash<QString, int> driveRows = RowsByAddress(DriveProStringGrid);
    const QHash<QString, int> fileRows = RowsByAddress(FileProStringGrid);
    const ADDRESSINFO* link = MainForm ? &MainForm->AddressInfo : nullptr;
    // Without a main form the group count is 0, so each group is skipped below and the null link
    // is never dereferenced.
    const int driveGroups = link ? link->GroupCount : 0;
    const int groups = std::max<int>(driveGroups, FileGroupCount);
    int r = 1;
    for (int g = 0; g < groups; ++g) {
        // A group only one table has yields nothing.
        if (g >= driveGroups || g >= FileGroupCount || g >= int(FileGroupSizes.size()))
            continue;
        // The smaller of the two sizes serves as the last index, itself included: with 20 and 18,
        // indexes 0 to 18 are tried. An index missing from either table is passed over by the
        // lookup.
        const int top = std::min<int>(link->GroupSizes[g], FileGroupSizes[g]);
        for (int i = 0; i <= top; ++i) {
            const QString address = Address(g, i);
            const auto d = driveRows.constFind(address);
            const auto f = fileRows.constFind(address);
            if (d == driveRows.constEnd() || f == fileRows.constEnd())
                continue;
            if (platform::SameFixedPointText(DriveProStringGrid->GetCellsEx(5, *d),
                                             FileProStringGrid->GetCellsEx(5, *f)))
                continue;
            CopyRow(DriveProStringGrid, *d, result, r, QStringLiteral("Drive"));
            CopyRow(FileProStringGrid, *f, result, r + 1, QStringLiteral("File"));
            // r is the next free row. The first difference fills rows 1 and 2 and leaves r at 3;
            // after two differences r is 5, which is also the row count with row 0 included.
            r += 2;
        }
    }
    if (r == 1) {
        InformBox(QStringLiteral("No different !"));
        return;
    }
    result->SetRowCount(r);
    ShowComparisonResult();
}

// Lists the rows whose Default (column 6) and Data (column 5) differ, under their group titles. A
// title is copied as soon as it is met and taken back if no difference follows it.
void TParameterForm::CompareWithDefaults(bool drive)
{
    TProStringGrid* source = drive ? DriveProStringGrid : FileProStringGrid;
    const QString note = drive ? QStringLiteral("Drive") : QStringLiteral("File");
    FillInfoRow(drive ? 1 : 2);
    CompInfoProStringGrid->HideRow(drive ? 2 : 1);
    TProStringGrid* result = CompareProStringGrid;
    result->SetRowCount(2);
    int r = 1;
    // The lower bound matters at the start, when r is 1 and the row before it is row 0, which is
    // never a group title.
    auto titleAt = [result](int row) {
        return row >= 1 && result->GetCellsEx(1, row) == kTitleMark;
    };
    for (int s = 1; s < source->RowCount(); ++s) {
        if (source->GetCellsEx(1, s) == kTitleMark) {
            // Example: title A goes to row 1 and r becomes 2. If title B follows at once, r drops
            // back to 1 and B overwrites A, since CopyRow fills all ten columns.
            if (titleAt(r - 1))
                --r; // the group before had no difference: its title goes
            CopyRow(source, s, result, r++, note);
        } else if (!platform::SameFixedPointText(source->GetCellsEx(6, s), source->GetCellsEx(5, s))) {
            CopyRow(source, s, result, r++, note);
        }
    }
    // A title left at the end is cut off: in row 5, with r at 6, the count becomes 5. If the only
    // row is a title in row 1, the minimum of two rows keeps it, so its cells are blanked below
    // instead.
    result->SetRowCount(std::max(2, titleAt(r - 1) ? r - 1 : r));
    if (titleAt(r - 1) && r - 1 == 1)
        for (int c = 1; c <= 10; ++c)
            result->SetCellsEx(c, 1, QString());
    // The tab opens here even when nothing differs; it then shows one blank row.
    ShowComparisonResult();
}
