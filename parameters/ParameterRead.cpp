// "Read Drive": the drive's whole parameter table, one request per parameter, row by row into
// the drive grid. The loop steps on the window's reply timer while the progress window's modal
// loop runs; the hand-over with the link is ReadDone of the link's reply record, and
// RequestError tells an answered request from a refused or given-up one. Every way the read can
// end (last group, confirmed cancel, the link restarted) goes through EndRead, so the grid is
// always cut to the rows written and the progress window never stays up. Only a read in which
// every parameter was answered (a refusal is an answer) completes the table for Save; any other
// end says how many parameters got no reply, unless the user cancelled it.
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selgroupload.h"

#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "app/texts/NumberTexts.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "app/texts/MessageTexts.h"
#include "parameters/InformBox.h"
#include "parameters/ParameterTableMarks.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using platform::DialogService;

namespace {

constexpr int kTitleImage = 4;

QString Hex2(int v)
{
    return IntToBaseStr(v, 16, 2);
}

QString ZeroPadded(int v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

// The register count a parameter request asks for: the value alone on the keypad link, four
// registers for the series that report no texts, the whole record otherwise.
QString SeriesRegisterCount(int series)
{
    if (series == dsKeypad)
        return QStringLiteral("0001");
    if (series == dsTansy)
        return QStringLiteral("0004");
    return QStringLiteral("000F");
}

QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, const QString& text)
{
    auto* child = new QTreeWidgetItem(parent, QStringList{text});
    child->setData(0, Qt::UserRole, kTitleImage);
    return child;
}

} // namespace

bool TParameterForm::ReservedOpen() const
{
    return ShowReservedParameters->isEnabled() && ReservedRequested == 1;
}

int TParameterForm::GroupLimit() const
{
    const int groups = MainForm->AddressInfo.GroupCount;
    return ReservedOpen() ? groups + 1 : groups;
}

void TParameterForm::ShowReservedParametersClick(QObject*)
{
    ReservedRequested = 1;
    RparaGaLED->setEnabled(true);
    ReadDriveTransparentButtonClick(nullptr);
}

void TParameterForm::ReadDriveTransparentButtonClick(QObject*)
{
    TMainForm* const main = MainForm;
    if (!main || reading_)
        return;
    if (!main->IsOnLine()) {
        InformBox(MsgText(6));
        main->ComSetupTransparentButtonClick(nullptr);
        if (!main->IsOnLine()) {
            InformBox(MsgText(7));
            return;
        }
    }
    const ADDRESSINFO& info = main->AddressInfo;
    const int series = info.DriveSeries;
    // The handlers flip the item, so it is set to the opposite of the state wanted.
    const bool plain = series == dsTansy;
    HideUnit->setChecked(!plain);
    HideUnitClick(nullptr);
    HideDefault->setChecked(!plain);
    HideDefaultClick(nullptr);

    DriveProStringGrid->SetRowCount(2);
    for (int c = 1; c < DriveProStringGrid->GetAllColCount(); ++c)
        DriveProStringGrid->SetCellsEx(c, 1, QString());
    DriveProStringGrid->RemoveCheckBox(0, 1);
    PageControl1->setTabVisible(PageControl1->indexOf(DriveTabSheet), true);
    ResetParameter->setEnabled(true);
    DriveTableLoaded = 0;

    QListWidget* list = SelGroupLoadForm ? SelGroupLoadForm->GrpNameCheckListBox : nullptr;
    if (list)
        list->clear();
    const bool reserved = ReservedOpen();
    RparaGaLED->setVisible(reserved);
    const int last = reserved ? info.GroupCount : info.GroupCount - 1;
    int total = 0;
    for (int g = 0; g <= last && g < int(info.GroupSizes.size()); ++g) {
        if (list)
            list->addItem(Names.GroupName(series, g));
        total += info.GroupSizes[g] + 1;
    }
    if (SelGroupLoadForm)
        SelGroupLoadForm->SelAllTransparentButtonClick(nullptr);
    readTotal_ = total;
    readAnswered_ = 0;
    driveValues_.clear();
    readCancelled_ = false;
    if (last < 0) {
        InformBox(QStringLiteral("There is no group to load !!"));
        return;
    }

    // The bar makes one step per parameter after the first; its maximum is that count, so it
    // ends full whether or not the reserved group is read.
    const int steps = std::max(total - 1, 1);
    // A first size only: the grid grows for every row written.
    DriveProStringGrid->SetRowCount(1 + total + (series == dsHarrow ? 0 : last + 1));
    CurGroup = 0;
    CurIndex = 0;
    CurRow = 1;

    QTreeWidgetItem* driveNode = ParaTreeView->topLevelItem(0);
    qDeleteAll(driveNode->takeChildren());
    driveNode->setText(0, QStringLiteral("Drive [ ") + ModelUiLabel->Caption() + QStringLiteral(" ]"));
    AddChild(driveNode, QStringLiteral("All Parameters"));
    driveNode->setExpanded(true);
    PageControl1->setCurrentWidget(DriveTabSheet);

    main->ParameterInfo.ReadDone = 0;
    ReadPending = 0;
    reading_ = true;
    HearLink();
    // The link's tick is the fallback pace; a raised flag is taken as soon as the link's reply
    // timer has ticked (HearLink).
    RxTimer->start(platform::LinkTickMs());
    QTimer::singleShot(0, this, [this] { RxTimerTimer(nullptr); });

    if (!ProgressForm) {
        EndRead(false);
        return;
    }
    ProgressForm->InfoLabel->setText(QStringLiteral("Reading parameters from ")
                                     + ModelUiLabel->Caption() + QStringLiteral(" ..."));
    ProgressForm->ReadingProgressBar->setMaximum(steps);
    ProgressForm->ReadingProgressBar->setValue(0);
    ProgressForm->TransparentButton1->SetGlyph(ReadDriveTransparentButton->Glyph());
    ProgressForm->CancelTransparentButton->Tag = 0;
    ProgressForm->resize(400, ProgressForm->height());
    DialogService::ShowModal(ProgressForm);
    // Closed by anything but the read's own end (the window closing under it): the read ends.
    if (reading_)
        EndRead(false);
    ReportParametersNotRead();
}

void TParameterForm::ReportParametersNotRead()
{
    // A table with holes must not pass for the drive's: the user learns it here, and Save
    // refuses it (DriveTableLoaded stays 0). A cancel the user confirmed needs no telling.
    const int missing = ParametersNotRead();
    if (readCancelled_ || missing <= 0)
        return;
    DialogService::MessageBox(QStringLiteral("Parameter table is not completed !\n%1 of %2 parameters got no reply.")
                                  .arg(missing).arg(readTotal_),
                              QStringLiteral("Warning"), platform::MB_OK | platform::MB_ICONWARNING);
}

void TParameterForm::RxTimerTimer(QObject*)
{
    TMainForm* const main = MainForm;
    if (!main || !reading_ || asking_)
        return;
    if (ReadPending == 0)
        QueueNextRead();
    if (main->ParameterInfo.ReadDone == 0)
        return;

    main->ParameterInfo.ReadDone = 0;
    ReadPending = 0;
    const quint8 error = main->ParameterInfo.RequestError;
    if (error != RequestGivenUp)
        ++readAnswered_; // a refusal is the drive's answer too
    const quint8 group = CurGroup;
    const quint16 index = CurIndex;
    const quint16 row = CurRow;
    AdvanceReadPosition();
    bool cancelled = ProgressForm && ProgressForm->CancelTransparentButton->Tag == 1;
    // The next request goes out before this row is drawn, so the wire does not wait for the
    // drawing; a cancel request is asked about first, with this row written, before anything
    // more is queued.
    const bool more = !cancelled && CurGroup < GroupLimit();
    if (more)
        QueueNextRead();
    const quint8 nextGroup = CurGroup;
    const quint16 nextIndex = CurIndex;
    const quint16 nextRow = CurRow;
    CurGroup = group;
    CurIndex = index;
    CurRow = row;
    if (error == 0)
        WriteParameterRow(error);
    else
        WriteRefusedRow(error);
    CurGroup = nextGroup;
    CurIndex = nextIndex;
    CurRow = nextRow;
    if (more)
        return;

    if (cancelled) {
        // Nothing steps while the question is up: no request goes out before the answer.
        asking_ = true;
        const int answer = DialogService::MessageBox(
            QStringLiteral("Are you sure terminate ?"), QStringLiteral("Cofirm"),
            platform::MB_YESNO | platform::MB_ICONQUESTION);
        asking_ = false;
        if (answer != platform::mrYes) {
            ProgressForm->CancelTransparentButton->Tag = 0;
            cancelled = false;
        }
    }
    if (!reading_)
        return; // the link restarted while the question was up
    if (cancelled) {
        readCancelled_ = true;
        EndRead(false);
    } else if (CurGroup >= GroupLimit())
        EndRead(true);
    else
        RxTimerTimer(nullptr); // answered No: the next request goes out at once
}

void TParameterForm::QueueNextRead()
{
    TMainForm* const main = MainForm;
    const int series = main->AddressInfo.DriveSeries;
    ReadPending = 1;
    if (CurIndex == 0 && series != dsHarrow)
        WriteGroupTitleRow();
    const QString address = Hex2(CurGroup) + Hex2(CurIndex);
    main->ParameterInfo.ReadDone = 0;
    main->QueueRequest(rkParameterRead, QStringLiteral("FF03") + address + SeriesRegisterCount(series));
    // With the line idle the frame goes out now, as the send timer would do on its next turn:
    // in between, the progress window would redraw first and the wire would wait for it.
    if (!main->RxTimer->isActive() && !main->TxTimer->isActive()
        && main->RequestQueue.Size() == 1)
        main->TxTimerTimer(main->TxTimer);
    else
        main->TxTimer->start();
    if (CurRow >= DriveProStringGrid->RowCount())
        DriveProStringGrid->SetRowCount(CurRow + 1);
    DriveProStringGrid->SetCellsEx(2, CurRow, address + QStringLiteral("H"));
    DriveProStringGrid->SetCellsEx(10, CurRow, address);
}

void TParameterForm::HearLink()
{
    if (!MainForm || heard_ == MainForm->RxTimer)
        return;
    heard_ = MainForm->RxTimer;
    connect(MainForm->RxTimer, &QTimer::timeout, this, [this] {
        // The link's tick has ended (its request popped): the step runs now, before the
        // redraws that the last row posted.
        if (reading_ && MainForm && MainForm->ParameterInfo.ReadDone)
            RxTimerTimer(nullptr);
    });
}

void TParameterForm::WriteGroupTitleRow()
{
    const QString name = Names.GroupName(MainForm->AddressInfo.DriveSeries, CurGroup);
    if (CurRow >= DriveProStringGrid->RowCount())
        DriveProStringGrid->SetRowCount(CurRow + 1);
    for (int c = 1; c <= 11; ++c)
        DriveProStringGrid->SetCellsEx(c, CurRow, c == 3 ? name : kTitleMark);
    DriveProStringGrid->SetCellsEx(12, CurRow, QString());
    DriveProStringGrid->RemoveCheckBox(0, CurRow);
    AddChild(ParaTreeView->topLevelItem(0), name);
    ++CurRow;
}

namespace {

QString NumberText(int series, quint16 attribute, quint16 raw, int decimals)
{
    const bool isSigned = series == dsCorvel && (attribute & 0x0080);
    const int value = isSigned ? int(qint16(raw)) : int(raw);
    return InsertDecimalPoint(decimals, QString::number(value));
}

int DecimalsOf(int series, quint16 attribute)
{
    if (series == dsWicket)
        return (attribute & 0x0001) ? 2 : 0;
    return (attribute >> 8) & 0x3;
}

QString ParameterNumber(int series, int group, int index)
{
    if (series == dsHarrow)
        return group == 1 ? ZeroPadded(index + 256, 4) : QString::number(index);
    return ZeroPadded(group, 2) + QStringLiteral("-") + ZeroPadded(index, index >= 100 ? 3 : 2);
}

} // namespace

void TParameterForm::WriteParameterRow(quint8)
{
    const PARAMETERINFO& reply = MainForm->ParameterInfo;
    const int series = MainForm->AddressInfo.DriveSeries;
    TProStringGrid* grid = DriveProStringGrid;
    const int row = CurRow;
    const QString number = ParameterNumber(series, CurGroup, CurIndex);
    grid->SetCellsEx(1, row, number);
    if (series == dsKeypad) {
        // The keypad link answers the value alone: the row shows nothing else of a drive reply.
        ParaInfo = PARAINFO{};
        ParaInfo.Value = reply.Value;
        for (int c : {3, 4, 6, 7, 8})
            grid->SetCellsEx(c, row, QString());
        grid->SetCellsEx(5, row, QString::number(reply.Value));
        grid->SetCellsEx(9, row, QStringLiteral("Writable"));
        grid->SetCellsEx(11, row, QStringLiteral("0"));
        grid->SetCellsEx(12, row, QStringLiteral("false"));
    } else {
        ParaInfo = {reply.Value, reply.MaxValue, reply.MinValue, reply.ParaAttribute,
                    reply.DefaultValue, reply.Description, reply.UnitText};
        const quint16 attr = ParaInfo.Attribute;
        grid->SetCellsEx(3, row, series == dsTansy ? Names.ParaName(CurGroup, CurIndex)
                                                   : ParaInfo.Description);
        grid->SetCellsEx(4, row, ParaInfo.UnitText);
        grid->SetCellsEx(12, row, (attr & 0x0002) ? QStringLiteral("true") : QStringLiteral("false"));
        grid->SetCellsEx(9, row, (attr & 0x0008) ? QStringLiteral("Read-Only")
                                                 : QStringLiteral("Writable"));
        const int d = DecimalsOf(series, attr);
        grid->SetCellsEx(11, row, QString::number(d));
        grid->SetCellsEx(5, row, NumberText(series, attr, ParaInfo.Value, d));
        grid->SetCellsEx(6, row, NumberText(series, attr, ParaInfo.DefaultValue, d));
        grid->SetCellsEx(7, row, NumberText(series, attr, ParaInfo.MinValue, d));
        grid->SetCellsEx(8, row, NumberText(series, attr, ParaInfo.MaxValue, d));
    }
    driveValues_.insert(grid->GetCellsEx(10, row), grid->GetCellsEx(5, row));
    if (ProgressForm)
        ProgressForm->ParaLabel->setText(QStringLiteral("Process Pr ") + number
                                         + QStringLiteral(":  ") + grid->GetCellsEx(3, row));
    grid->AddCheckBox(0, row, false, false);
}

void TParameterForm::WriteRefusedRow(quint8 code)
{
    // The drive refused this one parameter (or the user gave it up): the row keeps its place,
    // says why, and can be neither edited nor written.
    const int series = MainForm->AddressInfo.DriveSeries;
    TProStringGrid* grid = DriveProStringGrid;
    const int row = CurRow;
    grid->SetCellsEx(1, row, ParameterNumber(series, CurGroup, CurIndex));
    const QString why = code == RequestGivenUp
        ? QString()
        : QStringLiteral("CE ") + QString::number(code) + QStringLiteral(" : ")
              + MainForm->AddressInfo.ExceptionText;
    grid->SetCellsEx(3, row, why);
    for (int c : {4, 5, 6, 7, 8})
        grid->SetCellsEx(c, row, QString());
    grid->SetCellsEx(9, row, QStringLiteral("Read-Only"));
    grid->SetCellsEx(11, row, QStringLiteral("0"));
    grid->SetCellsEx(12, row, QStringLiteral("false"));
    grid->RemoveCheckBox(0, row);
}

void TParameterForm::AdvanceReadPosition()
{
    const ADDRESSINFO& info = MainForm->AddressInfo;
    if (CurGroup >= GroupLimit())
        return;
    ++CurRow;
    if (CurIndex < info.GroupSizes[CurGroup]) {
        ++CurIndex;
        if (ProgressForm)
            ProgressForm->ReadingProgressBar->setValue(ProgressForm->ReadingProgressBar->value() + 1);
    } else {
        // Every series starts each group at its index 0: a drive of several groups has no
        // indexes beyond a group's size in the next one.
        CurIndex = 0;
        ++CurGroup;
        if (ProgressForm && CurGroup < GroupLimit())
            ProgressForm->ReadingProgressBar->setValue(ProgressForm->ReadingProgressBar->value() + 1);
    }
}

void TParameterForm::EndRead(bool complete)
{
    reading_ = false;
    asking_ = false;
    RxTimer->stop();
    ReservedRequested = 0;
    ReadPending = 0;
    if (ProgressForm) {
        if (complete)
            ProgressForm->ReadingProgressBar->setValue(ProgressForm->ReadingProgressBar->maximum());
        if (ProgressForm->isVisible())
            ProgressForm->close();
        ProgressForm->ParaLabel->clear();
        ProgressForm->ReadingProgressBar->setValue(0);
    }
    DriveProStringGrid->SetRowCount(std::max<int>(CurRow, 2));
    if (CurRow < 2)
        for (int c = 1; c < DriveProStringGrid->GetAllColCount(); ++c)
            DriveProStringGrid->SetCellsEx(c, 1, QString());
    // Complete means every parameter answered: a parameter given up (Ignore, the port gone) left
    // a row without its values.
    DriveTableLoaded = complete && ParametersNotRead() == 0 ? 1 : 0;
}
