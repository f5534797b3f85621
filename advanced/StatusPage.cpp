// Page A: the drive status table for the chosen series (or the user's "Others" table), its
// station, the status run that reads the default command again and again into the Data column,
// the chart and the seven LEDs, and the six drive command buttons.
//
// The polling step is a step machine: SendDefCmdTimer is started once a run's request has
// ended (the link's hooks call StatusRequestEnded), so nothing ticks while a request is out.
// A request under way when STOP is clicked still ends through that hook, so the link neither
// retries it nor asks the user about it: nothing of a stopped run is sent again.
#include "advanced/Advance.h"

#include "advanced/AdvanceTables.h"
#include "advanced/UpDown.h"
#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/DialogService.h"
#include "app/texts/MessageTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString kStatusOthers = QStringLiteral("Others");
const QString kDataHex = QStringLiteral("Data (Hex)");
const QString kDataDec = QStringLiteral("Data (Dec)");

// Drive commands by code 1..6: the register write after the station.
const char* const kDriveFrames[] = {"0620000002", "0620000001", "0620000030",
                                    "0620000003", "0620020002", "0620020001"};

bool ParseCount(const QString& text, quint16& value)
{
    bool ok = false;
    const QString t = text.trimmed();
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok || t.startsWith(QLatin1Char('+')) || v < 0 || v > 65535)
        return false;
    value = quint16(v);
    return true;
}

} // namespace

void TAdvanceForm::ConnectPageAHandlers()
{
    ProStringGrid1->OnClickCell = [this](TProStringGrid* g, int r, int c) {
        ProStringGrid1ClickCell(g, r, c);
    };
    ProStringGrid1->OnKeyPress = [this](TProStringGrid* g, QChar& key) {
        ProStringGrid1KeyPress(g, key);
    };
    ProStringGrid1->OnExit = [this](QObject* sender) { ProStringGrid1Exit(sender); };
    MonitorUpDown->OnMouseUp = [this] { MonitorUpDownMouseUp(MonitorUpDown); };
    monitorIDLabeledEdit->installEventFilter(this);
    RepeatLabeledEdit->installEventFilter(this);
    connect(SendDefCmdTimer, &QTimer::timeout, this, [this] { SendDefCmdTimerTimer(); });
}

// --- the table -------------------------------------------------------------------------------

void TAdvanceForm::SelDriveComboBoxChange(QObject*)
{
    // 1.
    ProStringGrid1->SetOptions(ProStringGrid1->Options() & ~goEditing);
    DefCmdLabeledEdit->setEnabled(false);
    // 2.
    const int brand = LogoForm ? LogoForm->BrandVariant : 0;
    const int layout = LayoutIndexOf(SelDriveComboBox->currentIndex(),
                                     SelDriveComboBox->currentText(), brand);
    // 3. The user table on screen is kept before anything else is shown.
    if (SelDriveComboBox->property("Tag").toInt() == 1)
        TakeOthersTable();
    if (layout < 0 || layout > kOthersLayout)
        return;
    // 4.
    for (int r = 1; r < qMin(21, ProStringGrid1->RowCount()); ++r)
        for (int c = 1; c <= 5; ++c)
            ProStringGrid1->SetCells(c, r, QString());
    // 5-6.
    const bool others = layout == kOthersLayout;
    for (QWidget* w : std::initializer_list<QWidget*> {NewTransparentButton, DelTransparentButton,
                                                       InsertTransparentButton})
        w->setEnabled(others || ConnectionPageControl->currentWidget() == PageBTabSheet);
    if (others) {
        SelDriveComboBox->setProperty("Tag", 1);
        RebuildOthersTable();
    } else {
        const TSeriesMonitorLayout& l = SeriesMonitorLayout()[size_t(layout)];
        ProStringGrid1->SetRowCount(l.DataRows + 1);
        DefCmdLabeledEdit->setText(QString::fromLatin1(l.DefaultCommand));
        const QStringList names = LogoForm ? SeriesMonitorNames(layout, *LogoForm) : QStringList();
        for (int r = 1; r <= l.DataRows; ++r) {
            ProStringGrid1->SetCells(1, r, QStringLiteral("210") + IntToBaseStr(r - 1, 16, 1));
            ProStringGrid1->SetCells(2, r, names.value(r - 1));
            ProStringGrid1->SetCells(4, r, l.Units[r - 1] ? QString::fromLatin1(l.Units[r - 1])
                                                          : QString());
            ProStringGrid1->SetCells(5, r, QString(QLatin1Char(l.Decimals[r - 1])));
        }
        SelDriveComboBox->setProperty("Tag", 0);
    }
    // 7.
    RebuildChannelLists();
}

void TAdvanceForm::ProStringGrid1ClickCell(TProStringGrid*, int ARow, int ACol)
{
    if (ARow != 0 || ACol != 3)
        return;
    ProStringGrid1->SetCells(3, 0, ProStringGrid1->Cells(3, 0) == kDataHex ? kDataDec : kDataHex);
}

void TAdvanceForm::ProStringGrid1Exit(QObject*)
{
    for (int r = 1; r < ProStringGrid1->RowCount(); ++r)
        if (ProStringGrid1->Cells(5, r).isEmpty())
            ProStringGrid1->SetCells(5, r, QStringLiteral("0"));
}

void TAdvanceForm::ProStringGrid1KeyPress(TProStringGrid*, QChar& Key)
{
    if (Key == QChar(13) && SelDriveComboBox->currentText() == kStatusOthers)
        RebuildChannelLists();
}

void TAdvanceForm::ApplyStationToDefaultCommand(int station)
{
    DefCmdLabeledEdit->setText(IntToBaseStr(station, 16, 2) + DefCmdLabeledEdit->text().mid(2));
}

void TAdvanceForm::monitorIDLabeledEditEnter(QObject*)
{
    bool ok = false;
    const qlonglong value = monitorIDLabeledEdit->text().trimmed().toLongLong(&ok, 10);
    if (!ok) {
        platform::DialogService::MessageBox(MsgTextIfLoaded(22), QStringLiteral("Error Message"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        MonitorUpDown->SetPosition(255);
    } else {
        MonitorUpDown->SetPosition(value >= 256 ? 255 : value < 0 ? 0 : int(value));
    }
    ApplyStationToDefaultCommand(MonitorUpDown->Position());
}

void TAdvanceForm::MonitorUpDownMouseUp(QObject*)
{
    ApplyStationToDefaultCommand(MonitorUpDown->Position());
}

// --- the status run --------------------------------------------------------------------------

void TAdvanceForm::StartStatusRun()
{
    // A count that is no whole number from 0 to 65535 is refused before anything changes.
    quint16 repeat = 0;
    if (!ParseCount(RepeatLabeledEdit->text(), repeat)) {
        platform::DialogService::MessageBox(MsgTextIfLoaded(22), QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    if (!MainForm)
        return;
    ProStringGrid1->HideEditor();
    MainForm->FlushQueues();
    RepeatLeft = repeat;
    const bool others = SelDriveComboBox->currentText() == kStatusOthers;
    for (QWidget* w : std::initializer_list<QWidget*> {
             RUNTransparentButton, TimeOutTransparentButton, ProtocolTransparentButton,
             SelDriveComboBox, monitorIDLabeledEdit, MonitorUpDown, RepeatLabeledEdit,
             ErrorCheckBox, TimeOutCheckBox, AddChksumCheckBox, CheckRuleCheckBox,
             SendFixTransparentButton, SendAnyTransparentButton, InputDataEdit})
        w->setEnabled(false);
    for (QComboBox* list : ChComboBox)
        list->setEnabled(false);
    if (others)
        for (QWidget* w : std::initializer_list<QWidget*> {
                 NewTransparentButton, DelTransparentButton, InsertTransparentButton})
            w->setEnabled(false);
    Monitor->setEnabled(false);
    STOPTransparentButton->setEnabled(true);
    ProStringGrid1->SetOptions(ProStringGrid1->Options() & ~goEditing);
    // The run's replies are the status table's, never a command-list row's; its Data column
    // starts empty.
    ListRunning = 0;
    for (int r = 1; r < ProStringGrid1->RowCount(); ++r)
        ProStringGrid1->SetCells(3, r, QString());
    PendingDriveCommand = 0;
    FDriveCommandEcho = false;
    FStatusRunning = true;
    MainForm->ParameterInfo.WriteDone = 1;
    QueueStatusRead();
}

void TAdvanceForm::QueueStatusRead()
{
    MainForm->ParameterInfo.ReadDone = 0;
    FStatusReplyGood = false;
    FStatusRequestOut = true;
    QueueCommand(rkBlockRead, DefCmdLabeledEdit->text());
}

void TAdvanceForm::StatusRequestEnded(bool good)
{
    FStatusRequestOut = false;
    FStatusReplyGood = good;
    // The step runs once the link has finished with the request (its flags are raised when
    // this hook returns).
    if (FStatusRunning)
        SendDefCmdTimer->start(0);
}

void TAdvanceForm::SendDefCmdTimerTimer()
{
    if (!FStatusRunning || !MainForm)
        return;
    if (!MainForm->ParameterInfo.ReadDone || !MainForm->ParameterInfo.WriteDone) {
        return; // the request is still under way; its end starts the step again
    }
    SendDefCmdTimer->stop();
    if (PendingDriveCommand != 0) {
        MainForm->ParameterInfo.WriteDone = 0;
        FDriveCommandEcho = true;
        FStatusReplyGood = false;
        FStatusRequestOut = true;
        QueueCommand(rkWrite, DriveFrame(PendingDriveCommand));
        PendingDriveCommand = 0;
        return;
    }
    if (FDriveCommandEcho) {
        // The drive command's echo is no status: the next read goes out, nothing is counted.
        FDriveCommandEcho = false;
        QueueStatusRead();
        return;
    }
    if (FStatusReplyGood) {
        // n = the registers in the reply, never more than the values kept or the table's rows.
        const int registers = MainForm->ReplyData.size() > 2
                                  ? quint8(MainForm->ReplyData.at(2)) / 2 : 0;
        const int n = qMin(qMin(registers, int(MainForm->ReplyValues.size())),
                           ProStringGrid1->RowCount() - 1);
        const bool hex = ProStringGrid1->Cells(3, 0) == kDataHex;
        const QString sep = LogoForm ? LogoForm->DecimalSep : QStringLiteral(".");
        for (int i = 1; i <= n; ++i)
            ProStringGrid1->SetCells(3, i, StatusValueText(MainForm->ReplyValues[size_t(i - 1)],
                                                           hex, ProStringGrid1->Cells(5, i), sep));
        if (PageControl2->currentWidget() == RecordTabSheet)
            FeedChart(MainForm->ReplyValues.data(), n);
        const TStatusLeds leds = DecodeStatusWord(
            MainForm->ReplyValues[1], PairedStatusDecoding(SelDriveComboBox->currentText()));
        SetStatusLeds(&leds);
    }
    if (RepeatLeft == 1) {
        FStatusRunning = false;
        RestoreIdleControls();
        return;
    }
    if (RepeatLeft > 1)
        --RepeatLeft;
    QueueStatusRead();
}

void TAdvanceForm::SetStatusLeds(const TStatusLeds* leds)
{
    const TStatusLeds off;
    const TStatusLeds& l = leds ? *leds : off;
    const auto set = [](TGaLED* led, const TLedState& state) {
        led->SetFlashing(state.Flashing);
        led->SetChecked(state.On);
    };
    set(RUNGaLED, l.Run);
    set(STOPGaLED, l.Stop);
    set(JOGGaLED, l.Jog);
    set(FWDGaLED, l.Fwd);
    set(REVGaLED, l.Rev);
    set(PUGaLED, l.Pu);
    if (!leds)
        set(EXTGaLED, TLedState {});
}

// --- drive command buttons -------------------------------------------------------------------

QString TAdvanceForm::DriveFrame(int code) const
{
    return IntToBaseStr(MonitorUpDown->Position(), 16, 2)
         + QString::fromLatin1(kDriveFrames[code - 1]);
}

void TAdvanceForm::DriveCommand(int code)
{
    if (!FStatusRunning) {
        // Idle: at once, to the page's station.
        QueueCommand(rkWrite, DriveFrame(code));
        return;
    }
    PendingDriveCommand = quint8(code);
}

void TAdvanceForm::RUNButtonClick(QObject*) { DriveCommand(1); }
void TAdvanceForm::STOPButtonClick(QObject*) { DriveCommand(2); }
void TAdvanceForm::DIRButtonClick(QObject*) { DriveCommand(3); }
void TAdvanceForm::JOGButtonClick(QObject*) { DriveCommand(4); }
void TAdvanceForm::RESETButtonClick(QObject*) { DriveCommand(5); }
void TAdvanceForm::EFButtonClick(QObject*) { DriveCommand(6); }
