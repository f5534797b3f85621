// The folder combo and its drop-down tree: construction, loading, choosing, keys, mouse, hints,
// change notices and network drives.
#include "components/files/Riredavevirazu28Combo.h"

#include "components/files/Riredavevirazu28Glyphs.h"
#include "components/files/Riredavevirazu28NetPath.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "components/files/Riredavevirazu28ShortCuts.h"
#include "components/files/Riredavevirazu28Support.h"
#include "components/files/Riredavevirazu28TreeLoad.h"
#include "platform/FolderScan.h"
#include "platform/FolderWatcher.h"
#include "platform/ShownTimer.h"
#include "platform/Volumes.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolTip>

// Differs from TFbFilelistView28::MyComputer only by its last letter, so the two do not compare
// equal; ListPath swaps this one for the other before a list sees it.
const QString TFbDirTreeCombo28::MyComputers = QStringLiteral("My Computers");

namespace {

// Notices come in bursts, and each rebuild rereads the volumes and the open branch, so those
// arriving within this span share one rebuild.
constexpr int kNoticeDelayMs = 50;
constexpr int kTextMargin = 23;  // room for the icon left of the text

// Collapses Node and every node below it.
void CollapseAll(QTreeWidgetItem* node)
{
    // The children go first, so a later expansion of the node shows one level and not the branches
    // that were open before.
    for (int i = 0; i < node->childCount(); ++i)
        CollapseAll(node->child(i));
    node->setExpanded(false);
}

// True only when the path is itself the root of a removable or CD volume and DiskinDrive finds no
// disk. The drive is asked last, so ordinary folders and fixed volumes are ruled out without
// touching it.
bool IsRemovableWithoutMedia(const QString& path)
{
    const platform::Volume v = platform::VolumeOf(path);
    if (v.root != path)
        return false;
    if (v.type != platform::DriveType::Removable && v.type != platform::DriveType::CdRom)
        return false;
    return !DiskinDrive(path, 1);
}

} // namespace

// ---- the button ----

TFbSpeedButton::TFbSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setCursor(Qt::ArrowCursor);
    // The button must not keep the focus on a click: BtnClick hands it to the combo and then to
    // the tree.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

void TFbSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // An ignored mouse event would travel on to the parent widget; accepting it ends it here.
        event->accept();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void TFbSpeedButton::SetGlyph(const QPixmap& Value)
{
    // Because a null picture is refused, a glyph once set can be replaced but not taken away to
    // get the arrow back.
    if (Value.isNull())
        return;
    glyph_ = Value;
    update();
}

void TFbSpeedButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter p(this);
    if (!glyph_.isNull()) {
        // The picture keeps its own size and is moved so that both centres meet. In a 17-pixel
        // button the centre is (8, 8) and that of a 16-pixel glyph is (7, 7), so it is drawn at
        // (1, 1).
        p.drawPixmap(QRect(QPoint(0, 0), glyph_.size()).translated(rect().center() - glyph_.rect().center()),
                     glyph_);
        return;
    }
    QStyleOption opt;
    opt.initFrom(this);
    opt.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, this);
}

// ---- the drop-down tree ----

TFbDirTreeView::TFbDirTreeView(TFbDirTreeCombo28* combo) : QTreeWidget(combo), combo_(combo)
{
    // As a pop-up the tree is a window of its own, not clipped to the combo's area, though the
    // combo stays its parent and owner.
    setWindowFlags(Qt::Popup);
    setFrameShape(QFrame::Box);
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not let
    // the current node follow the pointer.
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the expander reaches the loader through this signal. Expand loads before it
    // expands, so there the handler normally finds the children in place.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (node->childCount() == 0)
            Expanding(node);
    });
    // IsOpen needs both enabled and visible. The tree starts with neither, and BtnClick sets both.
    setEnabled(false);
    hide();
}

void TFbDirTreeView::LoadDrives()
{
    // This destroys every item, so a QTreeWidgetItem pointer taken earlier is dead after this
    // call. The new root is neither current nor expanded; that is left to the callers.
    clear();
    auto* root = new QTreeWidgetItem(this, QStringList(TFbFilelistView28::MyComputer));
    root->setIcon(0, ComputerIcon());
    // The empty path marks the root: MakePath turns it into the "My Computer" literal instead of
    // adding a slash to it.
    root->setData(0, FolderPathRole, QString());
    for (const platform::Volume& v : platform::MountedVolumes())
        AddVolumeNode(root, v);
}

// The result also stays in NodePath, where SelectPath reads it. A null node gives the same answer
// as the root.
QString TFbDirTreeView::MakePath(QTreeWidgetItem* Node)
{
    const QString path = Node ? Node->data(0, FolderPathRole).toString() : QString();
    NodePath = path.isEmpty() ? TFbFilelistView28::MyComputer : AddSlash(path);
    return NodePath;
}

void TFbDirTreeView::AddSubs(const QString& Path, QTreeWidgetItem* Node)
{
    const QString folder = AddSlash(Path);
    QStringList names;
    platform::ForEachSubfolder(folder, false, [&](const QString& name, quint32) {
        names << name;
        return true;
    });
    SortFolderNames(names);
    // The callback decides whether a new node may have something to expand. One subfolder is
    // enough to know, so it returns false at the first hit and need not read the whole folder.
    AddFolderNodes(Node, folder, names, false, [](const QString& full) {
        bool found = false;
        platform::ForEachSubfolder(full, false, [&](const QString&, quint32) {
            found = true;
            return false;
        });
        return found;
    });
    // The watcher gets the folder without its trailing slash, except for "/", which is nothing but
    // that slash. Each folder loaded this way is added to the watch until ResetTreeView clears it.
    if (TFbDirTreeCombo28* c = combo_)
        c->Notifier()->Watch(folder == u"/" ? folder : DelSlash(folder), names);
}

void TFbDirTreeView::Expanding(QTreeWidgetItem* Node)
{
    // A node that has children is already loaded, and the root has no parent and gets its volumes
    // from LoadDrives; neither may be filled again.
    if (!Node || Node->childCount() > 0 || !Node->parent())
        return;
    WaitCursor wait;
    // Once the folder has been read, its real children decide: a node that turns out empty loses
    // its expander.
    Node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // AddSubs adds the children sorted as a person reads them, which is the drop-down's order.
    AddSubs(Node->data(0, FolderPathRole).toString(), Node);
}

void TFbDirTreeView::Expand(QTreeWidgetItem* Node)
{
    if (!Node)
        return;
    Expanding(Node);
    Node->setExpanded(true);
}

// Walks down from the volume that holds Path, loading each level before looking for the next name.
// With a volume at "/", the path "/home/docs/" leaves "home/docs/" and so the parts "home" and
// "docs". SelectedPath is not touched here; the callers set it.
void TFbDirTreeView::OpenPath(const QString& Path)
{
    QTreeWidgetItem* root = Root();
    if (!root)
        return;
    setUpdatesEnabled(false);
    // Closing everything first leaves only the branch of the new path open at the end.
    if (root->isExpanded())
        CollapseAll(root);
    QTreeWidgetItem* node = FindVolumeNode(root, Path);
    if (node) {
        root->setExpanded(true);
        setCurrentItem(node);
        Expand(node);
        const QStringList parts = Path.mid(node->data(0, FolderPathRole).toString().size())
                                      .split(u'/', Qt::SkipEmptyParts);
        // A name with no node ends the walk, and the deepest folder found stays current.
        for (const QString& part : parts) {
            QTreeWidgetItem* next = FindFolderChild(node, part);
            if (!next)
                break;
            node = next;
            setCurrentItem(node);
            Expand(node);
        }
    }
    setUpdatesEnabled(true);
}

// Turns the current node into SelectedPath. The old path is kept in PrevPath first, because a
// removable volume without a disk is refused: if "/home/docs/" was chosen before, the tree goes
// back there and SelectedPath is "/home/docs/" again.
void TFbDirTreeView::SelectPath()
{
    PrevPath = AddSlash(SelectedPath);
    QTreeWidgetItem* sel = Selected();
    MakePath(sel);
    // Only the root has no parent, and it gives "My Computers". With no current node NodePath is
    // used, which is then "My Computer".
    SelectedPath = (sel && !sel->parent()) ? TFbDirTreeCombo28::MyComputers : NodePath;
    // A parent but no grandparent means a direct child of the root, that is, a volume.
    if (sel && sel->parent() && !sel->parent()->parent() && IsRemovableWithoutMedia(NodePath)) {
        OpenPath(PrevPath);
        SelectedPath = PrevPath;
    } else {
        PrevPath = SelectedPath;
    }
}

void TFbDirTreeView::CloseTree()
{
    // Must be asked before the tree is disabled: the focus goes back to the combo only if the tree
    // was still open for use. After hideEvent has disabled it, a further call leaves the focus
    // alone.
    if (isEnabled())
        combo_->setFocus();
    setEnabled(false);
    hide();
}

QTreeWidgetItem* TFbDirTreeView::NodeOnItemAt(const QPoint& p) const
{
    QTreeWidgetItem* node = itemAt(p);
    if (!node)
        return nullptr;
    const QRect r = visualItemRect(node);
    // The label ends after the icon, a gap of 8 and the text. With the row starting at 40, a
    // 16-pixel icon and a text 50 wide, points from 40 to 114 count. The expander lies left of the
    // row's rectangle and so gives null.
    const int labelEnd = r.left() + iconSize().width() + 8 + fontMetrics().horizontalAdvance(node->text(0));
    return (p.x() >= r.left() && p.x() <= labelEnd) ? node : nullptr;
}

void TFbDirTreeView::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidget::mouseMoveEvent(event);
    // Hovering only moves the current node. SelectedPath changes when the node is clicked or Enter
    // is pressed.
    if (MouseInside && isEnabled())
        if (QTreeWidgetItem* node = NodeOnItemAt(event->position().toPoint()))
            setCurrentItem(node);
}

void TFbDirTreeView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A pop-up also receives presses made outside it; such a press closes the tree and chooses
    // nothing.
    if (!rect().contains(p)) {
        CloseTree();
        return;
    }
    // The expander opens a level without choosing it.
    QTreeWidgetItem* node = NodeOnItemAt(viewport()->mapFrom(this, p));
    // This may open or close a level and shift the rows, so the node has to be looked up before
    // it.
    QTreeWidget::mousePressEvent(event);
    if (node && event->button() == Qt::LeftButton)
        combo_->ChooseNode(node);
}

void TFbDirTreeView::keyPressEvent(QKeyEvent* event)
{
    // The base class is not called, so the tree's built-in key navigation does not act on top of
    // the combo's table.
    combo_->KeyDown(event->key(), event->modifiers());
    event->accept();
}

void TFbDirTreeView::enterEvent(QEnterEvent* event)
{
    // An open pop-up can get moves from beyond its edge; mouseMoveEvent ignores them while this
    // flag is false.
    MouseInside = true;
    QTreeWidget::enterEvent(event);
}

void TFbDirTreeView::leaveEvent(QEvent* event)
{
    MouseInside = false;
    QTreeWidget::leaveEvent(event);
}

void TFbDirTreeView::hideEvent(QHideEvent* event)
{
    // Qt closes a pop-up on an outside click: that is the close of the drop-down.
    setEnabled(false);
    QTreeWidget::hideEvent(event);
}

// ---- the combo ----

TFbDirTreeCombo28::TFbDirTreeCombo28(QWidget* parent) : QLineEdit(parent)
{
    resize(216, 21);
    setMinimumSize(60, 21);
    setReadOnly(true);
    dropButton_ = new TFbSpeedButton(this);
    dropTree_ = new TFbDirTreeView(this);
    dropTree_->resize(width(), treeHeight_);
    wheelHook_ = new TNewWindowProc(this);
    // AddSubs reports each folder it loads to the notifier, so it must exist before any node is
    // expanded.
    notifier_ = new platform::FolderWatcher(this);
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeDelayMs);
    connect(noticeTimer_, &QTimer::timeout, this, [this] { ProcessMsg(pendingNotice_); });
    // A hidden window rebuilds nothing: a notice it hears of is taken when it shows again.
    platform::HoldWhileHidden(noticeTimer_, this);
    notifier_->OnChange = [this](long event, const QString&) {
        // Media comes and goes without the combo noticing, as it always did.
        if (event == platform::SHCNE_MEDIAINSERTED || event == platform::SHCNE_MEDIAREMOVED)
            return;
        // Only the latest event is kept, and ProcessMsg gets that one when the timer fires.
        pendingNotice_ = event;
        platform::StartWhenShown(noticeTimer_);
    };
    connect(dropButton_, &QToolButton::clicked, this, [this] { BtnClick(dropButton_); });
    setCursor(Qt::ArrowCursor);

    dropTree_->LoadDrives();
    dropTree_->ExpandRoot = true;
    // LoadDrives makes no node current, and ShowSelectedNode does nothing without one, so the
    // root's icon and text are copied by hand.
    if (!dropTree_->Selected()) {
        QTreeWidgetItem* root = dropTree_->Root();
        icon_ = root->icon(0);
        setText(root->text(0));
        dropTree_->SelectedPath = TFbFilelistView28::MyComputer;
    }
    SetEditRect();
}

TFbDirTreeCombo28::~TFbDirTreeCombo28()
{
    // The list may outlive the combo, and its destroyed handler writes fileList_; it must not run
    // once the combo is being torn down.
    if (fileList_)
        disconnect(fileListGone_);
    delete wheelHook_;
}

// ---- properties ----

QString TFbDirTreeCombo28::SelectedPath() const
{
    return dropTree_->SelectedPath;
}

QString TFbDirTreeCombo28::ListPath() const
{
    // The root's literal is no folder the list knows: it shows the volumes for it.
    const QString path = dropTree_->SelectedPath;
    return path == MyComputers ? TFbFilelistView28::MyComputer : path;
}

void TFbDirTreeCombo28::SetSelectedPath(const QString& Value)
{
    // Exactly: "Data" and "data" are two folders here.
    if (Value != dropTree_->SelectedPath)
        dropTree_->SelectedPath = Value;
    // The list is told even when the path is unchanged. The tree's current node and OnPathChange
    // are left to the caller.
    if (fileList_)
        fileList_->SetDirectory(ListPath());
}

void TFbDirTreeCombo28::SetFileList(TFbFilelistView28* Value)
{
    if (Value == fileList_)
        return;
    if (fileList_)
        disconnect(fileListGone_);
    // Set before SetDirTreeCombo is called below, so that if the list links back through
    // SetFileList, that call ends at the first test.
    fileList_ = Value;
    if (!fileList_)
        return;
    // Clears the pointer when the list is destroyed first, so the null tests elsewhere hold.
    fileListGone_ = connect(fileList_, &QObject::destroyed, this, [this] { fileList_ = nullptr; });
    if (fileList_->DirTreeCombo() != this)
        fileList_->SetDirTreeCombo(this);
    if (!dropTree_->SelectedPath.isEmpty()) {
        fileList_->SetDirectory(ListPath());
        fileList_->UpdateFileList();
    }
}

bool TFbDirTreeCombo28::ExpandRoot() const
{
    return dropTree_->ExpandRoot;
}

void TFbDirTreeCombo28::SetExpandRoot(bool Value)
{
    // Turning this on opens the root at once. Turning it off closes nothing; it just stops
    // BtnClick from expanding the root on opening.
    dropTree_->ExpandRoot = Value;
    if (Value && dropTree_->Root())
        dropTree_->Root()->setExpanded(true);
}

QString TFbDirTreeCombo28::HintText() const
{
    if (!dropTree_->Selected())
        return QStringLiteral("Selected = nil");
    return QStringLiteral("SelectedPath =\r") + dropTree_->SelectedPath;
}

QTreeWidgetItem* TFbDirTreeCombo28::GetSelected() const
{
    return dropTree_->Selected();
}

void TFbDirTreeCombo28::SetSelected(QTreeWidgetItem* Node)
{
    // Moves the current node only; SelectedPath, the edit's text and the linked list stay as they
    // are. ChooseNode does the whole job.
    dropTree_->setCurrentItem(Node);
}

// ---- drawing and geometry ----

void TFbDirTreeCombo28::SetEditRect()
{
    // The icon is painted from x = 5 and is 16 wide, so it ends at 21, and a margin of 23 leaves 2
    // pixels before the text.
    const int left = icon_.isNull() ? 0 : kTextMargin;
    setTextMargins(left, 0, dropButton_->width() + 2, 0);
}

void TFbDirTreeCombo28::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // At the default height of 21 the side is 17. The lower bound of 1 keeps the button's size
    // positive in a very low combo.
    const int side = qMax(height() - 4, 1);
    dropButton_->setGeometry(width() - side - 2, 2, side, side);
    // Comes after the button is placed, as the right text margin is taken from its width.
    SetEditRect();
}

void TFbDirTreeCombo28::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (icon_.isNull())
        return;
    QPainter p(this);
    icon_.paint(&p, QRect(5, height() / 2 - 8, 16, 16));
}

void TFbDirTreeCombo28::ShowSelectedNode()
{
    // Without a current node the edit keeps its last icon and text.
    QTreeWidgetItem* node = dropTree_->Selected();
    if (!node)
        return;
    icon_ = node->icon(0);
    setText(node->text(0));
    // A name too long for the edit is then shown from its beginning.
    setCursorPosition(0);
    SetEditRect();
    update();
}

void TFbDirTreeCombo28::RaisePathChange()
{
    if (OnPathChange)
        OnPathChange(this, dropTree_->SelectedPath);
}

// ---- opening, choosing ----

void TFbDirTreeCombo28::BtnClick(QObject*)
{
    setFocus();
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QScreen* s = screen();
    // With no screen known the limit is so large that the tree opens below the combo.
    const int screenBottom = s ? s->geometry().y() + s->geometry().height() : 1 << 30;
    // If the tree does not fit below, it goes above. With the screen ending at 1080 and the
    // combo's lower edge at 900, 900 + 240 is 1140, so the tree's top is set 240 above the
    // combo's.
    if (screenBottom < at.y() + treeHeight_)
        at = mapToGlobal(QPoint(0, -treeHeight_));
    dropTree_->setGeometry(at.x(), at.y(), width(), treeHeight_);
    if (!dropTree_->IsOpen()) {
        if (dropTree_->ExpandRoot && dropTree_->Root())
            dropTree_->Root()->setExpanded(true);
        // Enabling comes before the focus call, since a disabled widget cannot take the focus.
        dropTree_->setEnabled(true);
        dropTree_->show();
        dropTree_->raise();
        if (!dropTree_->hasFocus())
            dropTree_->setFocus();
    } else {
        dropTree_->CloseTree();
    }
}

void TFbDirTreeCombo28::ChooseNode(QTreeWidgetItem* Node)
{
    if (!Node)
        return;
    dropTree_->setCurrentItem(Node);
    // May move the current node back to the former folder when the chosen volume has no disk, so
    // the steps after it use the tree's state and not Node.
    dropTree_->SelectPath();
    SetSelectedPath(dropTree_->SelectedPath);
    ShowSelectedNode();
    RaisePathChange();
    dropTree_->CloseTree();
}

void TFbDirTreeCombo28::OpenPath(const QString& Path)
{
    if (Path.size() < 2 && Path != u"/")
        return;
    // The "My Computer" literals are normally turned back here too, as they name no folder; the
    // edit, SelectedPath and OnPathChange are then left alone.
    if (!QFileInfo(Path).isDir())
        return;
    const QString path = AddSlash(Path);
    dropTree_->OpenPath(path);
    ShowSelectedNode();
    // The tree's own OpenPath leaves SelectedPath alone and may stop at a parent folder; the full
    // path is recorded all the same. The linked list is not told here, so callers do that
    // themselves.
    if (path != dropTree_->SelectedPath)
        dropTree_->SelectedPath = path;
    RaisePathChange();
}

void TFbDirTreeCombo28::SetInitialDir(const QString& Path)
{
    if (Path.isEmpty() || Path == initialDir_)
        return;
    const QString path = AddSlash(Path);
    if (!QFileInfo(path).isDir())
        return;
    // Stored only once it is known to be a folder, so a refused path leaves InitialDir as it was.
    initialDir_ = path;
    OpenPath(initialDir_);
    if (fileList_)
        fileList_->SetDirectory(initialDir_);
}

// Throws away all nodes and watches and loads the volumes again. SelectedPath survives, so callers
// can reopen it, but no node is current until they do. AddSubs adds the watches anew as folders
// load.
void TFbDirTreeCombo28::ResetTreeView()
{
    dropTree_->setUpdatesEnabled(false);
    notifier_->Clear();
    dropTree_->setCurrentItem(nullptr);
    dropTree_->LoadDrives();
    dropTree_->setUpdatesEnabled(true);
}

// ---- keys ----

void TFbDirTreeCombo28::keyPressEvent(QKeyEvent* event)
{
    KeyDown(event->key(), event->modifiers());
    event->accept();
}

void TFbDirTreeCombo28::KeyDown(int Key, Qt::KeyboardModifiers)
{
    TFbDirTreeView* tree = dropTree_;
    const bool arrow = Key == Qt::Key_Left || Key == Qt::Key_Right || Key == Qt::Key_Up
                       || Key == Qt::Key_Down;
    // With nothing current an arrow key starts at the root, and the same press then acts on it:
    // Down in an open tree goes on to the first volume.
    if (arrow && !tree->Selected() && tree->Root()) {
        tree->setCurrentItem(tree->Root());
        tree->Expand(tree->Root());
    }
    QTreeWidgetItem* sel = tree->Selected();
    switch (Key) {
    case Qt::Key_Right:
        tree->Expand(sel);
        break;
    case Qt::Key_Left: {
        if (!sel)
            break;
        if (sel->isExpanded())
            CollapseAll(sel);
        // Left goes to the row above, which need not be the parent: from the second of two closed
        // sibling folders it reaches the first, then their parent. The move stops short of the
        // root.
        QTreeWidgetItem* above = tree->itemAbove(sel);
        if (!sel->parent() || !above || !above->parent())
            break;
        tree->setCurrentItem(above);
        break;
    }
    case Qt::Key_Down:
        // While the tree is closed, Down opens it and does not move. Up has no such test and moves
        // in the closed tree too.
        if (!tree->IsOpen()) {
            BtnClick(this);
            break;
        }
        if (QTreeWidgetItem* below = sel ? tree->itemBelow(sel) : nullptr)
            tree->setCurrentItem(below);
        break;
    case Qt::Key_Up:
        if (sel && sel->parent())
            if (QTreeWidgetItem* above = tree->itemAbove(sel))
                tree->setCurrentItem(above);
        break;
    case Qt::Key_F4:
        BtnClick(this);
        if (tree->isVisible())
            tree->setFocus();
        break;
    case Qt::Key_F5:
        ResetTreeView();
        // SelectedPath outlived the reset, so the same folder is opened again in the fresh tree.
        OpenPath(tree->SelectedPath);
        if (fileList_)
            fileList_->UpdateFileList();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Does what ChooseNode does, for the node the arrow keys have reached, and works with the
        // tree closed as well.
        tree->SelectPath();
        SetSelectedPath(tree->SelectedPath);
        RaisePathChange();
        if (tree->isVisible())
            setFocus();
        tree->setEnabled(false);
        tree->hide();
        ShowSelectedNode();
        break;
    case Qt::Key_Escape:
        // Closes without choosing: SelectedPath keeps its value, though the current node stays
        // where the keys or the mouse left it.
        if (tree->IsOpen()) {
            setFocus();
            tree->setEnabled(false);
            tree->hide();
        }
        break;
    default:
        break;
    }
}

// ---- mouse, focus, hints ----

void TFbDirTreeCombo28::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TFbDirTreeCombo28::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();  // no menu, as the right-button release is swallowed
}

void TFbDirTreeCombo28::focusOutEvent(QFocusEvent* event)
{
    // The drop-down taking the focus is the combo's own doing, not a loss.
    if (dropTree_->IsOpen() && event->reason() != Qt::PopupFocusReason && !dropTree_->hasFocus()) {
        // CloseTree is not used here because it would pull the focus back to the combo, which is
        // just losing it.
        dropTree_->setEnabled(false);
        dropTree_->hide();
    }
    QLineEdit::focusOutEvent(event);
}

bool TFbDirTreeCombo28::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!dropTree_->IsOpen())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), HintText(), this);
        // Handled even while the tree is open, so the line edit shows no tip of its own.
        return true;
    }
    return QLineEdit::event(event);
}

// ---- change notices ----

void TFbDirTreeCombo28::ProcessMsg(long Event)
{
    using namespace platform;
    switch (Event) {
    case SHCNE_MKDIR: case SHCNE_RMDIR: case SHCNE_RENAMEFOLDER: case SHCNE_DRIVEADD:
    case SHCNE_DRIVEREMOVED: break;
    default: return;
    }
    const QString saved = dropTree_->SelectedPath;
    setUpdatesEnabled(false);
    ResetTreeView();
    // Reopening raises OnPathChange although the path is the same, so handlers must accept a
    // repeat.
    OpenPath(saved);
    if (fileList_) {
        fileList_->SetDirectory(ListPath());
        fileList_->UpdateFileList();
    }
    setUpdatesEnabled(true);
}

// ---- network drives ----

void TFbDirTreeCombo28::ConnectNetResource(QObject*)
{
    if (!netPathDlg_)
        netPathDlg_ = new TNetPathDlg(this);
    if (!netPathDlg_->Execute())
        return;
    // Mapping is refused on this system with its own message; only a success would reload.
    if (ConnectDrive(netPathDlg_->DrvLetter(), netPathDlg_->NetPath(), true,
                     netPathDlg_->Reconnect())
        != 0)
        return;
    ResetTreeView();
    QTreeWidgetItem* root = dropTree_->Root();
    root->setExpanded(true);
    // A provisional choice: the last volume stays current if OpenPath below turns the path down.
    if (root->childCount() > 0)
        dropTree_->setCurrentItem(root->child(root->childCount() - 1));
    dropTree_->SelectedPath = netPathDlg_->DrvLetter() + u'/';
    OpenPath(dropTree_->SelectedPath);
    if (fileList_)
        fileList_->SetDirectory(dropTree_->SelectedPath);
}

void TFbDirTreeCombo28::DisConnectNetResource(QObject*)
{
    // No disconnect dialog exists here: the refusal message stands for it, and whatever it
    // answers the tree starts again at "My Computer".
    ConnectDrive(QString(), QString(), true, false);
    ResetTreeView();
    QTreeWidgetItem* root = dropTree_->Root();
    root->setExpanded(true);
    dropTree_->setCurrentItem(root);
    SetSelectedPath(TFbFilelistView28::MyComputer);
    if (fileList_)
        fileList_->UpdateFileList();
    OpenPath(dropTree_->SelectedPath);
    // OpenPath leaves the edit alone when the path is no folder, so the root's icon and text are
    // set here.
    ShowSelectedNode();
}

// ---- the file list's partner ----

int TFbDirTreeCombo28::SelectedLevel() const
{
    // Counts the steps up to the root: -1 for no current node, 0 for the root, 1 for a volume, 2
    // for a folder directly in it.
    int level = -1;
    for (const QTreeWidgetItem* n = dropTree_->Selected(); n; n = n->parent())
        ++level;
    return level;
}

void TFbDirTreeCombo28::CollapseSelected()
{
    // Closes this node alone; branches below it keep their state, unlike with CollapseAll.
    if (QTreeWidgetItem* sel = dropTree_->Selected())
        sel->setExpanded(false);
}

// Puts the tree and the edit back to the root without raising OnPathChange or calling the list.
void TFbDirTreeCombo28::ShowMyComputer()
{
    QTreeWidgetItem* root = dropTree_->Root();
    if (!root)
        return;
    CollapseAll(root);
    dropTree_->setCurrentItem(root);
    dropTree_->SelectedPath = TFbFilelistView28::MyComputer;
    ShowSelectedNode();
}
