// The parameter window's menus: the menu bar as data, the "Hide Column" items, the tree's
// context menu, "Read from Keypad", and the file-name label fitted to its panel.
#include "parameters/Parameter.h"

#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/design/MenuItem.h"
#include "app/design/MenuKeys.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "project/Password.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTreeWidget>

using platform::DialogService;

namespace {

using Form = TParameterForm;

// One menu line as data. The member pointer names the form field that receives the created item,
// so the form's other methods can reach it later by name. Items tests only that pointer to
// recognise a separator, so the remaining fields of a separator row are never read.
struct ItemRow {
    TMenuItem* Form::*member; // nullptr: a separator
    const char* name;
    const char* caption;
    void (Form::*handler)(QObject*);
    bool enabled;
};

const ItemRow kFileMenu[] = {
    {&Form::Save, "Save", "Save table to file", &Form::SaveTransparentButtonClick, true},
    {nullptr, nullptr, nullptr, nullptr, true},
    {&Form::Exit, "Exit", "Exit", &Form::ExitTransparentButtonClick, true},
};
// The reset row starts disabled, so it cannot be picked until something calls setEnabled(true) on
// the ResetParameter member.
const ItemRow kDriveMenu[] = {
    {&Form::WriteSelect, "WriteSelect", "Write Select item(s) to drive",
     &Form::WriteCheckTransparentButtonClick, true},
    {&Form::WriteAll, "WriteAll", "Write All items to drive", &Form::WriteAllTransparentButtonClick,
     true},
    {nullptr, nullptr, nullptr, nullptr, true},
    {&Form::ResetParameter, "ResetParameter", "Reset the parameters to factory default",
     &Form::ResetParameterClick, false},
};
// The Table menu is split into two arrays because the "Hide Column" submenu, which an ItemRow
// cannot describe, goes between them.
const ItemRow kTableMenuTop[] = {
    {&Form::ReadfromFile, "ReadfromFile", "Read from File", &Form::ReadfromFileClick, true},
    {&Form::ReadfromDrive, "ReadfromDrive", "Read from Drive", &Form::ReadfromDriveClick, true},
    {&Form::CompareParameter, "CompareParameter", "Compare Parameter",
     &Form::CompareTransparentButtonClick, true},
};
const ItemRow kTableMenuBottom[] = {
    {&Form::ReadfromKeypad, "ReadfromKeypad", "Read from Keypad", &Form::ReadfromKeypadClick, true},
    {&Form::ShowReservedParameters, "ShowReservedParameters", "Show Reserved Parameters",
     &Form::ShowReservedParametersClick, false},
};

// The column is the grid's own column number, counted from 1. HideColumnClick passes it unchanged
// to five grids, so a number here has to mean the same column in each of them.
struct HideRow {
    TMenuItem* Form::*member;
    const char* name;
    const char* caption;
    int column;
};
const HideRow kHideColumns[] = {
    {&Form::HidePrNo, "HidePrNo", "Pr. No", 1},
    {&Form::HideMODBUS, "HideMODBUS", "MODBUS", 2},
    {&Form::HideDescription, "HideDescription", "Description", 3},
    {&Form::HideUnit, "HideUnit", "Unit", 4},
    {&Form::HideData, "HideData", "Data", 5},
    {&Form::HideDefault, "HideDefault", "Default", 6},
    {&Form::HideMin, "HideMin", "Min", 7},
    {&Form::HideMax, "HideMax", "Max", 8},
    {&Form::HideAttribute, "HideAttribute", "Attribute", 9},
};

// The form is the item's parent and so its owner; QMenu::addAction only lists an existing action.
// Clearing or deleting the menu would therefore leave the item alive until the form goes.
TMenuItem* AddMenuItem(Form* form, QMenu* menu, const char* name, const char* caption)
{
    auto* item = new TMenuItem(QString::fromLatin1(caption), form);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    return item;
}

// Taking the array by reference lets the compiler deduce N, so a row added to a table is picked up
// without a count to maintain. Passing a plain pointer would lose the length.
template <std::size_t N>
void Items(Form* form, QMenu* menu, const ItemRow (&rows)[N])
{
    for (const ItemRow& row : rows) {
        if (!row.member) {
            menu->addSeparator();
            continue;
        }
        TMenuItem* item = AddMenuItem(form, menu, row.name, row.caption);
        item->setEnabled(row.enabled);
        form->*row.member = item;
        // The handler pointer is copied into the lambda, and the item hands itself over as the
        // sender. With the form as context object, the connection ends when the form is destroyed.
        QObject::connect(item, &QAction::triggered, form,
                         [form, item, h = row.handler] { (form->*h)(item); });
    }
}

QMenu* Menu(QWidget* parent, const char* name, const QString& title)
{
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// Fills the bar from top to bottom, so the order of the calls is the order on screen. The two
// popup menus come after GiveMenuKeys and are not part of the bar.
void TParameterForm::BuildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = MainMenu1->addMenu(QStringLiteral("File"));
    Items(this, file, kFileMenu);
    QMenu* drive = MainMenu1->addMenu(QStringLiteral("Drive"));
    Items(this, drive, kDriveMenu);
    QMenu* table = MainMenu1->addMenu(QStringLiteral("Table"));
    Items(this, table, kTableMenuTop);
    table->addSeparator();
    HideColumn = Menu(this, "HideColumn", QStringLiteral("Hide Column"));
    table->addMenu(HideColumn);
    for (const HideRow& row : kHideColumns) {
        TMenuItem* item = AddMenuItem(this, HideColumn, row.name, row.caption);
        item->setCheckable(true);
        this->*row.member = item;
        // Qt flips a checkable action before it emits triggered. Take an unmarked column: the
        // click marks it, the lambda unmarks it, and HideColumnClick then reads "unmarked" and
        // hides. Without the undo it would read "marked" and unhide instead. The setChecked call
        // does not emit triggered, so nothing recurses.
        connect(item, &QAction::triggered, this, [this, item, c = row.column] {
            // The item's own check flip is undone: the handler decides the mark.
            item->setChecked(!item->isChecked());
            HideColumnClick(item, c);
        });
    }
    table->addSeparator();
    Items(this, table, kTableMenuBottom);
    design::GiveMenuKeys(MainMenu1);

    TreeViewParaPopupMenu = Menu(this, "TreeViewParaPopupMenu", QString());
    loadPara = AddMenuItem(this, TreeViewParaPopupMenu, "loadPara", "Load Parameters");
    closeTable = AddMenuItem(this, TreeViewParaPopupMenu, "closeTable", "Close Table");
    connect(loadPara, &QAction::triggered, this, [this] { loadParaClick(loadPara); });
    connect(closeTable, &QAction::triggered, this, [this] { closeTableClick(closeTable); });
    CloseTabPopupMenu = Menu(this, "CloseTabPopupMenu", QString());
    CloseTab = AddMenuItem(this, CloseTabPopupMenu, "CloseTab", "close tab");
    connect(CloseTab, &QAction::triggered, this, [this] { CloseTabClick(CloseTab); });
}

// Toggles: the mark on entry is the old state and its opposite is applied to the item and to the
// grids. All five grids get the same treatment, so one mark describes them together, and all must
// exist before this runs.
void TParameterForm::HideColumnClick(TMenuItem* item, int column)
{
    const bool hide = !item->isChecked();
    item->setChecked(hide);
    for (TProStringGrid* grid : {DriveProStringGrid, SubDriveProStringGrid, FileProStringGrid,
                                 SubFileProStringGrid, CompareProStringGrid})
        // HideColumn/UnHideColumn move the column out of the view; the grid's
        // SetColumnVisible only marks it, which leaves its cells under the wrong titles.
        if (hide)
            grid->HideColumn(column);
        else
            grid->UnHideColumn(column);
}

// A direct call, with no flip by Qt beforehand, so there is nothing to undo here. The 4 has to
// agree with the HideUnit row of kHideColumns, as the 6 below has to agree with HideDefault.
void TParameterForm::HideUnitClick(QObject*)
{
    HideColumnClick(HideUnit, 4);
}

void TParameterForm::HideDefaultClick(QObject*)
{
    HideColumnClick(HideDefault, 6);
}

void TParameterForm::ReadfromDriveClick(QObject*)
{
    ReadDriveTransparentButtonClick(ReadfromDrive);
}

void TParameterForm::ReadfromFileClick(QObject*)
{
    ReadFileTransparentButtonClick(ReadfromFile);
}

// Returns true when the click was taken for a drive or file node, even if no menu is put on
// screen; in the other cases it returns false and leaves the menu items untouched.
bool TParameterForm::ParaTreeViewMouseUp(Qt::MouseButton button, const QPoint& screenPos)
{
    if (button != Qt::RightButton)
        return false;
    // The node is the tree's current item, not the one found under screenPos, which serves only to
    // place the menu.
    QTreeWidgetItem* node = ParaTreeView->currentItem();
    if (!node)
        return false;
    // The kind is the top node's: a group named "... Drive ..." under "File" is a file node.
    QTreeWidgetItem* top = node;
    while (top->parent())
        top = top->parent();
    const QString text = top->text(0);
    int kind = -1;
    // The match is case-sensitive and "Drive" is tried first, so a top node whose text holds both
    // words counts as a drive node.
    if (text.contains(QStringLiteral("Drive")))
        kind = 0;
    else if (text.contains(QStringLiteral("File")))
        kind = 1;
    if (kind < 0)
        return false;
    // popup returns at once, so the kind is kept in the Tag for loadParaClick and closeTableClick,
    // which run later: 0 is drive, 1 is file.
    loadPara->Tag = kind;
    // Closing is offered only while the tab that belongs to this kind of node is visible.
    closeTable->setEnabled(
        PageControl1->isTabVisible(PageControl1->indexOf(kind == 0 ? DriveTabSheet : FileTabSheet)));
    // A scripted run gets no popup, but Tag and the enabled state are already set, so the items
    // can still be triggered.
    if (!DialogService::Scripted())
        TreeViewParaPopupMenu->popup(screenPos);
    return true;
}

void TParameterForm::loadParaClick(QObject*)
{
    if (loadPara->Tag == 0)
        ReadDriveTransparentButtonClick(loadPara);
    else if (loadPara->Tag == 1)
        ReadFileTransparentButtonClick(loadPara);
}

// Brings the sheet of the remembered kind to the front first, so that CloseTabClick runs with that
// sheet as the current tab.
void TParameterForm::closeTableClick(QObject*)
{
    if (loadPara->Tag == 0)
        PageControl1->setCurrentWidget(DriveTabSheet);
    else if (loadPara->Tag == 1)
        PageControl1->setCurrentWidget(FileTabSheet);
    CloseTabClick(closeTable);
}

void TParameterForm::ReadfromKeypadClick(QObject*)
{
    TMainForm* const main = MainForm;
    if (!main)
        return;
    // While the item's Tag is 0 the click only shows the password form and ends. Even if that form
    // changes the Tag, the user has to pick the item again to start the reading.
    if (ReadfromKeypad->Tag == 0) {
        if (PasswordForm)
            DialogService::ShowModal(PasswordForm);
        return;
    }
    closeTableClick(ReadfromKeypad);
    if (DialogService::MessageBox(
            QStringLiteral("The baudrate and protocol will be changed to PU mode.\n"
                           "Please make sure keypad had connected to PC !"),
            QStringLiteral("Warning"), platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION)
        != platform::mrOk)
        return;
    // Stays ahead of the ByteQueuePush calls below, so the flush cannot touch the keypad requests
    // they add.
    main->FlushQueues();
    if (TComSetupForm* setup = ComSetupForm) {
        // All five boxes are set before the first handler is called, so a handler that looks at
        // the other boxes already finds the complete set 9600, 8, N, 2.
        setup->ModeComboBox->setCurrentText(QStringLiteral("RTU"));
        setup->BaudComboBox->setCurrentText(QStringLiteral("9600"));
        setup->DataBitsComboBox->setCurrentText(QStringLiteral("8"));
        setup->ParityComboBox->setCurrentText(QStringLiteral("N"));
        setup->StopBitsComboBox->setCurrentText(QStringLiteral("2"));
        setup->ModeComboBoxChange(setup->ModeComboBox);
        setup->BaudComboBoxChange(setup->BaudComboBox);
        setup->DataBitsComboBoxChange(setup->DataBitsComboBox);
        setup->ParityComboBoxChange(setup->ParityComboBox);
        setup->StopBitsComboBoxChange(setup->StopBitsComboBox);
    }
    // The handlers set the dialog's own port; the keypad is asked on the main window's, which
    // takes the keypad's settings here (else it would be asked at the drive's old speed).
    main->ModbusMode = 1;
    // These four values repeat the ones put into the dialog above; change both places together.
    // They are applied even when there is no set-up form.
    main->ApdComPort1->SetBaud(9600);
    main->ApdComPort1->SetDatabits(8);
    main->ApdComPort1->SetParity(TApdComPort::pNone);
    main->ApdComPort1->SetStopbits(2);
    ModelUiLabel->SetCaption(QStringLiteral("Keypad"));
    main->ComStatusGaLED->SetCaption(QStringLiteral("On Line"));
    main->AddressInfo.NewStatus = 0;
    main->AddressInfo.DriveSeries = dsKeypad;
    // The start request goes in ahead of the follow-up, and the timer is started only once both
    // are queued.
    main->ByteQueuePush(rkKeypadReadStart);
    main->ByteQueuePush(rkKeypadReadNext);
    main->TxTimer->start();
}

// With a 300 pixel panel and the label at x = 60, the text may take 300 - 60 - 5 = 235 pixels. The
// text is always rebuilt from TableFileName, not from the label, so widening the panel brings
// dropped characters back. On a very narrow panel the label may still be 40 wide while the text is
// fitted to less.
void TParameterForm::Panel6Resize(QObject*)
{
    QWidget* panel = Panel6;
    const int width = std::max(0, panel->width() - FileNameLabel->x() - 5);
    FileNameLabel->setMaximumWidth(std::max(40, width));
    FileNameLabel->setText(calLabelString(FileNameLabel, TableFileName, width));
}

QString TParameterForm::calLabelString(const QLabel* label, const QString& path, int width)
{
    const QFontMetrics metrics(label->font());
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // Both separators are searched and the later one wins. Without any separator the result is -1,
    // which makes the name the whole path and the folder empty; the loop is then skipped.
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(slash + 1);
    const QString folder = path.left(slash + 1);
    const QString ellipsis = QStringLiteral("...");
    // The folder loses characters from its middle until the whole fits; the name stays whole.
    for (int keep = folder.size() - 1; keep > 0; --keep) {
        // The front part gets the odd character. For "C:/data/drive/a.txt" and keep = 5, head is
        // 3, which leaves "C:/" and "e/" and gives "C:/...e/a.txt".
        const int head = (keep + 1) / 2;
        const QString text = folder.left(head) + ellipsis + folder.right(keep - head) + name;
        if (metrics.horizontalAdvance(text) <= width)
            return text;
    }
    // Last resort, returned without measuring, so it can be wider than the given width when the
    // file name alone is too long.
    return ellipsis + QLatin1Char('/') + name;
}
