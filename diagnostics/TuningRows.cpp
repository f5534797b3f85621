/*
 * Connects the parameter grid of the tuning windows with the drive link and the value dialog. A
 * timed sequence asks StepReady whether its next read or write may go out, which in turn asks
 * LinkBusy. Grid cells hold display text; RawValue turns it into the integer that limits are
 * compared in, and WriteWord turns an integer into the hex word of a write. EditRowValue depends
 * on the hidden decimals column being filled, because a row without it cannot be edited.
 */
#include "diagnostics/TuningRows.h"

#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "app/texts/DecimalSep.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "parameters/Inputvalue.h"
#include "platform/DialogService.h"
#include "app/texts/MessageTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

using platform::DialogService;

namespace tuningrows {

namespace {

constexpr int kMsgCannotSet = 25;
constexpr int kMsgOffLine = 1;

struct ColumnDef {
    const char* header;
    int width;
};
// Rows stand in the order of the Column enum, since SetUpGrid uses the column number as the index.
const ColumnDef kColumns[cColumns] = {
    {"Pr. No", 56}, {"Description    ", 150}, {"Unit", 44}, {"Data", 70}, {"Default", 70},
    {"Min", 70}, {"Max", 70}, {"Dot", 30}, {"MODBUS", 50},
};

} // namespace

bool LinkBusy(const TMainForm* main)
{
    // A missing receive timer counts as no reply awaited.
    return main->QuestionOpen() || !main->RequestQueue.Empty()
        || (main->RxTimer && main->RxTimer->isActive());
}

bool StopDrive(qint8 kind, const QString& text)
{
    if (MainForm && MainForm->SendDriveStop(kind, text))
        return true;
    // Reached both when there is no main window and when the link did not take the command.
    DialogService::MessageBox(Msg(kMsgOffLine), QStringLiteral("Cofirm"),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

TMainForm* StepReady(QTimer* timer, quint8 PARAMETERINFO::*done)
{
    TMainForm* const main = MainForm;
    if (!main) {
        timer->stop();
        return nullptr;
    }
    if (main->ParameterInfo.*done != 1 || LinkBusy(main))
        return nullptr;
    // Stopped before the step runs, so one readiness gives one step; a sequence with more to do
    // has to start the timer again.
    timer->stop();
    return main;
}

QString Msg(int i)
{
    return MsgText(i);
}

void SetUpGrid(TProStringGrid* grid)
{
    grid->SetColCount(cColumns);
    for (int c = 0; c < cColumns; ++c) {
        grid->SetCellEx(c, 0, QString::fromLatin1(kColumns[c].header));
        grid->SetColWidths(c, kColumns[c].width);
    }
    // Hidden columns keep their cells: EditRowValue still reads the decimals from cDot.
    grid->HideColumn(cDot);
    grid->HideColumn(cRegister);
    grid->setToolTip(QStringLiteral("Double click here to modify parameter's value"));
}

int DecimalsOf(int series, quint16 attribute)
{
    if (series == 1)
        return (attribute & 0x0001) ? 2 : 0;
    // Attribute 0x0200 gives 2 decimals and 0x0300 gives 3; the other bits are masked off.
    return (attribute >> 8) & 0x3;
}

// With "." as separator "12.50" becomes 1250 and "12.5" becomes 125, so the caller must know the
// row's decimals. A second separator or an empty text fails, and *value is then 0.
bool RawValue(const QString& text, int* value)
{
    QString digits = text;
    const QString sep = CurrentDecimalSep();
    const int at = digits.indexOf(sep);
    if (at >= 0)
        digits.remove(at, sep.size());
    bool ok = false;
    *value = digits.toInt(&ok);
    return ok;
}

bool WriteWord(int value, QString* hex)
{
    // The range joins signed and unsigned words: -1 becomes 65535 (FFFF) and 50000 passes as it is
    // (C350). A refused value leaves *hex untouched.
    if (value < -32768 || value > 65535)
        return false;
    *hex = IntToBaseStr(value < 0 ? value + 0x10000 : value, 16, 4);
    return true;
}

void EditRowValue(TProStringGrid* grid, int row, bool placeholders)
{
    TInputValueForm* input = InputValueForm;
    if (!input || row <= 0 || row >= grid->RowCount())
        return;
    if (placeholders && grid->GetCellEx(cPrNo, row) == kPlaceholderNumber)
        return;
    // Limits are compared as raw integers: with two decimals a maximum of "60.00" is 6000.
    int rawDefault = 0, minValue = 0, maxValue = 0;
    bool okDot = false;
    const int decimals = grid->GetCellEx(cDot, row).toInt(&okDot);
    // A row without a record (never read, or refused) has no limits to check against.
    if (!okDot || !RawValue(grid->GetCellEx(cDefault, row), &rawDefault)
        || !RawValue(grid->GetCellEx(cMin, row), &minValue)
        || !RawValue(grid->GetCellEx(cMax, row), &maxValue))
        return;
    input->PrInforUiLabel->SetCaption(grid->GetCellEx(cPrNo, row) + QStringLiteral(": ")
                                      + grid->GetCellEx(cDescription, row) + QStringLiteral(" (")
                                      + grid->GetCellEx(cMin, row) + QStringLiteral(" ~ ")
                                      + grid->GetCellEx(cMax, row) + QStringLiteral(" )"));
    input->UnitUiLabel->SetCaption(grid->GetCellEx(cUnit, row));
    input->OldText = grid->GetCellEx(cData, row);
    input->Decimals = quint8(decimals);
    input->RawDefault = rawDefault;
    input->MinValue = minValue;
    input->MaxValue = maxValue;
    // Whole numbers within 0..9 are picked from a list; anything else is typed.
    const bool choice = decimals == 0 && maxValue < 10 && minValue >= 0;
    input->InputEdit->setVisible(!choice);
    input->InputComboBox->setVisible(choice);
    if (choice) {
        input->InputComboBox->clear();
        for (int v = minValue; v <= maxValue; ++v)
            input->InputComboBox->addItem(QString::number(v));
        int value = 0;
        const bool known = RawValue(grid->GetCellEx(cData, row), &value);
        // The list starts at the minimum, so with a minimum of 1 the value 3 is entry 2. An
        // unreadable or out-of-range cell selects nothing.
        input->InputComboBox->setCurrentIndex(known && value >= minValue && value <= maxValue
                                                  ? value - minValue : -1);
    } else {
        input->InputEdit->setText(grid->GetCellEx(cData, row));
    }
    // Cleared first, so that an earlier acceptance cannot count for a dialog that is now
    // cancelled.
    input->Accepted = 0;
    DialogService::ShowModal(input);
    // The result is taken from the edit box in both modes, so a list choice counts once the dialog
    // has put it there.
    if (input->Accepted)
        grid->SetCellEx(cData, row, input->InputEdit->text());
    grid->SelectRows(grid->RowCount(), 1);
}

void ReportRefused(const QStringList& prNos)
{
    if (prNos.isEmpty())
        return;
    DialogService::MessageBox(Msg(kMsgCannotSet) + QLatin1Char('\n') + prNos.join(QLatin1Char('\n')),
                              QStringLiteral("Warning Message"),
                              platform::MB_OK | platform::MB_ICONWARNING);
}

} // namespace tuningrows
