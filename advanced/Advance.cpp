#include "advanced/Advance.h"

#include "app/MainForm.h"

#include "app/design/FormDesign.h"
#include "components/ui/Transbtn.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QAction>

TAdvanceForm* AdvanceForm = nullptr;

TAdvanceForm::TAdvanceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AdvanceForm"));
    setWindowTitle(QStringLiteral("Advance"));
    resize(1000, 700);
    Vorne = new QAction(QStringLiteral("Vorne"), this);
    Vorne->setCheckable(true);
    Orbel = new QAction(QStringLiteral("Orbel"), this);
    Orbel->setCheckable(true);
    Monitor = new QAction(QStringLiteral("Monitor"), this);
    Monitor->setCheckable(true);
    Flasher = new QAction(QStringLiteral("Flasher"), this);
    Flasher->setCheckable(true);
    byte1 = new QAction(QStringLiteral("byte1"), this);
    byte1->setCheckable(true);
    byte2 = new QAction(QStringLiteral("byte2"), this);
    byte2->setCheckable(true);
    byte3 = new QAction(QStringLiteral("byte3"), this);
    byte3->setCheckable(true);
    byte4 = new QAction(QStringLiteral("byte4"), this);
    byte4->setCheckable(true);
    Vorne->setChecked(true);
    AddChksumCheckBox = design::Place<QCheckBox>(this, "AddChksumCheckBox", {8, 8, 220, 20},
        QStringLiteral("Add Checksum into Command"));
    AddChksumCheckBox->setChecked(true);
    CheckRuleCheckBox = design::Place<QCheckBox>(this, "CheckRuleCheckBox", {8, 32, 220, 20},
        QStringLiteral("Check Rule"));
    TimeOutCheckBox = design::Place<QCheckBox>(this, "TimeOutCheckBox", {8, 56, 220, 20},
        QStringLiteral("Stop on Time Out"));
    ErrorCheckBox = design::Place<QCheckBox>(this, "ErrorCheckBox", {8, 80, 220, 20},
        QStringLiteral("Stop on Error"));
    MsgRichEdit = design::Place<QTextEdit>(this, "MsgRichEdit", {8, 104, 300, 120});
    FmonitorMemo = design::Place<QPlainTextEdit>(this, "FmonitorMemo", {8, 228, 240, 60});
    FmonitorMemo->setReadOnly(true);
    RxMemo = design::Place<QPlainTextEdit>(this, "RxMemo", {8, 292, 240, 60});
    RxMemo->setReadOnly(true);
    CmdMemo = design::Place<QPlainTextEdit>(this, "CmdMemo", {8, 356, 240, 60});
    CmdMemo->setReadOnly(true);
    StatusLine = design::Place<TStatusBar>(this, "StatusLine", {0, 678, 1000, 22},
        QList<int>{90, 60, 90, 60, 70, 60, 100});
    RUNmonitorTransparentButton = design::Place<TTransparentButton>(this,
        "RUNmonitorTransparentButton", {8, 420, 72, 48});
    RUNmonitorTransparentButton->SetCaption(QStringLiteral("RUN"));
    WordCntLabeledEdit = design::Place<QLineEdit>(this, "WordCntLabeledEdit", {8, 472, 160, 22},
        QStringLiteral("16"));
    AutoBreakChRadioButton = design::Place<QRadioButton>(this, "AutoBreakChRadioButton",
        {8, 498, 150, 20}, QStringLiteral("Auto Break"));
    BreakProStringGrid = design::Grid(this, "BreakProStringGrid", {316, 8, 460, 200}, 4, 1);
    CmdProStringGrid = design::Grid(this, "CmdProStringGrid", {316, 212, 460, 200}, 6, 2);
    RxProStringGrid = design::Grid(this, "RxProStringGrid", {316, 416, 460, 200}, 5, 2);
    TimeOutTransparentButton = design::Place<TTransparentButton>(this, "TimeOutTransparentButton",
        {316, 620, 72, 48});
    TimeOutTransparentButton->SetCaption(QStringLiteral("50 ms"));
    FtimeoutTransparentButton = design::Place<TTransparentButton>(this, "FtimeoutTransparentButton",
        {784, 8, 72, 48});
    FtimeoutTransparentButton->SetCaption(QStringLiteral("50 ms"));
    STOPTransparentButton = design::Place<TTransparentButton>(this, "STOPTransparentButton",
        {784, 60, 72, 48});
    STOPTransparentButton->SetCaption(QStringLiteral("STOP"));

    // Every option the link sends or checks by goes to it as soon as it changes.
    for (QCheckBox* box : {AddChksumCheckBox, CheckRuleCheckBox})
        connect(box, &QCheckBox::toggled, this, [this] { HandLinkOptions(); });
    for (QAction* action : {Vorne, Orbel, Monitor, Flasher})
        connect(action, &QAction::toggled, this, [this] { HandLinkOptions(); });
    HandLinkOptions();
}

void TAdvanceForm::showEvent(QShowEvent* event)
{
    HandLinkOptions();
    QDialog::showEvent(event);
}

void TAdvanceForm::STOPTransparentButtonClick(QObject* /*Sender*/)
{
}

void TAdvanceForm::SaveFile()
{
}

void TAdvanceForm::SelDriveComboBoxChange(QObject* /*Sender*/)
{
}
