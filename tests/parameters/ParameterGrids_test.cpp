// The parameter grids as the user meets them, without a drive: the colour rule, the tick rule,
// the edit through the "Input Value" window (choice list or text box, a row without limits
// refused), the group view with its copy back into the whole table; then the window's view
// menus, its comparison kinds and the messages of its commands.
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include "app/MainForm.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProutilDraw.h"
#include "parameters/Inputvalue.h"
#include "parameters/Parameter.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selparaprint.h"
#include "parameters/Selparasource.h"
#include "app/texts/Logo.h"
#include "app/design/ControlCaption.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "platform/DialogService.h"
#include "project/Edit.h"
#include "support/Mouse.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include "app/design/StatusBar.h"
#include "platform/LockKeys.h"
#include <gtest/gtest.h>

using platform::DialogService;

namespace {

struct Row {
    const char* number; // "*****" for a title row
    const char* address;
    const char* name;
    const char* data;
    const char* deflt;
    const char* min;
    const char* max;
    const char* attribute;
    const char* dot;
};

// Two groups as the read lays them out.
const Row kTable[] = {
    {"*****", "*****", "0 - User", "*****", "*****", "*****", "*****", "*****", "*****"},
    {"00-00", "0000", "Identity Code", "5", "5", "0", "255", "Read-Only", "0"},
    {"00-01", "0001", "Stop Method", "1", "0", "0", "3", "Writable", "0"},
    {"*****", "*****", "1 - Basic", "*****", "*****", "*****", "*****", "*****", "*****"},
    {"01-00", "0100", "Max Output Freq.", "60.00", "60.00", "50.00", "600.00", "Writable", "2"},
    {"01-01", "0101", "Keypad value", "12", "", "", "", "Writable", "0"},
};

class ParameterGrids : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<ParameterForm, InputValueForm, SelCompKindForm,
                                         SelParaPrintForm, SelParaSourceForm>();
        form = ParameterForm;
        TProStringGrid* g = form->DriveProStringGrid;
        g->SetRowCount(int(std::size(kTable)) + 1);
        QTreeWidgetItem* drive = form->ParaTreeView->topLevelItem(0);
        new QTreeWidgetItem(drive, QStringList{QStringLiteral("All Parameters")});
        for (int i = 0; i < int(std::size(kTable)); ++i) {
            const Row& r = kTable[i];
            const int row = i + 1;
            const char* cells[] = {r.number, r.address, r.name, "", r.data, r.deflt, r.min, r.max,
                                   r.attribute, r.address, r.dot};
            for (int c = 1; c <= 11; ++c)
                g->SetCellsEx(c, row, QString::fromLatin1(cells[c - 1]));
            if (QByteArray(r.number) == "*****")
                new QTreeWidgetItem(drive, QStringList{QString::fromLatin1(r.name)});
            else
                g->AddCheckBox(0, row, false, false);
        }
    }
    void TearDown() override { testsupport::DestroyWindows(); }

    bool Ticked(TProStringGrid* g, int row) const
    {
        bool s = false;
        return g->GetCheckBoxState(0, row, s) && s;
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TParameterForm* form = nullptr;
};

TEST_F(ParameterGrids, ColourRule)
{
    struct Case {
        int row, col, series;
        quint32 back, text;
    } cases[] = {
        {3, 5, dsQuill, 0xF0CAA6, 0},    // Data differs from Default: sky blue
        {3, 5, dsTansy, 0, 0},           // not for a series without defaults
        {3, 4, dsQuill, 0, 0},           // only the Data cell
        {5, 5, dsQuill, 0, 0},           // equal texts
        {1, 3, dsQuill, 0x808000, 0xFFFFFF}, // title row: white on teal
        {0, 5, dsQuill, 0, 0},           // the column titles keep theirs
    };
    for (const Case& c : cases) {
        MainForm->AddressInfo.DriveSeries = quint8(c.series);
        quint32 back = 0, text = 0;
        form->ProcessProStringGridGetCellColor(form->DriveProStringGrid, c.row, c.col, back, text);
        EXPECT_EQ(back, c.back) << c.row << "," << c.col;
        EXPECT_EQ(text, c.text) << c.row << "," << c.col;
    }
}

TEST_F(ParameterGrids, OnlyWritableRowsToggleAndTheTitleBoxTicksThemAll)
{
    TProStringGrid* g = form->DriveProStringGrid;
    // The grid reports the state before the click; the handler makes the one toggle.
    form->ProcessProStringGridCheckBoxMouseUp(g, 0, 3, false);
    EXPECT_TRUE(Ticked(g, 3));
    form->ProcessProStringGridCheckBoxMouseUp(g, 0, 3, true);
    EXPECT_FALSE(Ticked(g, 3));
    form->ProcessProStringGridCheckBoxMouseUp(g, 0, 2, false); // read-only
    EXPECT_FALSE(Ticked(g, 2));
    form->ProcessProStringGridDblClickCell(g, 0, 0);
    EXPECT_TRUE(Ticked(g, 3));
    EXPECT_TRUE(Ticked(g, 5));
    EXPECT_FALSE(Ticked(g, 2));
    form->ProcessProStringGridDblClickCell(g, 0, 0);
    EXPECT_FALSE(Ticked(g, 3));
    EXPECT_FALSE(Ticked(g, 5));
}

// The boxes are drawn live where a click changes them (the title box and writable rows) and
// greyed on a read-only row, though the grid edits no cell in place.
TEST_F(ParameterGrids, TickBoxesAreGreyedOnlyOnReadOnlyRows)
{
    TProStringGrid* g = form->DriveProStringGrid;
    // The grid takes its place in the window's layout when the window shows.
    form->resize(1000, 600);
    form->PageControl1->setCurrentWidget(form->DriveTabSheet);
    form->show();
    testsupport::Pump(50);
    g->grab(); // the first paint lays the grid out
    const QImage img = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
    form->hide();
    const QRgb liveFrame = GridBitmap(TProStringGrid::CheckGlyphName(csWinXP, false, true)).pixel(1, 1);
    const QRgb greyFrame = GridBitmap(TProStringGrid::CheckGlyphName(csWinXP, false, false)).pixel(1, 1);
    ASSERT_EQ(g->ControlLook()->ControlStyle(), csWinXP);
    auto has = [&img](const QRect& r, QRgb c) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF))
                    return true;
        return false;
    };
    struct Case {
        int row;
        bool live;
    } cases[] = {{0, true}, {2, false}, {3, true}, {5, true}, {6, true}};
    for (const Case& k : cases) {
        const QRect box = g->CellRect(0, k.row).translated(g->viewport()->pos());
        EXPECT_EQ(has(box, liveFrame), k.live) << "row " << k.row;
        EXPECT_EQ(has(box, greyFrame), !k.live) << "row " << k.row;
    }
}

// Real clicks on the boxes in the fixed column: the grid reports each click once with the state
// before it and toggles nothing itself, so every click is exactly one toggle; a read-only row's
// box stays as it is.
TEST_F(ParameterGrids, EachClickOnARowBoxIsOneToggle)
{
    TProStringGrid* g = form->DriveProStringGrid;
    const auto click = [g](int row) {
        const QPoint at = g->CellRect(0, row).center();
        testsupport::Press(g->viewport(), at);
        testsupport::Release(g->viewport(), at);
    };
    form->PageControl1->setTabVisible(form->PageControl1->indexOf(form->DriveTabSheet), true);
    form->PageControl1->setCurrentWidget(form->DriveTabSheet);
    ASSERT_TRUE(testsupport::ShowAndWait(form));
    ASSERT_GT(g->viewport()->height(), g->CellRect(0, 5).bottom());
    click(3);
    EXPECT_TRUE(Ticked(g, 3));
    click(3);
    EXPECT_FALSE(Ticked(g, 3));
    click(3);
    EXPECT_TRUE(Ticked(g, 3));
    click(2); // read-only
    EXPECT_FALSE(Ticked(g, 2));
    EXPECT_FALSE(Ticked(g, 5)) << "no other row moved";
}

TEST_F(ParameterGrids, TheEditOffersAListForSmallWholeRangesAndATextBoxOtherwise)
{
    TProStringGrid* g = form->DriveProStringGrid;
    bool list = false;
    int selected = -2;
    QString caption;
    DialogService::QueueModal([&](QDialog*) {
        list = InputValueForm->InputComboBox->isVisibleTo(InputValueForm);
        selected = InputValueForm->InputComboBox->currentIndex();
        caption = InputValueForm->PrInforUiLabel->Caption();
        InputValueForm->InputEdit->setText(QStringLiteral("2"));
        InputValueForm->Accepted = 1;
        return int(platform::mrOk);
    });
    form->ProcessProStringGridDblClickCell(g, 3, 5);
    EXPECT_TRUE(list);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(caption, QStringLiteral("00-01: Stop Method (0 ~ 3 )"));
    EXPECT_EQ(g->GetCellsEx(5, 3), QStringLiteral("2"));
    EXPECT_TRUE(Ticked(g, 3));

    // Not accepted: the value stays, the row is ticked all the same.
    DialogService::QueueModal([&](QDialog*) {
        list = InputValueForm->InputComboBox->isVisibleTo(InputValueForm);
        return int(platform::mrCancel);
    });
    form->ProcessProStringGridDblClickCell(g, 5, 5);
    EXPECT_FALSE(list);
    EXPECT_EQ(g->GetCellsEx(5, 5), QStringLiteral("60.00"));
    EXPECT_TRUE(Ticked(g, 5));
}

TEST_F(ParameterGrids, ARowWithoutLimitsIsNotEditedAndReadOnlyRowsAreLeftAlone)
{
    TProStringGrid* g = form->DriveProStringGrid;
    form->ProcessProStringGridDblClickCell(g, 6, 5);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].caption, QStringLiteral("Error"));
    EXPECT_FALSE(Ticked(g, 6));
    form->ProcessProStringGridDblClickCell(g, 2, 5); // read-only: nothing shows
    EXPECT_EQ(DialogService::Shown().size(), 1u);
}

TEST_F(ParameterGrids, TheGroupViewShowsOneGroupAndItsEditsGoBackByAddress)
{
    QTreeWidgetItem* drive = form->ParaTreeView->topLevelItem(0);
    form->ParaTreeViewChange(nullptr, drive->child(2)); // "1 - Basic"
    EXPECT_EQ(form->DrivePageControl->currentIndex(), 1);
    TProStringGrid* sub = form->SubDriveProStringGrid;
    EXPECT_EQ(sub->RowCount(), 3);
    EXPECT_EQ(sub->GetCellsEx(1, 1), QStringLiteral("01-00"));
    EXPECT_EQ(sub->GetCellsEx(1, 2), QStringLiteral("01-01"));
    EXPECT_TRUE(sub->HasCheckBox(0, 2));

    DialogService::QueueModal([](QDialog*) {
        InputValueForm->InputEdit->setText(QStringLiteral("50.00"));
        InputValueForm->Accepted = 1;
        return int(platform::mrOk);
    });
    sub->OnDblClickCell(sub, 1, 5);
    EXPECT_EQ(form->DriveProStringGrid->GetCellsEx(5, 5), QStringLiteral("50.00"));
    EXPECT_TRUE(Ticked(form->DriveProStringGrid, 5));
    EXPECT_FALSE(Ticked(form->DriveProStringGrid, 3));

    form->ParaTreeViewChange(nullptr, drive->child(0)); // "All Parameters"
    EXPECT_EQ(form->DrivePageControl->currentIndex(), 0);
}

// Enter edits the cell last selected in the drive grid or a group grid; a grid the remembered
// cell does not belong to edits at its own cursor, never at another grid's row.
TEST_F(ParameterGrids, EnterEditsTheCellLastSelected)
{
    TProStringGrid* g = form->DriveProStringGrid;
    bool canSelect = true;
    g->SetRow(5);
    g->OnSelectCell(g, 5, 3, canSelect);
    EXPECT_EQ(form->SelRow, 3);
    EXPECT_EQ(form->SelCol, 5);
    QString caption;
    const auto answer = [&caption](const char* text) {
        DialogService::QueueModal([&caption, text](QDialog*) {
            caption = InputValueForm->PrInforUiLabel->Caption();
            InputValueForm->InputEdit->setText(QString::fromLatin1(text));
            InputValueForm->Accepted = 1;
            return int(platform::mrOk);
        });
    };
    answer("2");
    QChar enter(u'\r');
    g->OnKeyPress(g, enter);
    EXPECT_TRUE(enter.isNull());
    EXPECT_EQ(caption, QStringLiteral("00-01: Stop Method (0 ~ 3 )"));
    EXPECT_EQ(g->GetCellsEx(5, 3), QStringLiteral("2"));

    // The group view of "1 - Basic": a cell selected there is edited there and copied back.
    QTreeWidgetItem* drive = form->ParaTreeView->topLevelItem(0);
    form->ParaTreeViewChange(nullptr, drive->child(2));
    TProStringGrid* sub = form->SubDriveProStringGrid;
    sub->OnSelectCell(sub, 5, 1, canSelect);
    EXPECT_EQ(form->SelRow, 1);
    answer("55.00");
    enter = QChar(u'\r');
    sub->OnKeyPress(sub, enter);
    EXPECT_EQ(caption, QStringLiteral("01-00: Max Output Freq. (50.00 ~ 600.00 )"));
    EXPECT_EQ(sub->GetCellsEx(5, 1), QStringLiteral("55.00"));
    EXPECT_EQ(g->GetCellsEx(5, 5), QStringLiteral("55.00"));
    EXPECT_TRUE(Ticked(g, 5));

    // Selected last in the drive grid at row 3, Enter in the group grid edits its own cursor
    // cell (row 1), not its row 3 (past its end) nor the drive grid's.
    g->OnSelectCell(g, 5, 3, canSelect);
    sub->SetRow(1);
    sub->SetCol(5);
    answer("56.00");
    enter = QChar(u'\r');
    sub->OnKeyPress(sub, enter);
    EXPECT_EQ(g->GetCellsEx(5, 5), QStringLiteral("56.00"));
    EXPECT_EQ(g->GetCellsEx(5, 3), QStringLiteral("2"));
}


// ---- view menus, comparison and commands --------------------------------------------------------

// The drive table above also as the file table, both tabs shown, two groups of two indexes.
class ParameterViews : public ParameterGrids {
protected:
    void SetUp() override
    {
        ParameterGrids::SetUp();
        TProStringGrid* d = form->DriveProStringGrid;
        TProStringGrid* f = form->FileProStringGrid;
        f->SetRowCount(d->RowCount());
        for (int r = 1; r < d->RowCount(); ++r)
            for (int c = 1; c <= 12; ++c)
                f->SetCellsEx(c, r, d->GetCellsEx(c, r));
        MainForm->AddressInfo.GroupCount = 2;
        MainForm->AddressInfo.GroupSizes[0] = 1;
        MainForm->AddressInfo.GroupSizes[1] = 1;
        form->FileGroupCount = 2;
        form->FileGroupSizes[0] = 1;
        form->FileGroupSizes[1] = 1;
        ShowTab(form->DriveTabSheet);
        ShowTab(form->FileTabSheet);
    }
    void ShowTab(QWidget* page, bool shown = true)
    {
        form->PageControl1->setTabVisible(form->PageControl1->indexOf(page), shown);
    }
    bool TabShown(QWidget* page) const
    {
        return form->PageControl1->isTabVisible(form->PageControl1->indexOf(page));
    }
    // Runs Compare with `kind` chosen in the kind dialog.
    void Compare(const QString& kind)
    {
        DialogService::QueueModal([kind](QDialog*) {
            SelCompKindForm->ParameterComboBox->setCurrentText(kind);
            return int(platform::mrOk);
        });
        form->CompareTransparentButtonClick(nullptr);
    }
    QStringList Result() const
    {
        TProStringGrid* g = form->CompareProStringGrid;
        QStringList rows;
        for (int r = 1; r < g->RowCount(); ++r)
            rows << g->GetCellsEx(1, r) + QLatin1Char('|') + g->GetCellsEx(5, r) + QLatin1Char('|')
                        + g->GetCellsEx(10, r);
        return rows;
    }
};

TEST_F(ParameterViews, ComparisonKinds)
{
    // Drive vs. default: titles of groups without a difference go; "12" against "" differs.
    form->DriveProStringGrid->SetCellsEx(6, 3, QStringLiteral("1"));
    Compare(QStringLiteral("Drive vs. default"));
    EXPECT_EQ(Result(), (QStringList{QStringLiteral("*****|*****|Drive"),
                                     QStringLiteral("01-01|12|Drive")}));
    EXPECT_EQ(form->CompKindLabel->Caption(), QStringLiteral("Drive vs. default"));
    EXPECT_TRUE(TabShown(form->CompareTabSheet));
    EXPECT_EQ(form->CompareProStringGrid->GetCellsEx(3, 1), QStringLiteral("1 - Basic"));
    EXPECT_EQ(form->CompInfoProStringGrid->GetCellsEx(1, 1), QStringLiteral("drive"));

    // Drive vs. File, equal tables: "No different !" and no result tab.
    ShowTab(form->CompareTabSheet, false);
    DialogService::ClearShown();
    Compare(QStringLiteral("Drive vs. File"));
    ASSERT_FALSE(DialogService::Shown().empty());
    EXPECT_EQ(DialogService::Shown().back().text, QStringLiteral("No different !"));
    EXPECT_FALSE(TabShown(form->CompareTabSheet));

    // One difference, compared as text: "60.0" is not "60.00".
    form->FileProStringGrid->SetCellsEx(5, 5, QStringLiteral("60.0"));
    Compare(QStringLiteral("Drive vs. File"));
    EXPECT_EQ(Result(), (QStringList{QStringLiteral("01-00|60.00|Drive"),
                                     QStringLiteral("01-00|60.0|File")}));

    // A file laid out without title rows still pairs by address, never by row arithmetic.
    form->FileProStringGrid->DeleteRowsAt(4, 1);
    form->FileProStringGrid->DeleteRowsAt(1, 1);
    Compare(QStringLiteral("Drive vs. File"));
    EXPECT_EQ(Result(), (QStringList{QStringLiteral("01-00|60.00|Drive"),
                                     QStringLiteral("01-00|60.0|File")}));

    // Different models answered No: nothing compared.
    form->ModelFUiLabel->SetCaption(QStringLiteral("Other"));
    ShowTab(form->CompareTabSheet, false);
    DialogService::QueueAnswer(platform::mrNo);
    DialogService::ClearShown();
    Compare(QStringLiteral("Drive vs. File"));
    EXPECT_EQ(DialogService::Shown().back().text, logo->MsgStr[15]);
    EXPECT_FALSE(TabShown(form->CompareTabSheet));
}

TEST_F(ParameterViews, HideColumnActsOnTheFiveGridsAndFollowsItsMark)
{
    TProStringGrid* five[] = {form->DriveProStringGrid, form->SubDriveProStringGrid,
                              form->FileProStringGrid, form->SubFileProStringGrid,
                              form->CompareProStringGrid};
    const int before = form->File2ProStringGrid->ColCount();
    form->HideData->trigger();
    EXPECT_TRUE(form->HideData->isChecked());
    for (TProStringGrid* g : five)
        EXPECT_EQ(g->ColCount(), (g == form->CompareProStringGrid ? 10 : 9)) << g->objectName().toStdString();
    EXPECT_EQ(form->File2ProStringGrid->ColCount(), before);
    form->HideData->trigger();
    EXPECT_FALSE(form->HideData->isChecked());
    for (TProStringGrid* g : five)
        EXPECT_EQ(g->ColCount(), (g == form->CompareProStringGrid ? 11 : 10));
}

TEST_F(ParameterViews, TheTreeMenuTakesTheKindOfTheTopNode)
{
    QTreeWidgetItem* file = form->ParaTreeView->topLevelItem(1);
    auto* group = new QTreeWidgetItem(file, QStringList{QStringLiteral("7 - AC Drive and Motor")});
    form->ParaTreeView->setCurrentItem(group);
    EXPECT_FALSE(form->ParaTreeViewMouseUp(Qt::LeftButton, {}));
    ASSERT_TRUE(form->ParaTreeViewMouseUp(Qt::RightButton, {}));
    EXPECT_EQ(form->loadPara->Tag, 1);
    EXPECT_TRUE(form->closeTable->isEnabled());
    ShowTab(form->DriveTabSheet, false);
    form->ParaTreeView->setCurrentItem(form->ParaTreeView->topLevelItem(0)->child(1));
    ASSERT_TRUE(form->ParaTreeViewMouseUp(Qt::RightButton, {}));
    EXPECT_EQ(form->loadPara->Tag, 0);
    EXPECT_FALSE(form->closeTable->isEnabled());
    form->ParaTreeView->topLevelItem(1)->setText(0, QStringLiteral("Other"));
    form->ParaTreeView->setCurrentItem(group);
    EXPECT_FALSE(form->ParaTreeViewMouseUp(Qt::RightButton, {}));
}

TEST_F(ParameterViews, CommandsSayWhyTheyCannotRun)
{
    // Save: the drive table is not complete and it is the only table shown.
    ShowTab(form->FileTabSheet, false);
    form->DriveTableLoaded = 0;
    DialogService::ClearShown();
    form->SaveTransparentButtonClick(nullptr);
    EXPECT_EQ(DialogService::Shown().back().text, QStringLiteral("Parameter table is not completed !"));
    // Closing the drive tab asks about saving; No closes it and empties its tree node.
    form->PageControl1->setCurrentWidget(form->DriveTabSheet);
    DialogService::QueueAnswer(platform::mrNo);
    DialogService::ClearShown();
    form->CloseTabClick(nullptr);
    EXPECT_EQ(DialogService::Shown().back().text, logo->MsgStr[16]);
    EXPECT_FALSE(TabShown(form->DriveTabSheet));
    EXPECT_EQ(form->ParaTreeView->topLevelItem(0)->childCount(), 0);
    // Nothing shown: Compare, Save and the writes have no table.
    // Functions, not member pointers: GCC's sanitizers check a call through a member pointer taken
    // from a table wrongly.
    using Command = void (*)(TParameterForm*);
    const Command commands[] = {[](TParameterForm* f) { f->CompareTransparentButtonClick(nullptr); },
                                [](TParameterForm* f) { f->SaveTransparentButtonClick(nullptr); }};
    for (Command command : commands) {
        DialogService::ClearShown();
        command(form);
        ASSERT_FALSE(DialogService::Shown().empty());
        EXPECT_EQ(DialogService::Shown().back().text,
                  QStringLiteral("There is no parameter table be opened !"));
    }
}

TEST_F(ParameterViews, TheFileNameKeepsItsNameWithAnEllipsisInTheFolder)
{
    const QString path = QStringLiteral("/home/engineer/projects/plant-7/line-3/drives/quill-main.txt");
    const QString fitted = TParameterForm::calLabelString(form->FileNameLabel, path, 200);
    EXPECT_TRUE(fitted.endsWith(QStringLiteral("/quill-main.txt"))) << fitted.toStdString();
    EXPECT_TRUE(fitted.startsWith(QStringLiteral("/home"))) << fitted.toStdString();
    EXPECT_TRUE(fitted.contains(QStringLiteral("..."))) << fitted.toStdString();
    EXPECT_EQ(TParameterForm::calLabelString(form->FileNameLabel, QStringLiteral("/a/b.txt"), 200),
              QStringLiteral("/a/b.txt"));
}

TEST_F(ParameterViews, EnterEditsTheFileGridAtItsOwnSelection)
{
    TProStringGrid* file = form->FileProStringGrid;
    form->DriveProStringGrid->SetRow(5);
    file->SetRow(3);
    file->SetCol(5);
    QString caption;
    DialogService::QueueModal([&caption](QDialog*) {
        caption = InputValueForm->PrInforUiLabel->Caption();
        InputValueForm->InputEdit->setText(QStringLiteral("3"));
        InputValueForm->Accepted = 1;
        return int(platform::mrOk);
    });
    QChar enter(u'\r');
    file->OnKeyPress(file, enter);
    EXPECT_TRUE(enter.isNull()) << "the key itself is swallowed";
    EXPECT_EQ(caption, QStringLiteral("00-01: Stop Method (0 ~ 3 )"));
    EXPECT_EQ(file->GetCellsEx(5, 3), QStringLiteral("3"));
    EXPECT_EQ(form->DriveProStringGrid->GetCellsEx(5, 3), QStringLiteral("1"));
}

TEST_F(ParameterViews, TheStatusLineShowsTheClockAndNumLock)
{
    form->SystemTimerTimer(nullptr);
    const QString clock = form->StatusLine->PanelText(2);
    EXPECT_TRUE(clock.endsWith(QLatin1Char(' ')));
    EXPECT_GT(clock.size(), 8);
    QTemporaryDir leds; // no keyboard LED: the program's own state
    platform::SetLockKeyLedFolderForTests(leds.path());
    platform::ResetLockKeysForTests();
    platform::SetLockKeyState(platform::LockKey::Num, true);
    form->FormKeyDown(Qt::Key_NumLock);
    EXPECT_EQ(form->StatusLine->PanelText(1), QStringLiteral("NUM "));
    platform::SetLockKeyState(platform::LockKey::Num, false);
    form->FormKeyDown(Qt::Key_NumLock);
    EXPECT_EQ(form->StatusLine->PanelText(1), QString());
    platform::SetLockKeyLedFolderForTests(QString());
    platform::ResetLockKeysForTests();
}

// ---- texts: the language applied at construction, and the captions edited in place ---------

class ParameterTexts : public ::testing::Test {
protected:
    void TearDown() override
    {
        DialogService::EndScript();
        testsupport::DestroyWindows();
    }
    void Build(bool languageLoaded)
    {
        logo = testsupport::detail::BuildSettings();
        if (languageLoaded) {
            FORMTEXTS& t = logo->ParameterText;
            t.Caption = QStringLiteral("Parameterverwaltung");
            for (int i = 0; i < 8; ++i) {
                t.Button[i] = QStringLiteral("Knopf %1").arg(i);
                t.Hint[i] = QStringLiteral("Hinweis %1").arg(i);
            }
            for (int i = 0; i < 5; ++i)
                t.Label[i] = QStringLiteral("Seite %1").arg(i);
            // The main window's drive captions: drive, version, power, voltage, current.
            const char* const drive[] = {"Umrichter:", "Stand:", "Leistung:", "Spannung:", "Strom:"};
            for (int i = 0; i < 5; ++i)
                logo->MainText.Label[i] = QString::fromLatin1(drive[i]);
            logo->LangLoaded = 1;
        }
        testsupport::CreateWindows<ParameterForm, EditForm>();
        DialogService::BeginScript();
        form = ParameterForm;
    }
    std::vector<QWidget*> Buttons() const
    {
        return {form->SaveTransparentButton, form->ExitTransparentButton,
                form->ReadFileTransparentButton, form->ReadDriveTransparentButton,
                form->WriteCheckTransparentButton, form->WriteAllTransparentButton,
                form->CompareTransparentButton, form->PrintTransparentButton};
    }
    QString TabText(QTabWidget* pages, QWidget* page) const
    {
        return pages->tabText(pages->indexOf(page));
    }
    static void RightRelease(QWidget* w, Qt::MouseButton button = Qt::RightButton)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                          button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    // `releases` right releases on `w`, the last answered with `text` in the edit dialog.
    static void EditCaption(QWidget* w, const QString& text, int releases = 1)
    {
        for (int r = 1; r < releases; ++r)
            RightRelease(w);
        DialogService::QueueModal([text](QDialog*) {
            EditForm->UpdateEdit->setText(text);
            return int(platform::mrOk);
        });
        RightRelease(w);
    }
    // The edit dialogs shown so far.
    static int EditsShown()
    {
        int shown = 0;
        for (const auto& d : DialogService::Shown())
            shown += d.kind == platform::ShownDialog::Kind::Modal && d.text == "EditForm" ? 1 : 0;
        return shown;
    }
    std::unique_ptr<TLogoForm> logo;
    TParameterForm* form = nullptr;
};

TEST_F(ParameterTexts, ALoadedLanguageIsAppliedWhenTheWindowIsBuilt)
{
    Build(true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Parameterverwaltung"));
    const std::vector<QWidget*> buttons = Buttons();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(controltext::Caption(buttons[size_t(i)]), QStringLiteral("Knopf %1").arg(i));
        EXPECT_EQ(buttons[size_t(i)]->toolTip(), QStringLiteral("Hinweis %1").arg(i));
    }
    QWidget* const tabs[] = {form->FolderTabSheet, form->ParaTabSheet, form->DriveTabSheet,
                             form->FileTabSheet, form->CompareTabSheet};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(controltext::Caption(tabs[i]), QStringLiteral("Seite %1").arg(i)) << i;
    // The main window's drive captions, each over its own kind of value.
    const struct {
        TUiLabel* drive;
        TUiLabel* file;
        const char* text;
    } captions[] = {{form->Drive_DriveUiLabel, form->File_DriveUiLabel, "Umrichter:"},
                    {form->Drive_VersionUiLabel, form->File_VersionUiLabel, "Stand:"},
                    {form->Drive_HPUiLabel, form->File_HPUiLabel, "Leistung:"},
                    {form->Drive_RatedVoltageUiLabel, form->File_RatedVoltageUiLabel, "Spannung:"},
                    {form->Drive_RatedCurrentUiLabel, form->File_RatedCurrentUiLabel, "Strom:"}};
    ASSERT_EQ(controltext::Caption(MainForm->DispHPUiLabel), QStringLiteral("Leistung:"));
    for (const auto& c : captions) {
        EXPECT_EQ(c.drive->Caption(), QString::fromLatin1(c.text));
        EXPECT_EQ(c.file->Caption(), QString::fromLatin1(c.text));
    }
}

TEST_F(ParameterTexts, WithoutALanguageFileTheBuiltInCaptionsStay)
{
    Build(false);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Parameter Management"));
    EXPECT_EQ(form->SaveTransparentButton->Caption(), QStringLiteral("Save"));
    EXPECT_EQ(form->Drive_DriveUiLabel->Caption(), QStringLiteral("Drive:"));
    EXPECT_EQ(form->File_HPUiLabel->Caption(), QStringLiteral("kW ( Hp ):"));
    EXPECT_EQ(TabText(form->PageControl1, form->DriveTabSheet), QStringLiteral("Table from Drive"));
}

// A transparent button edits its caption at the second counted right release, a label and a
// tab bar at the first; neither opens anything while language editing is off.
TEST_F(ParameterTexts, ButtonsEditAtTheSecondRightReleaseLabelsAndTabBarsAtTheFirst)
{
    Build(false);
    struct Editable {
        QWidget* control;
        int releases; // the release that opens the edit dialog
    };
    std::vector<Editable> editables;
    for (QWidget* button : Buttons())
        if (button != form->PrintTransparentButton) // Print has no caption editor
            editables.push_back({button, 2});
    for (QWidget* label : {form->Drive_DriveUiLabel, form->Drive_VersionUiLabel,
                           form->Drive_RatedCurrentUiLabel, form->Drive_RatedVoltageUiLabel,
                           form->Drive_HPUiLabel, form->File_DriveUiLabel,
                           form->File_VersionUiLabel, form->File_RatedCurrentUiLabel,
                           form->File_RatedVoltageUiLabel, form->File_HPUiLabel,
                           form->FnameUiLabel})
        editables.push_back({label, 1});

    // Editing off: nothing opens.
    for (const Editable& e : editables) {
        RightRelease(e.control);
        RightRelease(e.control);
    }
    EXPECT_TRUE(DialogService::Shown().empty());

    MainForm->ShowLanguageEditing();
    MainForm->LangEditClickCount = 0;
    int shown = 0;
    for (const Editable& e : editables) {
        const std::string name = e.control->objectName().toStdString();
        RightRelease(e.control, Qt::LeftButton); // the left button never counts
        EXPECT_EQ(MainForm->LangEditClickCount, 0) << name;
        for (int r = 1; r < e.releases; ++r)
            RightRelease(e.control);
        EXPECT_EQ(EditsShown(), shown) << name << ": no dialog before its release";
        EXPECT_EQ(MainForm->LangEditClickCount, e.releases - 1) << name;
        const QString text = QStringLiteral("Neu %1").arg(shown);
        EditCaption(e.control, text);
        EXPECT_EQ(EditsShown(), ++shown) << name;
        EXPECT_EQ(controltext::Caption(e.control), text) << name;
        EXPECT_EQ(MainForm->LangEditClickCount, 0) << name;
    }
    // Print has no editor; an empty text changes nothing.
    RightRelease(form->PrintTransparentButton);
    RightRelease(form->PrintTransparentButton);
    EXPECT_EQ(EditsShown(), shown);
    EXPECT_EQ(MainForm->LangEditClickCount, 0);
    EditCaption(form->SaveTransparentButton, QString(), 2);
    EXPECT_EQ(EditsShown(), ++shown);
    EXPECT_EQ(form->SaveTransparentButton->Caption(), QStringLiteral("Neu 0"));

    // "Comparison Type:" edits itself only, at the first release as every label.
    const QString fileDrive = form->File_DriveUiLabel->Caption();
    EditCaption(form->CompTypeUiLabel, QStringLiteral("Vergleich:"));
    EXPECT_EQ(form->CompTypeUiLabel->Caption(), QStringLiteral("Vergleich:"));
    EXPECT_EQ(form->File_DriveUiLabel->Caption(), fileDrive);

    // The tab bars, at the first release: the active page of the left side, and of the right
    // side only the drive, file and comparison tabs.
    form->PageControl2->setCurrentWidget(form->ParaTabSheet);
    EditCaption(form->PageControl2->tabBar(), QStringLiteral("Baum"));
    EXPECT_EQ(TabText(form->PageControl2, form->ParaTabSheet), QStringLiteral("Baum"));
    EXPECT_EQ(TabText(form->PageControl2, form->FolderTabSheet), QStringLiteral("Folder"));
    for (QWidget* page : {form->DriveTabSheet, form->File2TabSheet})
        form->PageControl1->setTabVisible(form->PageControl1->indexOf(page), true);
    form->PageControl1->setCurrentWidget(form->File2TabSheet);
    EditCaption(form->PageControl1->tabBar(), QStringLiteral("Zweite"));
    EXPECT_EQ(TabText(form->PageControl1, form->File2TabSheet),
              QStringLiteral("Table from 2nd File"));
    form->PageControl1->setCurrentWidget(form->DriveTabSheet);
    EditCaption(form->PageControl1->tabBar(), QStringLiteral("Umrichter"));
    EXPECT_EQ(TabText(form->PageControl1, form->DriveTabSheet), QStringLiteral("Umrichter"));
    EXPECT_EQ(EditsShown(), shown + 4);
    EXPECT_EQ(MainForm->LangEditClickCount, 0);
}

// A release on a label or a tab bar between two releases on a button edits that control at once;
// the button's second release still edits the button.
TEST_F(ParameterTexts, ALabelOrTabBetweenTwoButtonReleasesKeepsTheButtonsCount)
{
    Build(false);
    MainForm->ShowLanguageEditing();
    MainForm->LangEditClickCount = 0;
    const QString exit = form->ExitTransparentButton->Caption();
    RightRelease(form->ExitTransparentButton);
    EXPECT_EQ(EditsShown(), 0) << "a button's first release only counts";
    EXPECT_EQ(MainForm->LangEditClickCount, 1);

    EditCaption(form->Drive_HPUiLabel, QStringLiteral("Leistung:"));
    EXPECT_EQ(EditsShown(), 1);
    EXPECT_EQ(form->Drive_HPUiLabel->Caption(), QStringLiteral("Leistung:"));
    form->PageControl2->setCurrentWidget(form->FolderTabSheet);
    EditCaption(form->PageControl2->tabBar(), QStringLiteral("Ordner"));
    EXPECT_EQ(EditsShown(), 2);
    EXPECT_EQ(TabText(form->PageControl2, form->FolderTabSheet), QStringLiteral("Ordner"));
    EXPECT_EQ(form->ExitTransparentButton->Caption(), exit);
    EXPECT_EQ(MainForm->LangEditClickCount, 1);

    EditCaption(form->ExitTransparentButton, QStringLiteral("Schliessen"));
    EXPECT_EQ(EditsShown(), 3);
    EXPECT_EQ(form->ExitTransparentButton->Caption(), QStringLiteral("Schliessen"));
    EXPECT_EQ(form->Drive_HPUiLabel->Caption(), QStringLiteral("Leistung:"));
    EXPECT_EQ(MainForm->LangEditClickCount, 0);
}

} // namespace
