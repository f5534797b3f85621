// The advanced tool's construction, page switching, the check-character rule items, the series
// list's "Others" table, the key filters and the close sequence.
#include "advanced/Advance.h"

#include "app/MainForm.h"
#include "app/Com_setup.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

TAdvanceForm* AdvanceForm = nullptr;

namespace {

const QString kOthers = QStringLiteral("Others");

} // namespace

TAdvanceForm::TAdvanceForm(QWidget* parent)
    : QDialog(parent)
{
    // 1-2. The design; the pages' tabs are hidden, the connection page shows.
    BuildDesign();
    PageControl1->setCurrentWidget(ConnectionTabSheet);
    // 3. Page A first: the list's row buttons and stop conditions wait for page B.
    for (QWidget* w : std::initializer_list<QWidget*> {NewTransparentButton, DelTransparentButton,
                                                       InsertTransparentButton, TerCondLabel,
                                                       ErrorCheckBox, TimeOutCheckBox})
        w->setEnabled(false);
    ConnectionPageControl->setCurrentWidget(PageATabSheet);
    // 4. The header's box and one empty command row, both ticked.
    CmdProStringGrid->AddCheckBox(0, 0, true, false);
    CmdProStringGrid->AddCheckBox(0, 1, true, false);
    CmdProStringGrid->SetRowCount(2);
    // 5. The break sequence.
    for (int c = 0; c < 4; ++c)
        BreakProStringGrid->SetCells(c, 0, QStringLiteral("00"));
    // 6.
    BreakByteCount = 0;
    FirstTimeout = 20;
    SendReady = 1;
    PendingDriveCommand = 0;
    // 7. The distributors' builds list their one series and hide the checksum choices.
    const int brand = LogoForm ? LogoForm->BrandVariant : 0;
    if (brand == 1 || brand == 2) {
        SelDriveComboBox->clear();
        SelDriveComboBox->addItems({brand == 1 ? QStringLiteral("Ostrel series")
                                               : QStringLiteral("Fenwick series"),
                                    kOthers});
        SelDriveComboBox->setCurrentIndex(0);
        AddChksumCheckBox->setVisible(false);
        CheckRuleCheckBox->setVisible(false);
    }
    ConnectHandlers();
    // 8. default.cml: missing is silent; broken changes nothing and leaves one history line.
    const QString path = platform::ProgramPath(QStringLiteral("default.cml"));
    if (QFileInfo::exists(path) && !LoadFile(path) && MainForm)
        MainForm->ShowHistoryMsg(QStringLiteral("default.cml not read"));
    // 9.
    SelDriveComboBoxChange(this);
    HandLinkOptions();
}

TAdvanceForm::~TAdvanceForm()
{
    if (AdvanceForm == this)
        AdvanceForm = nullptr;
}

void TAdvanceForm::ConnectHandlers()
{
    const auto on = [this](QAction* item, void (TAdvanceForm::*handler)(QObject*)) {
        connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
    };
    on(Open, &TAdvanceForm::OpenClick);
    on(Save, &TAdvanceForm::SaveClick);
    on(Exit, &TAdvanceForm::ExitClick);
    on(Connection, &TAdvanceForm::ConnectionClick);
    on(Monitor, &TAdvanceForm::MonitorClick);
    on(Flasher, &TAdvanceForm::FlasherClick);
    on(Vorne, &TAdvanceForm::VorneClick);
    on(Orbel, &TAdvanceForm::OrbelClick);
    on(byte1, &TAdvanceForm::byte1Click);
    on(byte2, &TAdvanceForm::byte2Click);
    on(byte3, &TAdvanceForm::byte3Click);
    on(byte4, &TAdvanceForm::byte4Click);
    connect(AddChksumCheckBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(AddChksumCheckBox->mapToGlobal(at)); });
    connect(BreakProStringGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(BreakProStringGrid->mapToGlobal(at)); });
    connect(ConnectionPageControl, &QTabWidget::currentChanged, this,
            [this] { ConnectionPageControlChange(ConnectionPageControl); });
    connect(SendCmdTimer, &QTimer::timeout, this, [this] { SendCmdTimerTimer(); });
    connect(MotTimer, &QTimer::timeout, this, [this] { MotTimerTimer(); });
    connect(SelDriveComboBox, &QComboBox::currentIndexChanged, this,
            [this] { SelDriveComboBoxChange(SelDriveComboBox); });
    ConnectPageAHandlers();
    ConnectInputPageHandlers();

    CmdProStringGrid->OnCheckBoxMouseUp = [this](TProStringGrid* g, int c, int r, bool s) {
        CmdProStringGridCheckBoxMouseUp(g, c, r, s);
    };
    CmdProStringGrid->OnKeyPress = [this](TProStringGrid* g, QChar& key) {
        CmdProStringGridKeyPress(g, key);
    };
    CmdProStringGrid->OnClickCell = [this](TProStringGrid* g, int r, int c) {
        CmdProStringGridClickCell(g, r, c);
    };
    CmdProStringGrid->OnDblClickCell = [this](TProStringGrid* g, int r, int c) {
        CmdProStringGridDblClickCell(g, r, c);
    };
    BreakProStringGrid->OnKeyPress = [this](TProStringGrid* g, QChar& key) {
        // Typing a break byte chooses break mode; two upper-case characters at most.
        AutoBreakChRadioButton->setChecked(true);
        if (key.unicode() >= 'a' && key.unicode() <= 'z')
            key = key.toUpper();
        const QString cell = g->Cells(g->Col(), g->Row());
        if (cell.size() > 2)
            g->SetCells(g->Col(), g->Row(), cell.left(2));
    };
    DefCmdLabeledEdit->installEventFilter(this);
    WordCntLabeledEdit->installEventFilter(this);
    // Every option the link sends or checks by goes to it as soon as it changes.
    for (QCheckBox* box : {AddChksumCheckBox, CheckRuleCheckBox})
        connect(box, &QCheckBox::toggled, this, [this] { HandLinkOptions(); });
    for (QAction* action : {Vorne, Orbel, Monitor, Flasher})
        connect(action, &QAction::toggled, this, [this] { HandLinkOptions(); });
}

namespace {

enum class KeyClass { Digits, Hex };

// Escape (which closes the window) and Tab (which moves the focus) type nothing in a box.
bool LeavesTheBox(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab
        || key->key() == Qt::Key_Backtab;
}

// Lets through keys without text (caret, deletion), Backspace and the accepted characters;
// hex letters are written as capitals. True when the event was taken.

bool FilterKey(QLineEdit* edit, QKeyEvent* key, KeyClass keys)
{
    const QString text = key->text();
    if (text.isEmpty() || text == QLatin1String("\b") || LeavesTheBox(key)
        || key->modifiers() & Qt::ControlModifier)
        return false;
    const QChar c = text[0];
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const QChar upper = c.toUpper();
    const bool hexLetter = upper >= QLatin1Char('A') && upper <= QLatin1Char('F');
    if (text.size() == 1 && (digit || (keys == KeyClass::Hex && hexLetter))) {
        if (c != upper) {
            edit->insert(upper);
            return true;
        }
        return false;
    }
    return true;
}

} // namespace

bool TAdvanceForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == monitorIDLabeledEdit
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        monitorIDLabeledEditEnter(watched);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (QLineEdit* digits : {RepeatLabeledEdit, monitorIDLabeledEdit, IDLabeledEdit})
            if (watched == digits)
                return FilterKey(digits, key, KeyClass::Digits);
        for (QLineEdit* hex : {AddressLabeledEdit, DataLabeledEdit})
            if (watched == hex)
                return FilterKey(hex, key, KeyClass::Hex);
        if (watched == InputDataEdit)
            return InputDataEditKeyPress(key);
        if (watched == RxMemo) {
            // The log is read, never typed into; moving the caret and copying stay possible.
            // Escape still closes the window; Tab would type into the log.
            const bool navigation = key->text().isEmpty() || key->key() == Qt::Key_Escape
                                 || key->matches(QKeySequence::Copy)
                                 || key->matches(QKeySequence::SelectAll);
            return !navigation;
        }
        if (watched == WordCntLabeledEdit && !key->text().isEmpty())
            LengthLimitRadioButton->setChecked(true);
        if (watched == DefCmdLabeledEdit && !key->text().isEmpty()
            && key->text() != key->text().toUpper()) {
            DefCmdLabeledEdit->insert(key->text().toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAdvanceForm::SelectPage(QAction* item, QWidget* page)
{
    for (QAction* a : {Connection, Monitor, Flasher})
        a->setChecked(a == item);
    PageControl1->setCurrentWidget(page);
}

void TAdvanceForm::ConnectionClick(QObject*)
{
    SelectPage(Connection, ConnectionTabSheet);
}

void TAdvanceForm::MonitorClick(QObject*)
{
    SelectPage(Monitor, MonitorTabSheet);
}

void TAdvanceForm::FlasherClick(QObject*)
{
    SelectPage(Flasher, FlasherTabSheet);
}

void TAdvanceForm::ExitClick(QObject*)
{
    close();
}

void TAdvanceForm::ProtocolTransparentButtonClick(QObject*)
{
    if (!ComSetupForm)
        return;
    ComSetupForm->OKBitBtn->setEnabled(true);
    platform::DialogService::ShowModal(ComSetupForm);
}

void TAdvanceForm::VorneClick(QObject*)
{
    Vorne->setChecked(true);
    Orbel->setChecked(false);
}

void TAdvanceForm::OrbelClick(QObject*)
{
    Orbel->setChecked(true);
    Vorne->setChecked(false);
}

void TAdvanceForm::showEvent(QShowEvent* event)
{
    HandLinkOptions();
    QDialog::showEvent(event);
}

void TAdvanceForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TAdvanceForm::FormClose()
{
    // A drive button pressed during a status run waits for the run's next step; the user gave
    // it, so it goes now, and the main window sends it once after the tool has closed.
    if (FStatusRunning && PendingDriveCommand != 0)
        QueueCommand(rkWrite, DriveFrame(PendingDriveCommand));
    PendingDriveCommand = 0;
    // A run or the monitor stops before the file is written, so it holds the list as shown.
    STOPTransparentButtonClick(this);
    STOPmonitorTransparentButtonClick(this);
    StopSendFileTransparentButtonClick(this);
    if (SelDriveComboBox->currentText() == kOthers)
        TakeOthersTable();
    // The request still out goes with the window when it hands the link back: nothing of it is
    // awaited when the tool opens again.
    FStatusRequestOut = false;
    SendReady = 1;
    SaveFile();
    QString error;
    if (!WriteCommandMemo(platform::ProgramPath(QStringLiteral("default.cml")), &error))
        platform::DialogService::MessageBox(QStringLiteral("Can't write default.cml !\n") + error,
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
}

// --- the series list's "Others" table --------------------------------------------------------

void TAdvanceForm::TakeOthersTable()
{
    // An edit still open in the table counts as written.
    ProStringGrid1->HideEditor();
    OthersMonitor.RowCount = ProStringGrid1->RowCount();
    OthersMonitor.DefaultCommand = DefCmdLabeledEdit->text();
    OthersMonitor.Names = {QString()};
    OthersMonitor.Units = {QString()};
    OthersMonitor.Decimals = {QString()};
    for (int r = 1; r < ProStringGrid1->RowCount(); ++r) {
        OthersMonitor.Names << ProStringGrid1->Cells(2, r);
        OthersMonitor.Units << ProStringGrid1->Cells(4, r);
        OthersMonitor.Decimals << ProStringGrid1->Cells(5, r);
    }
}

void TAdvanceForm::RebuildOthersTable()
{
    ProStringGrid1->SetRowCount(qMax(2, int(OthersMonitor.RowCount)));
    DefCmdLabeledEdit->setEnabled(true);
    DefCmdLabeledEdit->setText(OthersMonitor.DefaultCommand);
    ProStringGrid1->SetOptions(ProStringGrid1->Options() | goEditing);
    // The start address is characters 5-8 of the default command; anything but four hex digits
    // leaves the address cells empty.
    bool ok = false;
    const QString startText = OthersMonitor.DefaultCommand.mid(4, 4);
    const int start = startText.size() == 4 ? startText.toInt(&ok, 16) : 0;
    for (int r = 1; r < ProStringGrid1->RowCount(); ++r) {
        ProStringGrid1->SetCells(1, r, ok ? QStringLiteral("%1").arg(start + r - 1, 4, 16,
                                                                   QLatin1Char('0')).toUpper()
                                          : QString());
        ProStringGrid1->SetCells(2, r, TOthersMonitor::At(OthersMonitor.Names, r));
        ProStringGrid1->SetCells(4, r, TOthersMonitor::At(OthersMonitor.Units, r));
        ProStringGrid1->SetCells(5, r, TOthersMonitor::At(OthersMonitor.Decimals, r));
    }
}
