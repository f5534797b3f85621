// The three write commands of the parameter window: Write Select, Write All and "Reset the
// parameters to factory default". Each hands the chosen rows of one table to the write check,
// which writes and reads them back, and then takes the values the drive confirmed into the
// table, rows matched by register address (column 10) so that a table without title rows or with
// duplicate numbers never takes a value into the wrong row. A drive-table row the run did not
// confirm shows the drive's value from before the run, or nothing where nobody knows what the
// drive holds (the table is then not completed). A file table made for another drive is written
// only when the user confirms it.
#include "parameters/Parameter.h"
#include "parameters/SelectNothing.h"
#include "parameters/Selparasource.h"
#include "parameters/Writecheck.h"

#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "drive/OtherDrive.h"
#include "platform/DialogService.h"
#include "app/texts/MessageTexts.h"
#include "parameters/InformBox.h"
#include "parameters/ParameterTableMarks.h"

#include <QTabWidget>
#include <QTreeWidget>

using platform::DialogService;

bool TParameterForm::TabShown(QWidget* sheet) const
{
    return PageControl1->isTabVisible(PageControl1->indexOf(sheet));
}

bool TParameterForm::LinkReadyToWrite(bool clearSelections)
{
    TMainForm* const main = MainForm;
    if (!main)
        return false;
    if (clearSelections)
        for (TProStringGrid* grid : {DriveProStringGrid, FileProStringGrid, SubDriveProStringGrid,
                                     SubFileProStringGrid})
            SelectNothing(grid);
    if (!main->IsOnLine()) {
        InformBox(MsgText(6));
        main->ComSetupTransparentButtonClick(nullptr);
    }
    return main->IsOnLine();
}

void TParameterForm::WriteTable(int mode)
{
    if (!LinkReadyToWrite(true))
        return;
    const bool drive = TabShown(DriveTabSheet);
    const bool file = TabShown(FileTabSheet);
    // Only the drive and file tables can be written; with neither shown there is nothing to
    // write, whatever rows a hidden grid still holds.
    if (!drive && !file) {
        InformBox(QStringLiteral("There is no parameter table be opened !"));
        return;
    }
    TProStringGrid* source = drive ? DriveProStringGrid : FileProStringGrid;
    if (drive && file && SelParaSourceForm) {
        SelParaSourceForm->UiLabel1->SetCaption(QStringLiteral("Select Parameter Source to Write"));
        DialogService::ShowModal(SelParaSourceForm);
        source = SelParaSourceForm->DriveGaLED->Checked() ? DriveProStringGrid : FileProStringGrid;
    }
    if (source == FileProStringGrid && !FileFitsDriveOrConfirmed())
        return;
    SelectWriteSource(source, mode, false);
}

bool TParameterForm::FileFitsDriveOrConfirmed()
{
    const TMainForm* main = MainForm;
    const TDriveIdentity file {FileSeries, ModelFUiLabel->Caption(), VersionFUiLabel->Caption()};
    const TDriveIdentity connected {main ? main->AddressInfo.DriveSeries : FileSeries,
                                    ModelUiLabel->Caption(), VersionUiLabel->Caption()};
    return ::FileFitsDriveOrConfirmed(file, connected);
}

void TParameterForm::WriteCheckTransparentButtonClick(QObject*)
{
    WriteTable(1);
}

void TParameterForm::WriteAllTransparentButtonClick(QObject*)
{
    WriteTable(2);
}

void TParameterForm::ResetParameterClick(QObject*)
{
    if (!LinkReadyToWrite(false))
        return;
    if (TabShown(DriveTabSheet))
        SelectWriteSource(DriveProStringGrid, 2, true);
}

void TParameterForm::SelectWriteSource(TProStringGrid* source, int mode, bool defaults)
{
    TWriteCheckForm* const check = WriteCheckForm;
    if (!check || !source)
        return;
    TProStringGrid* out = check->ProStringGrid1;
    int outRow = 1;
    out->SetRowCount(2);
    for (int r = 1; r < source->RowCount(); ++r) {
        bool ticked = false;
        const bool take = (mode == 1 ? source->GetCheckBoxState(0, r, ticked) && ticked
                                     : source->GetCellsEx(9, r) == kWritable)
            && source->GetCellsEx(1, r) != kTitleMark;
        if (!take)
            continue;
        if (outRow >= out->RowCount())
            out->SetRowCount(outRow + 1);
        out->AddCheckBox(0, outRow, true, false);
        for (int c = 1; c <= 12; ++c)
            out->SetCellsEx(c, outRow, source->GetCellsEx(c, r));
        if (defaults)
            out->SetCellsEx(5, outRow, source->GetCellsEx(6, r));
        ++outRow;
    }
    if (outRow == 1) {
        InformBox(MsgText(8));
        return;
    }
    out->SetRowCount(outRow);
    DialogService::ShowModal(check);
    if (check->RunStarted())
        TakeWrittenValues(source, out);
    out->SetRowCount(2);
    for (int c = 1; c <= 12; ++c)
        out->SetCellsEx(c, 1, QString());
    out->RemoveCheckBox(0, 1);
    if (QTreeWidgetItem* node = ParaTreeView->currentItem())
        ParaTreeViewChange(ParaTreeView, node);
}

void TParameterForm::TakeWrittenValues(TProStringGrid* source, TProStringGrid* out)
{
    // Only a value the drive confirmed (read back, or its write echoed) is the drive's. Of the
    // rest the drive table shows what the drive reported before the run (a row never sent, a
    // refusal: the factory reset's defaults and the values typed stay out), or nothing where
    // nobody knows (a write given up or cut off): such a table is no longer the drive's whole
    // table until a read replaces it. A file table keeps the file's values.
    const bool driveTable = source == DriveProStringGrid;
    using Outcome = TWriteCheckForm::TRowOutcome;
    for (int k = 1; k < out->RowCount(); ++k) {
        const QString address = out->GetCellsEx(10, k);
        const Outcome outcome = WriteCheckForm->Outcome(k);
        const bool confirmed = outcome == Outcome::ReadBack || outcome == Outcome::Taken;
        for (int r = 1; r < source->RowCount(); ++r) {
            if (source->GetCellsEx(10, r) != address)
                continue;
            if (confirmed)
                source->SetCellsEx(5, r, out->GetCellsEx(5, k));
            if (!driveTable)
                break;
            if (confirmed) {
                driveValues_.insert(address, out->GetCellsEx(5, k));
            } else if (outcome == Outcome::Unknown) {
                source->SetCellsEx(5, r, QString());
                driveValues_.remove(address);
                DriveTableLoaded = 0;
            } else {
                source->SetCellsEx(5, r, driveValues_.value(address));
            }
            break;
        }
    }
}
