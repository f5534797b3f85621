// The parameter window's remaining commands: Save up to the file writer, closing a tab and the
// window, the tab highlight, the clock and the NumLock state in the status line, the folder
// list's double-click (a folder opens, a file is read), and the right-click editing of its
// captions.
#include "parameters/Parameter.h"
#include "parameters/SelectNothing.h"
#include "parameters/Selparaprint.h"
#include "parameters/Selparasource.h"

#include "app/MainForm.h"
#include "app/design/StatusBar.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/files/Riredavevirazu28.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/DialogService.h"
#include "platform/LockKeys.h"
#include "project/LangEdit.h"
#include "app/texts/MessageTexts.h"
#include "parameters/InformBox.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

using platform::DialogService;

namespace {

const QString kNoTable = QStringLiteral("There is no parameter table be opened !");

} // namespace

// Called once the widgets exist, since it dereferences the buttons, the tab control, the timer and
// the tree without a check. The lambdas capture the window or a single widget and look up the
// current page when they run, so they follow later tab changes.
void TParameterForm::WireCommands()
{
    SaveTransparentButton->OnClick = [this](QObject* s) { SaveTransparentButtonClick(s); };
    ExitTransparentButton->OnClick = [this](QObject* s) { ExitTransparentButtonClick(s); };
    ReadFileTransparentButton->OnClick = [this](QObject* s) { ReadFileTransparentButtonClick(s); };
    CompareTransparentButton->OnClick = [this](QObject* s) { CompareTransparentButtonClick(s); };
    PrintTransparentButton->OnClick = [this](QObject* s) { PrintTransparentButtonClick(s); };
    // A tab change made by code emits currentChanged just as a click does, so the highlight
    // follows both.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(PageControl1); });
    connect(SystemTimer, &QTimer::timeout, this, [this] { SystemTimerTimer(SystemTimer); });
    PageControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position in the tab control's own coordinates, while popup() wants
    // screen coordinates, hence mapToGlobal. CloseTabClick then works on the current page, not on
    // the tab under the pointer.
    connect(PageControl1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (PageControl1->count() > 0)
            CloseTabPopupMenu->popup(PageControl1->mapToGlobal(at));
    });
    // The lock-key service counts the presses itself once asked: it has seen this press before
    // the window's key handler reads the state.
    platform::LockKeyOn(platform::LockKey::Num);
    // The tree gets no context menu event of its own; its menu opens from the button release
    // caught in eventFilter. The filter sits on the viewport because a scroll area's mouse events
    // arrive there and not at the tree itself.
    ParaTreeView->setContextMenuPolicy(Qt::NoContextMenu);
    ParaTreeView->viewport()->installEventFilter(this);

    // Right-click caption editing: a button at every second release counted over all windows'
    // buttons, a label or a tab bar at its first.
    for (TTransparentButton* button : {SaveTransparentButton, ExitTransparentButton,
                                       ReadFileTransparentButton, ReadDriveTransparentButton,
                                       WriteCheckTransparentButton, WriteAllTransparentButton,
                                       CompareTransparentButton})
        langedit::Install(button, [button](const QString& text) { button->SetCaption(text); });
    for (TUiLabel* label : {Drive_DriveUiLabel, Drive_VersionUiLabel, Drive_RatedCurrentUiLabel,
                            Drive_RatedVoltageUiLabel, Drive_HPUiLabel, File_DriveUiLabel,
                            File_VersionUiLabel, File_RatedCurrentUiLabel,
                            File_RatedVoltageUiLabel, File_HPUiLabel, FnameUiLabel,
                            CompTypeUiLabel})
        langedit::Install(label, [label](const QString& text) { label->SetCaption(text); });
    // The new text goes to whichever of the two pages is current when the edit is delivered:
    // anything other than the folder page counts as the parameter page.
    langedit::Install(PageControl2->tabBar(), [this](const QString& text) {
        QWidget* page = PageControl2->currentWidget() == FolderTabSheet ? FolderTabSheet : ParaTabSheet;
        PageControl2->setTabText(PageControl2->indexOf(page), text);
    });
    // Only the drive, file and comparison tabs take an edited title. Save offers these same titles
    // as its choices, so an edited one appears there too.
    langedit::Install(PageControl1->tabBar(), [this](const QString& text) {
        QWidget* page = PageControl1->currentWidget();
        if (page == DriveTabSheet || page == FileTabSheet || page == CompareTabSheet)
            PageControl1->setTabText(PageControl1->indexOf(page), text);
    });
}

// Watches for releases over the tree and passes each event on to the base class, so the tree still
// does its own selecting and expanding. The result of ParaTreeViewMouseUp is ignored for that
// reason: an opened menu doesn't swallow the release.
bool TParameterForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ParaTreeView->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        ParaTreeViewMouseUp(mouse->button(), mouse->globalPosition().toPoint());
    }
    return QDialog::eventFilter(watched, event);
}

// Collects the tables that can be saved now, lets the user pick one in the selection dialog, then
// hands over to SaveParameterTableProcess. The pick travels in the dialog's combo box, not as an
// argument.
void TParameterForm::SaveTransparentButtonClick(QObject*)
{
    const bool drive = TabShown(DriveTabSheet);
    const bool file = TabShown(FileTabSheet);
    const bool compare = TabShown(CompareTabSheet);
    if (!drive && !file && !compare) {
        InformBox(kNoTable);
        return;
    }
    // A drive table counts only when DriveTableLoaded is 1. With a half-read drive table and an
    // open file table the list holds just the file's title; with the half-read drive table alone
    // it stays empty and the user is told so.
    QStringList choices;
    if (drive && DriveTableLoaded == 1)
        choices << PageControl1->tabText(PageControl1->indexOf(DriveTabSheet));
    if (file)
        choices << PageControl1->tabText(PageControl1->indexOf(FileTabSheet));
    if (compare)
        choices << PageControl1->tabText(PageControl1->indexOf(CompareTabSheet));
    if (choices.isEmpty()) {
        InformBox(QStringLiteral("Parameter table is not completed !"));
        return;
    }
    if (TSelParaPrintForm* dialog = SelParaPrintForm) {
        dialog->ParameterComboBox->clear();
        dialog->ParameterComboBox->addItems(choices);
        dialog->ParameterComboBox->setCurrentIndex(0);
        dialog->UiLabel1->SetCaption(QStringLiteral("Select Parameter Source to Save"));
        DialogService::ShowModal(dialog);
    }
    SaveParameterTableProcess();
}

// Goes through close() and so through closeEvent, which gives this button the same clean-up as the
// window's own close box.
void TParameterForm::ExitTransparentButtonClick(QObject*)
{
    close();
}

// Offers to save a drive or file table, then empties its tree node and hides the tab. Any answer
// but Yes closes without saving; a comparison tab closes without the question.
void TParameterForm::CloseTabClick(QObject*)
{
    QWidget* page = PageControl1->currentWidget();
    // With no current page, or one whose tab is hidden, there is nothing to close.
    if (!page || !TabShown(page))
        return;
    if (page == DriveTabSheet || page == FileTabSheet) {
        if (DialogService::MessageBox(MsgText(16), QStringLiteral("Cofirm"),
                                      platform::MB_YESNO | platform::MB_ICONQUESTION)
            == platform::mrYes) {
            // The table of the tab being closed is the one saved; an incomplete drive table is not.
            // A table the user wanted saved and that was not (refused, cancelled, failed) keeps
            // its tab: closing it would lose what was never saved.
            if (page == DriveTabSheet && DriveTableLoaded != 1) {
                InformBox(QStringLiteral("Parameter table is not completed !"));
                return;
            } else {
                // Both selection dialogs are preset to the tab being closed, without being shown
                // here. One mark is set and the other cleared in the same step, so a choice left
                // from an earlier save can't remain beside the new one.
                if (SelParaSourceForm) {
                    SelParaSourceForm->DriveGaLED->SetChecked(page == DriveTabSheet);
                    SelParaSourceForm->FileGaLED->SetChecked(page == FileTabSheet);
                }
                if (SelParaPrintForm) {
                    // The list is cut to this one tab's title, so index 0 can only mean the table
                    // being closed.
                    SelParaPrintForm->ParameterComboBox->clear();
                    SelParaPrintForm->ParameterComboBox->addItem(
                        PageControl1->tabText(PageControl1->indexOf(page)));
                    SelParaPrintForm->ParameterComboBox->setCurrentIndex(0);
                }
                if (!SaveParameterTableProcess())
                    return;
            }
        }
    }
    // Top-level node 0 belongs to the drive and 1 to the file. A comparison page also yields node
    // 1 here, but the condition below keeps that node untouched.
    QTreeWidgetItem* node = ParaTreeView->topLevelItem(page == DriveTabSheet ? 0 : 1);
    if (page == DriveTabSheet || page == FileTabSheet) {
        node->setText(0, page == DriveTabSheet ? QStringLiteral("Drive") : QStringLiteral("File"));
        // takeChildren() detaches the items and passes their ownership to the caller, so they have
        // to be deleted here or they would leak.
        qDeleteAll(node->takeChildren());
    }
    // The tab is hidden, not removed: the page keeps its place and its widgets, and showing the
    // table again only takes setTabVisible.
    PageControl1->setTabVisible(PageControl1->indexOf(page), false);
}

// Puts the window back to its empty state, because the form object and its grids outlive a close
// and would otherwise show the old tables when opened again.
void TParameterForm::FormClose()
{
    // Stopped first, so that no later tick works on the tables emptied below.
    RxTimer->stop();
    ParaTreeView->topLevelItem(0)->setText(0, QStringLiteral("Drive"));
    ParaTreeView->topLevelItem(1)->setText(0, QStringLiteral("File"));
    for (int i = 0; i < 2; ++i)
        qDeleteAll(ParaTreeView->topLevelItem(i)->takeChildren());
    for (TProStringGrid* grid : {DriveProStringGrid, FileProStringGrid, CompareProStringGrid}) {
        // Row 0 and column 0 are left alone; the cells cleared are columns 1 to 10 from row 1 on.
        const int rows = std::min(grid->RowCount() - 1, 300);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 10; ++c)
                grid->SetCellsEx(c, r, QString());
    }
    for (TProStringGrid* grid : {DriveProStringGrid, FileProStringGrid}) {
        // Two rows are the smallest table used here: row 0 and one blank row. Clearing texts
        // doesn't remove a tick box, so the one in the remaining row is taken away separately.
        grid->SetRowCount(2);
        grid->RemoveCheckBox(0, 1);
    }
    for (QWidget* page : {DriveTabSheet, FileTabSheet, File2TabSheet, CompareTabSheet})
        PageControl1->setTabVisible(PageControl1->indexOf(page), false);
    ResetParameter->setEnabled(false);
    DrivePageControl->setCurrentIndex(0);
    FilePageControl->setCurrentIndex(0);
    RparaGaLED->setEnabled(false);
    RparaGaLED->setVisible(false);
}

// The clean-up runs before the base class handles the event, while the window is still up.
void TParameterForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

// Colours the active table's tab blue and resets the other two. An invalid QColor() makes the tab
// bar use its normal text colour again. With another page active, or none, all three are reset.
void TParameterForm::PageControl1Change(QObject*)
{
    QWidget* active = PageControl1->currentWidget();
    QWidget* lit = active == DriveTabSheet || active == FileTabSheet || active == CompareTabSheet
        ? active : nullptr;
    for (QWidget* page : {DriveTabSheet, FileTabSheet, CompareTabSheet}) {
        const int index = PageControl1->indexOf(page);
        PageControl1->tabBar()->setTabTextColor(index, page == lit ? QColor(0, 0, 255) : QColor());
    }
    FormPaint();
}

void TParameterForm::FormPaint()
{
    for (TProStringGrid* grid : {DriveProStringGrid, FileProStringGrid, SubDriveProStringGrid,
                                 SubFileProStringGrid, CompareProStringGrid, CompInfoProStringGrid})
        SelectNothing(grid);
    Panel6Resize(nullptr);
}

// The default-constructed QLocale follows the application's default locale, so the order of the
// fields and a 12 or 24 hour clock come from there. The trailing space is part of the text that
// gets measured for the panel.
QString TParameterForm::ClockText(const QDateTime& at)
{
    const QLocale locale;
    return locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(at.time(), QLocale::LongFormat) + QLatin1Char(' ');
}

QStringList TParameterForm::ClockWidthTexts()
{
    // A late date and time of two-digit fields; the zone's name is today's.
    const QString clock = ClockText(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)));
    // The sample has two digits in each field, even the hour on a 12 hour clock (23 becomes 11). A
    // time part "23:58:58" gives "00:00:00", then "11:11:11", up to "99:99:99": ten texts, from
    // which the widest digit of a proportional font shows itself.
    QStringList texts;
    for (char digit = '0'; digit <= '9'; ++digit) {
        QString same = clock;
        for (QChar& c : same)
            if (c.isDigit())
                c = QLatin1Char(digit);
        texts << same;
    }
    return texts;
}

void TParameterForm::SystemTimerTimer(QObject*)
{
    StatusLine->SetPanelText(2, ClockText(platform::Now()));
}

void TParameterForm::FormKeyDown(int key)
{
    if (key != Qt::Key_NumLock)
        return;
    // Cleared first, so the panel stays blank when this press has turned the lock off.
    StatusLine->SetPanelText(1, QString());
    if (platform::LockKeyOn(platform::LockKey::Num))
        StatusLine->SetPanelText(1, QStringLiteral("NUM "));
}

// The key is passed on after the NumLock check, so the dialog's own keys, such as Escape, keep
// working.
void TParameterForm::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key());
    QDialog::keyPressEvent(event);
}

void TParameterForm::FbFilelistViewDblClick(QObject*)
{
    // A folder (or volume) row opens, as the list's own open does, with the tree following; only
    // a file goes to the parameter file reader, whatever its name looks like.
    TFbFilelistView28* list = FbFilelistView;
    // The record may be null, for instance when no row is selected; the path test below then
    // decides between folder and file.
    if (const TFileInfo* row = list->Record(list->ItemIndex());
        row && row->Kind != QLatin1String("file")) {
        list->OpenItem();
        return;
    }
    if (QFileInfo(list->GetSelectedItem()).isDir()) {
        list->SetDirectory(list->GetSelectedItem());
        return;
    }
    // Set only around this call, so the reader can tell a double-click in the folder list from a
    // click on its button, for which the flag is 0.
    OpenFromFolderList = 1;
    ReadFileTransparentButtonClick(nullptr);
    OpenFromFolderList = 0;
}

