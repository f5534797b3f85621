// The advanced tool's design: its menu, its three pages with hidden tabs, the command list's tool
// bar, the history log and status line, page A's status table, page B's command list, the
// monitor and flasher pages, and the timers. Captions and names are the tool's own.
#include "advanced/Advance.h"

#include "advanced/HistoryLog.h"
#include "app/design/DesignRows.h"
#include "app/design/FormDesign.h"
#include "app/design/MenuKeys.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "advanced/AdvanceDesignParts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

using AdvanceButton = design::ButtonRow<TAdvanceForm>;

// Creates an action that belongs to `owner`, the window, and not to the menu:
// `menu->addAction(item)` merely lists it. A null `menu` is accepted and gives an action that no
// menu shows. The tick of a checkable item is off until the caller sets it.
QAction* AdvanceMenuItem(QMenu* menu, QObject* owner, const char* name, const QString& caption,
              bool checkable = false)
{
    auto* item = new QAction(caption, owner);
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(checkable);
    if (menu)
        menu->addAction(item);
    return item;
}

// Makes a check box in its starting state. The form connects its `toggled` handlers later, in
// ConnectHandlers, so `setChecked` here hands no options to the link. The box still has to be put
// into a layout by the caller.
QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, bool checked)
{
    auto* box = AdvanceNamed<QCheckBox>(parent, name);
    box->setText(caption);
    box->setChecked(checked);
    return box;
}

// Makes one page of `pages`; the caller keeps the returned widget, because page switching goes by
// widget and not by index.
QWidget* Sheet(QTabWidget* pages, const char* name, const QString& title)
{
    return design::Page(pages, name, title);
}

} // namespace

// Creates the controls the rest of the form uses through its member pointers, which are null until
// then, so the constructor calls it before anything else. Controls are made page by page, each
// container before its contents. States set here are only starting values: the constructor then
// disables the page B tools, fills the break cells and calls ConnectHandlers, and default.cml may
// change more.
void TAdvanceForm::BuildDesign()
{
    setObjectName(QStringLiteral("AdvanceForm"));
    setWindowTitle(QStringLiteral("Advance"));
    resize(1000, 700);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Menus.
    MainMenu1 = AdvanceNamed<QMenuBar>(this, "MainMenu1");
    QMenu* file = MainMenu1->addMenu(QStringLiteral("File"));
    Open = AdvanceMenuItem(file, this, "Open", QStringLiteral("Open"));
    Save = AdvanceMenuItem(file, this, "Save", QStringLiteral("Save"));
    file->addSeparator();
    Exit = AdvanceMenuItem(file, this, "Exit", QStringLiteral("Exit"));
    QMenu* select = MainMenu1->addMenu(QStringLiteral("Select"));
    Connection = AdvanceMenuItem(select, this, "Connection", QStringLiteral("Connection"), true);
    // Matches the page the constructor shows first. No QActionGroup keeps the three page items
    // exclusive; SelectPage sets all their ticks on every click, which also restores the tick Qt
    // removes when the current page's item is clicked again.
    Connection->setChecked(true);
    Monitor = AdvanceMenuItem(select, this, "Monitor", QStringLiteral("Monitor"), true);
    // While Flasher is hidden this separator is the last visible entry, and QMenu by default does
    // not draw a separator at the end.
    select->addSeparator();
    Flasher = AdvanceMenuItem(select, this, "Flasher", QStringLiteral("Flasher"), true);
    // Only the menu entry is hidden. The action and its page must still exist, because SelectPage
    // and ConnectHandlers use the action and FormClose stops the file sending on every close.
    Flasher->setVisible(false);
    design::GiveMenuKeys(MainMenu1);
    // A QDialog has no menu bar area of its own as QMainWindow has, so the layout holds the bar
    // above its contents.
    outer->setMenuBar(MainMenu1);
    // Not part of the menu bar: ConnectHandlers pops it up at the mouse position on a right click
    // on AddChksumCheckBox. VorneClick and OrbelClick keep exactly one of its two items ticked.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Vorne = AdvanceMenuItem(PopupMenu1, this, "Vorne", QStringLiteral("VORNE"), true);
    Vorne->setChecked(true);
    Orbel = AdvanceMenuItem(PopupMenu1, this, "Orbel", QStringLiteral("ORBEL"), true);
    // Opened by a right click on BreakProStringGrid. Its four items go up to the number of cells
    // in that grid, so the two have to change together.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    byte1 = AdvanceMenuItem(PopupMenu2, this, "byte1", QStringLiteral("1 byte"), true);
    byte1->setChecked(true);
    byte2 = AdvanceMenuItem(PopupMenu2, this, "byte2", QStringLiteral("2 bytes"), true);
    byte3 = AdvanceMenuItem(PopupMenu2, this, "byte3", QStringLiteral("3 bytes"), true);
    byte4 = AdvanceMenuItem(PopupMenu2, this, "byte4", QStringLiteral("4 bytes"), true);

    PageControl1 = AdvanceNamed<QTabWidget>(this, "PageControl1");
    // With the tabs hidden, the Select menu is the user's way between the pages.
    // ConnectionPageControl further down keeps its tabs, as pages A and B are chosen there
    // directly.
    design::HidePageTabs(PageControl1);
    ConnectionTabSheet = Sheet(PageControl1, "ConnectionTabSheet", QStringLiteral("Connection"));
    MonitorTabSheet = Sheet(PageControl1, "MonitorTabSheet", QStringLiteral("Monitor"));
    FlasherTabSheet = Sheet(PageControl1, "FlasherTabSheet", QStringLiteral("Flasher"));
    outer->addWidget(PageControl1, 1);

    // --- connection page ----------------------------------------------------------------------
    auto* connection = new QVBoxLayout(ConnectionTabSheet);
    // Each row ties a member pointer to its object name, caption, picture and click handler, so a
    // new button needs a member in the class and a row here. The two buttons captioned "TimeOut"
    // differ in their handlers: one is for the first time-out, the other for the second.
    static const AdvanceButton toolRows[] = {
        {&TAdvanceForm::ProtocolTransparentButton, "ProtocolTransparentButton", "Protocol",
         design::Glyph::None, &TAdvanceForm::ProtocolTransparentButtonClick},
        {&TAdvanceForm::NewTransparentButton, "NewTransparentButton", "New", design::Glyph::None,
         &TAdvanceForm::NewTransparentButtonClick},
        {&TAdvanceForm::DelTransparentButton, "DelTransparentButton", "Delete",
         design::Glyph::None, &TAdvanceForm::DelTransparentButtonClick},
        {&TAdvanceForm::InsertTransparentButton, "InsertTransparentButton", "Insert",
         design::Glyph::None, &TAdvanceForm::InsertTransparentButtonClick},
        {&TAdvanceForm::RUNTransparentButton, "RUNTransparentButton", "RUN", design::Glyph::None,
         &TAdvanceForm::RUNTransparentButtonClick},
        {&TAdvanceForm::STOPTransparentButton, "STOPTransparentButton", "STOP",
         design::Glyph::None, &TAdvanceForm::STOPTransparentButtonClick},
        {&TAdvanceForm::TimeOutTransparentButton, "TimeOutTransparentButton", "TimeOut",
         design::Glyph::None, &TAdvanceForm::TimeOutTransparentButtonClick},
        {&TAdvanceForm::TimeOut2TransparentButton, "TimeOut2TransparentButton", "TimeOut",
         design::Glyph::None, &TAdvanceForm::TimeOut2TransparentButtonClick},
    };
    auto* toolBar = new QHBoxLayout;
    // Fills the button members named in the rows, so it has to come before the caption loop and
    // the STOP line, which both dereference them.
    toolBar->addLayout(design::Line(this, toolRows, design::kColumnSpacing));
    // These buttons carry no picture: as wide as their captions, so that the window opens no
    // wider than the main window.
    for (const AdvanceButton& row : toolRows)
        FitToCaption(this->*row.member, (this->*row.member)->Caption());
    // Nothing runs when the window opens, so there is nothing to stop; starting a run enables it.
    STOPTransparentButton->setEnabled(false);

    auto* repeat = new QVBoxLayout;
    RepeatLabel = new QLabel(QStringLiteral("Repeat times ( 0: always do )"), ConnectionTabSheet);
    // Starts at one pass through the list; as the label says, 0 repeats without end. eventFilter
    // has a digits-only rule for the keys typed here.
    RepeatLabeledEdit = AdvanceEdit(ConnectionTabSheet, "RepeatLabeledEdit", QStringLiteral("1"));
    RepeatLabel->setBuddy(RepeatLabeledEdit);
    repeat->addWidget(RepeatLabel);
    repeat->addWidget(RepeatLabeledEdit);
    repeat->addStretch();
    toolBar->addLayout(repeat);

    auto* terminate = new QVBoxLayout;
    TerCondLabel = AdvanceNamed<QLabel>(ConnectionTabSheet, "TerCondLabel");
    TerCondLabel->setText(QStringLiteral("Terminated Conditions"));
    // Both conditions start unticked, so neither an error nor a time-out is chosen to end a run.
    // The constructor disables them together with their label while page A shows.
    ErrorCheckBox = Check(ConnectionTabSheet, "ErrorCheckBox", QStringLiteral("Error Occur"), false);
    TimeOutCheckBox = Check(ConnectionTabSheet, "TimeOutCheckBox", QStringLiteral("Time Out"), false);
    terminate->addWidget(TerCondLabel);
    terminate->addWidget(ErrorCheckBox);
    terminate->addWidget(TimeOutCheckBox);
    terminate->addStretch();
    toolBar->addLayout(terminate);

    auto* checks = new QVBoxLayout;
    AddChksumCheckBox = Check(ConnectionTabSheet, "AddChksumCheckBox",
                              QStringLiteral("Add Checksum into Command"), true);
    // Without this policy Qt does not emit `customContextMenuRequested`, and the handler that
    // opens PopupMenu1 would never be called.
    AddChksumCheckBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // The distributors' builds hide this box and AddChksumCheckBox but leave their ticks alone, so
    // the starting ticks set here count there too.
    CheckRuleCheckBox = Check(ConnectionTabSheet, "CheckRuleCheckBox",
                              QStringLiteral("Check Message by Vorne Rules"), true);
    checks->addWidget(AddChksumCheckBox);
    checks->addWidget(CheckRuleCheckBox);
    checks->addStretch();
    toolBar->addLayout(checks);
    toolBar->addStretch();
    connection->addLayout(toolBar);

    CmdMemo = AdvanceNamed<QPlainTextEdit>(ConnectionTabSheet, "CmdMemo");
    // Serves as a text buffer, not as a control: FormClose has SaveFile fill it before
    // WriteCommandMemo writes default.cml. It is in no layout, so if visible it would lie over the
    // page's top left corner.
    CmdMemo->setVisible(false);

    ConnectionPageControl = AdvanceNamed<QTabWidget>(ConnectionTabSheet, "ConnectionPageControl");
    PageATabSheet = Sheet(ConnectionPageControl, "PageATabSheet", QStringLiteral("A"));
    PageBTabSheet = Sheet(ConnectionPageControl, "PageBTabSheet", QStringLiteral("B"));
    // The stretch of 3 works against the history log's 2: of 500 pixels to share, the pages get
    // 300 and the log 200, unless a minimum size intervenes.
    connection->addWidget(ConnectionPageControl, 3);

    BuildPageA(PageATabSheet);

    // Page B: the command list.
    auto* pageB = new QVBoxLayout(PageBTabSheet);
    // Five columns and two rows: the header and one empty command row. The constructor puts tick
    // boxes into column 0 of both rows, which is why that column has no caption and is fixed.
    CmdProStringGrid = design::Grid(PageBTabSheet, "CmdProStringGrid", {}, 5, 2);
    CmdProStringGrid->SetFixedRows(1);
    CmdProStringGrid->SetFixedCols(1);
    // The new options are added to those the grid already has. Besides editing, the user may drag
    // rows into another order.
    CmdProStringGrid->SetOptions(CmdProStringGrid->Options() | goEditing | goRowMoving);
    CmdProStringGrid->SortSettings()->SetFixedCols(true);
    const char* listHeaders[] = {"", "Command to Send", "Replied Message", "Replied Data (Hex)",
                                 "Note"};
    // One width for each header, so both arrays need as many entries as the grid has columns.
    // Together they take 24 + 200 + 300 + 220 + 180 = 924 pixels, which fits the opening width of
    // 1000.
    const int listWidths[] = {24, 200, 300, 220, 180};
    for (int c = 0; c < 5; ++c) {
        CmdProStringGrid->SetCells(c, 0, QString::fromLatin1(listHeaders[c]));
        CmdProStringGrid->SetColWidths(c, listWidths[c]);
    }
    pageB->addWidget(CmdProStringGrid);

    // History log.
    auto* historyHead = new QHBoxLayout;
    HistoryLabel = new QLabel(QStringLiteral("History  Messgae"), ConnectionTabSheet);
    historyHead->addWidget(HistoryLabel);
    historyHead->addStretch();
    static const AdvanceButton clearRow[] = {
        {&TAdvanceForm::ClearTransparentButton, "ClearTransparentButton", "Clear",
         design::Glyph::None, &TAdvanceForm::ClearTransparentButtonClick},
    };
    historyHead->addLayout(design::Line(this, clearRow, 0));
    connection->addLayout(historyHead);
    MsgRichEdit = AdvanceNamed<THistoryLog>(ConnectionTabSheet, "MsgRichEdit");
    QFont courier(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint makes Qt look for another fixed-width font, so
    // characters in the log still line up.
    courier.setStyleHint(QFont::Monospace);
    MsgRichEdit->setFont(courier);
    connection->addWidget(MsgRichEdit, 2);
    StatusLine = new TStatusBar(QList<int>{90, 60, 90, 60, 70, 60, 100, 100}, ConnectionTabSheet);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    // Captions stand at even indexes and their values at the odd index that follows, so the error
    // count is panel 3. The width list, this array and the loop bound must agree on eight. The
    // fitting loop stops before panel 7, the project name; panel 3, being odd, gets room for six
    // digits.
    const char* panels[] = {"Total  Records", "0", "Error  Records", "0", "Timeout", "0",
                            "Project Name", "default"};
    for (int i = 0; i < 8; ++i)
        StatusLine->SetPanelText(i, QString::fromLatin1(panels[i]));
    // The captions and the counts are as wide as their texts in the window's font (a desktop's
    // larger font too); a count that outgrows its panel widens it.
    for (int i = 0; i < 7; ++i)
        StatusLine->FitPanelToTexts(i, {i % 2 == 0 ? QString::fromLatin1(panels[i])
                                                   : QStringLiteral("000000")});
    connection->addWidget(StatusLine);

    // --- monitor page -------------------------------------------------------------------------
    auto* monitor = new QHBoxLayout(MonitorTabSheet);
    // The order of the rows decides the places in the button grid below. Protocol shares its
    // handler with the connection page's button, and Exit shares the menu's, so it closes the
    // whole window and not just this page.
    static const AdvanceButton monitorRows[] = {
        {&TAdvanceForm::RUNmonitorTransparentButton, "RUNmonitorTransparentButton", "RUN",
         design::Glyph::None, &TAdvanceForm::RUNmonitorTransparentButtonClick},
        {&TAdvanceForm::STOPmonitorTransparentButton, "STOPmonitorTransparentButton", "STOP",
         design::Glyph::None, &TAdvanceForm::STOPmonitorTransparentButtonClick},
        {&TAdvanceForm::SaveTransparentButton, "SaveTransparentButton", "Save",
         design::Glyph::None, &TAdvanceForm::SaveTransparentButtonClick},
        {&TAdvanceForm::ClearRecTransparentButton, "ClearRecTransparentButton", "Clear",
         design::Glyph::None, &TAdvanceForm::ClearRecTransparentButtonClick},
        {&TAdvanceForm::FontTransparentButton, "FontTransparentButton", "Font",
         design::Glyph::None, &TAdvanceForm::FontTransparentButtonClick},
        {&TAdvanceForm::MprotocolTransparentButton, "MprotocolTransparentButton", "Protocol",
         design::Glyph::None, &TAdvanceForm::ProtocolTransparentButtonClick},
        {&TAdvanceForm::SearchTransparentButton, "SearchTransparentButton", "Search",
         design::Glyph::None, &TAdvanceForm::SearchTransparentButtonClick},
        {&TAdvanceForm::ExitTransparentButton, "ExitTransparentButton", "Exit",
         design::Glyph::None, &TAdvanceForm::ExitClick},
    };
    auto* monitorTools = new QVBoxLayout;
    auto* monitorButtons = new QGridLayout;
    {
        QVBoxLayout* column = design::Column(this, monitorRows);
        // Two columns of four, as the page's tool panel shows them.
        int i = 0;
        // Taking an item moves the later ones up, so index 0 is always the next one and the loop
        // ends when the column is empty.
        while (column->count() > 0) {
            QLayoutItem* item = column->takeAt(0);
            // The remainder gives the row and the quotient the column: item 5 goes to row 1,
            // column 1. The grid layout owns the item from here on.
            monitorButtons->addItem(item, i % 4, i / 4);
            ++i;
        }
        // Deleted only once it is empty: a layout destroys the items it still holds, and these now
        // belong to the grid layout.
        delete column;
    }
    STOPmonitorTransparentButton->setEnabled(false);
    monitorTools->addLayout(monitorButtons);
    LengthLimitRadioButton = AdvanceNamed<QRadioButton>(MonitorTabSheet, "LengthLimitRadioButton");
    LengthLimitRadioButton->setText(QStringLiteral("Word of each line of Rx "));
    LengthLimitRadioButton->setChecked(true);
    monitorTools->addWidget(LengthLimitRadioButton);
    auto* count = new QHBoxLayout;
    WordCntLabeledEdit = AdvanceEdit(MonitorTabSheet, "WordCntLabeledEdit", QStringLiteral("0"));
    count->addWidget(WordCntLabeledEdit);
    count->addWidget(new QLabel(QStringLiteral("characters"), MonitorTabSheet));
    monitorTools->addLayout(count);
    // Shares its parent with LengthLimitRadioButton, and Qt makes radio buttons of one parent
    // exclusive, so no button group is needed. Typing a break byte selects this one, typing a
    // character count the other.
    AutoBreakChRadioButton = AdvanceNamed<QRadioButton>(MonitorTabSheet, "AutoBreakChRadioButton");
    AutoBreakChRadioButton->setText(QStringLiteral("Auto break as receive (Hex)"));
    monitorTools->addWidget(AutoBreakChRadioButton);
    BreakProStringGrid = design::Grid(MonitorTabSheet, "BreakProStringGrid", {}, 4, 1);
    // The grid's single row holds the break bytes themselves, so neither a row nor a column may be
    // fixed; the constructor fills the four cells with "00".
    BreakProStringGrid->SetFixedRows(0);
    BreakProStringGrid->SetFixedCols(0);
    BreakProStringGrid->SetOptions(BreakProStringGrid->Options() | goEditing);
    BreakProStringGrid->setToolTip(QStringLiteral("Click right button to set length"));
    BreakProStringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    BreakProStringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BreakProStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sized to show all four cells, since the scroll bars are off. With columns 64 wide, a row 24
    // high and a frame of 1, it would be 4 * 64 + 12 = 268 by 24 + 2 + 4 = 30 pixels.
    BreakProStringGrid->setFixedSize(4 * BreakProStringGrid->DefaultColWidth() + 12,
                                     BreakProStringGrid->DefaultRowHeight()
                                         + 2 * BreakProStringGrid->frameWidth() + 4);
    monitorTools->addWidget(BreakProStringGrid);
    monitorTools->addStretch();
    // `monitor` is installed on MonitorTabSheet, so adding the tools to it makes their widgets
    // children of that page, and they show and hide with it.
    monitor->addLayout(monitorTools);
    RxMemo = AdvanceNamed<TMonitorMemo>(MonitorTabSheet, "RxMemo");
    // Keeps each received line on one screen line, so the breaks seen are those made by the length
    // limit or the break bytes.
    RxMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Lets eventFilter see the memo's keys first: caret movement, copying, selecting all and
    // Escape pass, while typed text is dropped before it reaches the log.
    RxMemo->installEventFilter(this);
    monitor->addWidget(RxMemo, 1);
    Button1 = AdvanceNamed<QPushButton>(MonitorTabSheet, "Button1");
    Button1->setText(QStringLiteral("Step1"));
    Button1->setVisible(false);

    BuildFlasherPage(FlasherTabSheet);

    SendCmdTimer = design::Timer(this, "SendCmdTimer", 0);
    SendDefCmdTimer = design::Timer(this, "SendDefCmdTimer", 0);
    // Each start gives one step of the status run, so the next step needs a new start. The other
    // two timers are not made single shot here.
    SendDefCmdTimer->setSingleShot(true);
    MotTimer = design::Timer(this, "MotTimer", 50);

    // The same extension as default.cml, and the same for opening and saving, so a saved list is
    // offered again by the open dialog. A filter is a caption and a pattern parted by a bar.
    OpenDialog.DefaultExt = QStringLiteral("cml");
    OpenDialog.Filter = QStringLiteral("Command List File(*.cml)|*.cml");
    CmdSaveDialog.DefaultExt = QStringLiteral("cml");
    CmdSaveDialog.Filter = QStringLiteral("Command List File(*.cml)|*.cml");
    RxSaveDialog.DefaultExt = QStringLiteral("txt");
    RxSaveDialog.Filter = QStringLiteral("TXT File(*.txt)|*.txt");
    OpenDialog1.DefaultExt = QStringLiteral("mot");
    OpenDialog1.Filter = QStringLiteral("(*.mot)|*.mot");
}
