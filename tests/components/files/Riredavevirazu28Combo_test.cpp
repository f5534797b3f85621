/*
 * Drives a folder combo box and its drop-down tree with real Qt events, against a temporary
 * directory that poses as the sole volume. A folder picked by path, key or wheel moves the tree's
 * selection; once chosen, it becomes SelectedPath and is reported through OnPathChange, which the
 * fixture collects in changes_. Tests clear changes_ before a step whose report they wait for. The
 * volume list and the dialog script are process-wide, so they are installed before the combo is
 * built and taken out after it is destroyed.
 */
#include "components/files/Riredavevirazu28Combo.h"

#include "components/files/Riredavevirazu28ShortCuts.h"
#include "platform/DialogService.h"
#include "platform/FolderWatcher.h"
#include "platform/FormatSettings.h"
#include "platform/Volumes.h"

#include "support/EventLoop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

// GoogleTest finds this through argument-dependent lookup, so it has to sit in the global
// namespace, where QString lives, and not in the unnamed one below.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A fixture volume: Alpha/ (Inner/ (deep/)), beta/, a file.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultFormatSettings(FormatSettings{});
        // The trailing slash is part of root_: names are appended directly, and expected paths
        // such as root_ + "Alpha/" match the combo's own form.
        root_ = dir_.path() + "/";
        for (const char* d : {"Alpha/Inner/deep", "beta"})
            QDir().mkpath(root_ + d);
        // Opening for writing creates an empty file; OpenPath is later given it as a path that
        // exists but is no folder.
        QFile f(root_ + "file.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        volumes_ = {{root_, "FIXTURE", "ext4", DriveType::Fixed}};
        SetVolumesForTests(&volumes_);
        script_ = std::make_unique<ScriptedDialogs>();
        window_ = std::make_unique<QWidget>();
        window_->resize(300, 60);
        // The window owns the combo and deletes it in TearDown; combo_ is a plain pointer that
        // must not be used after that.
        combo_ = new TFbDirTreeCombo28(window_.get());
        combo_->move(10, 10);
        combo_->OnPathChange = [this](QObject*, const QString& p) { changes_ << p; };
    }
    void TearDown() override
    {
        // The combo goes first, while the dialog script and the volume list are still in place for
        // anything it does on the way out.
        window_.reset();
        script_.reset();
        SetVolumesForTests(nullptr);
    }
    // Delivers the press directly and synchronously, whatever has the focus, so its effect can be
    // checked on the next line. No release follows.
    void Key(QWidget* w, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    TFbDirTreeView* Tree() const { return combo_->DropTree(); }
    // Relies on the fixture's single volume being the root's first child.
    QTreeWidgetItem* Volume() const { return Tree()->Root()->child(0); }

    QTemporaryDir dir_;
    QString root_;
    std::vector<platform::Volume> volumes_;
    std::unique_ptr<ScriptedDialogs> script_;
    std::unique_ptr<QWidget> window_;
    TFbDirTreeCombo28* combo_ = nullptr;
    QStringList changes_;
};

TEST_F(ComboTest, StartsAtMyComputerWithItsHint)
{
    EXPECT_EQ(combo_->size(), QSize(216, 21));
    EXPECT_TRUE(combo_->isReadOnly());
    EXPECT_EQ(combo_->text(), "My Computer");
    EXPECT_EQ(combo_->SelectedPath(), "My Computer");
    EXPECT_EQ(combo_->HintText(), "Selected = nil");
    EXPECT_FALSE(Tree()->IsOpen());
    // The button sits at the combo's own right end although the combo is not at the left edge.
    window_->show();
    // QRect::right() is left + width - 1, so for a width of 216 the button's last column is 213,
    // leaving columns 214 and 215 free.
    EXPECT_EQ(combo_->DropButton()->geometry().right(), combo_->width() - 3);
}

TEST_F(ComboTest, OpenPathSelectsTheFolderAndSaysSoInTheHint)
{
    combo_->OpenPath(root_ + "Alpha/Inner");
    EXPECT_EQ(combo_->SelectedPath(), root_ + "Alpha/Inner/");
    EXPECT_EQ(combo_->text(), "Inner");
    EXPECT_EQ(changes_, QStringList{root_ + "Alpha/Inner/"});
    EXPECT_EQ(combo_->HintText(), "SelectedPath =\r" + root_ + "Alpha/Inner/");
    // Not a folder, or one character long: nothing happens.
    combo_->OpenPath(root_ + "file.txt");
    combo_->OpenPath("x");
    // Still the one report from the first OpenPath.
    EXPECT_EQ(changes_.size(), 1);
}

TEST_F(ComboTest, DropDownOpensBelowOrAboveNearTheScreenBottom)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window_->move(screen.left() + 20, screen.top() + 20);
    window_->show();
    combo_->BtnClick();
    ASSERT_TRUE(Tree()->IsOpen());
    const QPoint below = combo_->mapToGlobal(QPoint(0, combo_->height()));
    EXPECT_EQ(Tree()->geometry(), QRect(below, QSize(combo_->width(), 240)));
    combo_->BtnClick();  // toggles
    EXPECT_FALSE(Tree()->IsOpen());

    window_->move(screen.left() + 20, screen.bottom() - 100);
    // Lets the move be processed before positions are read.
    testsupport::Pump(20);
    combo_->BtnClick();
    ASSERT_TRUE(Tree()->IsOpen());
    // The combo's lower edge is 10 + 21 = 31 pixels into the window, which starts about 100 above
    // the screen's end. Some 69 pixels remain for a list 240 high, so it opens upwards.
    const QPoint above = combo_->mapToGlobal(QPoint(0, -240));
    EXPECT_EQ(Tree()->geometry(), QRect(above, QSize(combo_->width(), 240)));
    EXPECT_LT(Tree()->geometry().bottom(), combo_->mapToGlobal(QPoint(0, 0)).y());
}

TEST_F(ComboTest, KeysOpenMoveChooseAndClose)
{
    window_->show();
    combo_->setFocus();
    Key(combo_, Qt::Key_Down);  // a closed combo opens; the root is selected
    ASSERT_TRUE(Tree()->IsOpen());
    EXPECT_EQ(Tree()->Selected(), Tree()->Root());
    Key(Tree(), Qt::Key_Down);  // the drop-down hands its keys to the combo
    EXPECT_EQ(Tree()->Selected(), Volume());
    Key(Tree(), Qt::Key_Escape);  // closes without choosing
    EXPECT_FALSE(Tree()->IsOpen());
    EXPECT_EQ(combo_->SelectedPath(), "My Computer");
    // Moving inside the open list changes the tree's selection alone; without Return no path is
    // chosen or reported.
    EXPECT_TRUE(changes_.isEmpty());

    Key(combo_, Qt::Key_F4);
    EXPECT_TRUE(Tree()->IsOpen());
    Key(Tree(), Qt::Key_Right);  // the volume's folders load
    Key(Tree(), Qt::Key_Down);
    EXPECT_EQ(Tree()->Selected()->text(0), "Alpha");
    Key(Tree(), Qt::Key_Return);
    EXPECT_FALSE(Tree()->IsOpen());
    EXPECT_EQ(combo_->SelectedPath(), root_ + "Alpha/");
    EXPECT_EQ(combo_->text(), "Alpha");
    EXPECT_EQ(changes_, QStringList{root_ + "Alpha/"});
    Key(combo_, Qt::Key_F4);
    Key(Tree(), Qt::Key_F4);
    EXPECT_FALSE(Tree()->IsOpen());
    // Up stops at the root; Left stops below it.
    Key(combo_, Qt::Key_Up);
    Key(combo_, Qt::Key_Up);
    // From Alpha, the first Up reaches the volume and the second the root, so this third one has
    // nowhere to go.
    Key(combo_, Qt::Key_Up);
    EXPECT_EQ(Tree()->Selected(), Tree()->Root());
}

TEST_F(ComboTest, ChoosingTheRootGivesMyComputersButTheListShowsTheVolumes)
{
    TFbFilelistView28 list;
    combo_->SetFileList(&list);
    combo_->OpenPath(root_ + "beta");
    combo_->SetSelectedPath(root_ + "beta/");
    EXPECT_EQ(list.Directory(), root_ + "beta/");
    window_->show();
    combo_->BtnClick();
    combo_->ChooseNode(Tree()->Root());
    EXPECT_FALSE(Tree()->IsOpen());
    // The chosen root is spelt with a final s here and in OnPathChange, but without it in the list
    // and in the combo's starting state. Code comparing these strings has to keep them apart.
    EXPECT_EQ(combo_->SelectedPath(), "My Computers");
    EXPECT_EQ(changes_.last(), "My Computers");
    EXPECT_EQ(list.Directory(), "My Computer");
}

TEST_F(ComboTest, WheelMovesTheSelectionLikeTheArrowKeys)
{
    window_->show();
    combo_->OpenPath(root_ + "beta");
    ASSERT_EQ(Tree()->Selected()->text(0), "beta");
    // An angle delta of 120 is one wheel notch; positive means turned away from the user, which
    // acts as Up.
    QWheelEvent away(QPointF(5, 5), combo_->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo_, &away);
    EXPECT_EQ(Tree()->Selected()->text(0), "Alpha");  // the node above
    EXPECT_FALSE(Tree()->IsOpen());
    QWheelEvent towards(QPointF(5, 5), combo_->mapToGlobal(QPointF(5, 5)), QPoint(),
                        QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo_, &towards);  // Down on a closed combo opens it
    EXPECT_TRUE(Tree()->IsOpen());
}

TEST_F(ComboTest, DisconnectStartsAgainAtMyComputer)
{
    combo_->OpenPath(root_ + "beta");
    combo_->DisConnectNetResource();
    // The refusal box does not stop the combo from going back to its starting state.
    EXPECT_TRUE(DialogService::Shown().back().text.contains("not supported on this system"));
    EXPECT_EQ(combo_->SelectedPath(), "My Computer");
    EXPECT_EQ(combo_->text(), "My Computer");
    EXPECT_EQ(Tree()->Selected(), Tree()->Root());
}

TEST_F(ComboTest, ANewFolderRebuildsTheDropDownAndKeepsTheChoice)
{
    window_->show();
    combo_->OpenPath(root_ + "Alpha");
    changes_.clear();
    ASSERT_TRUE(QDir().mkdir(root_ + "Alpha/New"));
    // The change notice arrives through the event loop. The rebuild reports the path again
    // although it is the same one, which is what ends the wait.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !changes_.isEmpty(); }));
    EXPECT_EQ(combo_->SelectedPath(), root_ + "Alpha/");
    ASSERT_EQ(Tree()->Selected()->text(0), "Alpha");
    Tree()->Expand(Tree()->Selected());
    // Inner and New; deep lies one level lower and is not counted.
    EXPECT_EQ(Tree()->Selected()->childCount(), 2);
}

// Nobody sees the combo: the new folder is noted, nothing is rebuilt and no timer runs until the
// combo shows.
TEST_F(ComboTest, ANewFolderWhileHiddenRebuildsWhenTheComboShows)
{
    combo_->OpenPath(root_ + "Alpha");
    changes_.clear();
    ASSERT_TRUE(QDir().mkdir(root_ + "Alpha/New"));
    // HeldFolders filling up proves that the notice has arrived, so the empty changes_ below means
    // a postponed rebuild and not a late notice.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !combo_->Notifier()->HeldFolders().isEmpty(); }));
    EXPECT_EQ(testsupport::RunningTimers(window_.get()), QStringList());
    EXPECT_TRUE(changes_.isEmpty());

    window_->show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !changes_.isEmpty(); }));
    EXPECT_EQ(combo_->SelectedPath(), root_ + "Alpha/");
    Tree()->Expand(Tree()->Selected());
    EXPECT_EQ(Tree()->Selected()->childCount(), 2);
}

} // namespace

namespace {

// "Data" and "data" side by side: each step of the walk takes the exact name, in what the
// combo shows, its SelectedPath and what OnPathChange hands on.
TEST_F(ComboTest, FoldersDifferingOnlyInCaseAreTakenExactly)
{
    QDir().mkpath(root_ + "Data");
    QDir().mkpath(root_ + "data");
    // The two folders were made after the tree was built, so it has to be read again.
    combo_->ResetTreeView();
    struct Step {
        const char* what;
        std::function<void()> go;
        const char* folder;
        bool shown;  // the property alone does not change what the box shows
    } steps[] = {
        {"open data", [&] { combo_->OpenPath(root_ + "data"); }, "data", true},
        {"open Data", [&] { combo_->OpenPath(root_ + "Data"); }, "Data", true},
        {"open data again", [&] { combo_->OpenPath(root_ + "data"); }, "data", true},
        {"selected Data", [&] { combo_->SetSelectedPath(root_ + "Data/"); }, "Data", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        changes_.clear();
        s.go();
        EXPECT_EQ(combo_->SelectedPath(), root_ + s.folder + "/");
        if (s.shown) {
            EXPECT_EQ(combo_->text(), s.folder);
        }
        // A step need not report a change, but if it does, the last report must carry the exact
        // case.
        if (!changes_.isEmpty()) {
            EXPECT_EQ(changes_.last(), root_ + s.folder + "/");
        }
    }
}

} // namespace
