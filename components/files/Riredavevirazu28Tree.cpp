// The folder tree: construction, loading, paths, navigation by mouse and keys, the link to the
// file list, change notices and the language switch.
#include "components/files/Riredavevirazu28Tree.h"

#include "components/files/Riredavevirazu28Glyphs.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "components/files/Riredavevirazu28Support.h"
#include "components/files/Riredavevirazu28TreeLoad.h"
#include "components/files/Riredavevirazu28TreePopUp.h"
#include "platform/DirectoryReader.h"
#include "platform/FolderScan.h"
#include "platform/FolderWatcher.h"
#include "platform/ShellInfo.h"
#include "platform/ShownTimer.h"
#include "platform/Volumes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

// The root node's text, and also the value of selectedPath_ while the root is selected. It isn't a
// folder path: the root's own PathRole is empty.
const QString TFbDirTree21::MyComputer = QStringLiteral("My Computer");

namespace {

constexpr quint32 kDirBit = platform::faDirectory;
constexpr int kNoticeDelayMs = 50;
constexpr quint32 kShownBits = 0xB7;  // read-only, hidden, system, directory, archive, normal

// In-place editing hands the typed text to the tree's rename instead of writing the node: the
// node gets its new text from the rebuild.
class RenameDelegate : public QStyledItemDelegate {
public:
    explicit RenameDelegate(TFbDirTree21* tree) : QStyledItemDelegate(tree), tree_(tree) {}
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QString text = editor->property("text").toString();
        // Runs after the editor has closed, so that the rebuild may delete the edited node; a
        // rebuild in between (a folder notice) leaves the index invalid and nothing is renamed.
        const QPersistentModelIndex edited(index);
        // tree_ is the context object of the queued call, so Qt drops the call if the tree is
        // destroyed before it runs.
        QMetaObject::invokeMethod(tree_, [tree = tree_, edited, text] {
            if (edited.isValid())
                tree->Edit(tree->itemFromIndexPublic(edited), text);
        }, Qt::QueuedConnection);
    }

private:
    // Not owned. The tree is this delegate's QObject parent.
    TFbDirTree21* tree_;
};

} // namespace

// Lets RenameDelegate, which stands outside the class, turn an index back into its node.
QTreeWidgetItem* TFbDirTree21::itemFromIndexPublic(const QModelIndex& index) const
{
    return itemFromIndex(index);
}

TFbDirTree21::TFbDirTree21(QWidget* parent) : QTreeWidget(parent)
{
    resize(180, 120);
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // F2 and new folders start editing
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new RenameDelegate(this));
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    // Runs before notifier_ is made, so SetTvLanguage stops short of building the menu and the
    // root. It also returns early when the language is already the current one, hence the separate
    // InitializeVar for the texts.
    SetTvLanguage(lnEnglish);
    InitializeVar();
    folderType_ = TFileType{ftReadOnly, ftHidden, ftSystem, ftArchive};
    notifier_ = new platform::FolderWatcher(this);
    // A burst of notices (a folder tree removed, a volume with many folders) costs one
    // rebuild: the notices of one moment are taken together.
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeDelayMs);
    connect(noticeTimer_, &QTimer::timeout, this, [this] { ProcessMsg(pendingNotice_); });
    // A hidden window rebuilds nothing: a notice it hears of is taken when it shows again.
    platform::HoldWhileHidden(noticeTimer_, this);
    notifier_->OnChange = [this](long event, const QString&) {
        pendingNotice_ = event;
        platform::StartWhenShown(noticeTimer_);
    };
    RebuildPopUp();
    // Subfolders are loaded through this handler, which starts out as the tree's own Expanding. A
    // handler put in its place has to fill the node itself.
    OnExpanding = [this](QObject* sender, QTreeWidgetItem* node, bool& allow) {
        Expanding(sender, node, allow);
    };
    // Covers expansion by the user. ExpandNode fills a node before it opens it, so a node that got
    // children there isn't loaded a second time here.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        bool allow = true;
        if (OnExpanding && node->childCount() == 0)
            OnExpanding(this, node, allow);
    });
    // Comes after the watcher is made, because LoadRoot clears it.
    LoadRoot();
}

// The connected handler writes fileList_, so it is cut off before the members go.
TFbDirTree21::~TFbDirTree21()
{
    if (fileList_)
        disconnect(fileListGone_);
}

// ---- properties ----

void TFbDirTree21::SetFileList(TFbFilelistView28* Value)
{
    // Also ends the mutual linking: fileList_ is set before SetDirTree is called below, so a call
    // back with the same list returns here.
    if (Value == fileList_)
        return;
    // Without this, the destruction of the former list would later clear the pointer to the new
    // one.
    if (fileList_)
        disconnect(fileListGone_);
    fileList_ = Value;
    if (!fileList_)
        return;
    fileListGone_ = connect(fileList_, &QObject::destroyed, this, [this] { fileList_ = nullptr; });
    if (fileList_->DirTree() != this)
        fileList_->SetDirTree(this);
    // A newly linked list takes over the folder already selected in the tree.
    if (!selectedPath_.isEmpty())
        fileList_->SetDirectory(selectedPath_);
}

void TFbDirTree21::SetPopUpMenuEnabled(bool Value)
{
    popUpMenuEnabled_ = Value;
}

// Stores the path only. No node is selected and no event raised; OpenPath does that.
void TFbDirTree21::SetSelectedPath(const QString& Value)
{
    if (Value != selectedPath_)
        selectedPath_ = Value;
}

void TFbDirTree21::SetSelectedFile(const QString& Value)
{
    if (Value != selectedFile_)
        selectedFile_ = Value;
}

// Switching the language rebuilds the menu and cuts the tree back to its bare root, while
// selectedPath_ keeps its value. The texts are loaded first because the menu is built anew after
// them.
void TFbDirTree21::SetTvLanguage(TLanguage Value)
{
    const TLanguage resolved = ResolveLanguage(Value);
    if (resolved == language_)
        return;
    language_ = resolved;
    FbTreeLanguage = resolved;
    InitializeVar();
    if (!notifier_)
        return;  // still being built: the constructor makes the menu and the root
    RebuildPopUp();
    // A language switch turns the context menu on again, even if SetPopUpMenuEnabled had turned it
    // off.
    popUpMenuEnabled_ = true;
    LoadRoot();
}

void TFbDirTree21::InitializeVar()
{
    LoadDirTreeTexts(language_);
}

// The old menu is deleted at once, so no pointer to it may be kept across this call.
void TFbDirTree21::RebuildPopUp()
{
    delete dirTreePopUp_;
    dirTreePopUp_ = new TFbDirTree21PopUp(this);
    dirTreePopUp_->BuildItems();
    dirTreePopUp_->SetDirTree(this);
}

// ---- nodes ----

int TFbDirTree21::Level(const QTreeWidgetItem* Node)
{
    // Starts at -1 so that a null node gives -1, the root 0, a volume 1 and the folders in it 2
    // and more.
    int level = -1;
    for (const QTreeWidgetItem* n = Node; n; n = n->parent())
        ++level;
    return level;
}

// Shows the root opened with its volumes below it, none of them loaded yet.
void TFbDirTree21::Loaded()
{
    ReLoad();
    if (QTreeWidgetItem* root = Root())
        root->setExpanded(true);
}

// Leaves a root without children; the volumes are added by LoadDrives. Every node pointer taken
// before this call is invalid after it.
void TFbDirTree21::LoadRoot()
{
    setUpdatesEnabled(false);
    // The watched folders belong to nodes that are about to go; AddSubs registers folders again as
    // they are loaded.
    notifier_->Clear();
    // The nodes go: a drag armed on one of them ends with them.
    dragNode_ = nullptr;
    dropNode_ = nullptr;
    dragArmed_ = false;
    clear();
    auto* root = new QTreeWidgetItem(this, QStringList(MyComputer));
    root->setIcon(0, ComputerIcon());
    root->setData(0, PathRole, QString());
    setUpdatesEnabled(true);
}

// Appends to what the root already has, so it must be called only while the root has no children,
// or each volume would appear twice.
void TFbDirTree21::LoadDrives()
{
    QTreeWidgetItem* root = Root();
    if (!root)
        return;
    setUpdatesEnabled(false);
    // Both maps are keyed by the volume's root path: AddSubs reads the remote flag,
    // IsRemovableWithoutMedia the drive type.
    remoteDrive_.clear();
    driveType_.clear();
    for (const platform::Volume& v : platform::MountedVolumes()) {
        AddVolumeNode(root, v);
        remoteDrive_.insert(v.root, v.type == platform::DriveType::Remote);
        driveType_.insert(v.root, int(v.type));
    }
    setUpdatesEnabled(true);
}

// The path is stored whole in the node, not put together from its parents. It is also left in
// nodePath_, which Expanding reads; a null node empties that.
QString TFbDirTree21::MakePath(QTreeWidgetItem* Node)
{
    nodePath_ = Node ? Node->data(0, PathRole).toString() : QString();
    return nodePath_;
}

// Unlike MakePath, a null node leaves nodePath_ as it was.
QString TFbDirTree21::GetPathFromNode(QTreeWidgetItem* Node)
{
    if (!Node)
        return {};
    return MakePath(Node);
}

// Turns the set of allowed attributes into bits. The TFileAttr values index kBits, so a change in
// their order would change which folders are shown. The directory bit is in the mask whatever the
// set holds.
quint32 TFbDirTree21::FolderMask() const
{
    static constexpr quint32 kBits[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20};
    quint32 mask = kDirBit;
    for (int a = ftReadOnly; a <= ftArchive; ++a)
        if (folderType_.Contains(TFileAttr(a)))
            mask |= kBits[a];
    return mask;
}

bool TFbDirTree21::PassesFolderFilter(quint32 Attributes, const QString& Name, quint32 Mask)
{
    if (Name == u"." || Name == u"..")
        return false;
    // Bits outside kShownBits don't count against a folder. Of the rest, each one must be in the
    // mask: with a mask of 0x11, a folder with 0x11 passes and one with 0x12 doesn't, because
    // hidden (0x02) isn't allowed.
    const quint32 shown = Attributes & kShownBits;
    return (shown & kDirBit) && (shown & ~Mask) == 0;
}

// Uses the same filter as AddSubs, so the answer agrees with what expanding the folder would show.
bool TFbDirTree21::HasSubfolders(const QString& Path) const
{
    const quint32 mask = FolderMask();
    bool found = false;
    platform::ForEachSubfolder(Path, !(mask & platform::faReadOnly),
                               [&](const QString& name, quint32 attributes) {
                                   found = PassesFolderFilter(attributes, name, mask);
                                   // One match is enough: false ends the scan, so a large folder
                                   // needn't be read to its end.
                                   return !found;
                               });
    return found;
}

// Reads one level only. The names are collected first and sorted before any node is made; the
// folders below are merely asked whether they have subfolders.
void TFbDirTree21::AddSubs(const QString& Path, QTreeWidgetItem* Node)
{
    const QString folder = AddSlash(Path);
    const quint32 mask = FolderMask();
    QStringList names;
    platform::ForEachSubfolder(folder, !(mask & platform::faReadOnly),
                               [&](const QString& name, quint32 attributes) {
                                   if (PassesFolderFilter(attributes, name, mask))
                                       names << name;
                                   return true;
                               });
    SortFolderNames(names);
    const bool remote = remoteDrive_.value(platform::VolumeOf(folder).root, false);
    AddFolderNodes(Node, folder, names, remote,
                   [this](const QString& full) { return HasSubfolders(full); });
    // Watching starts once the folder's nodes exist, and gets the names that passed the filter.
    // "/" is kept as it is, since without its slash nothing would be left.
    notifier_->Watch(folder == u"/" ? folder : DelSlash(folder), names);
}

void TFbDirTree21::Expanding(QObject*, QTreeWidgetItem* Node, bool& AllowExpansion)
{
    AllowExpansion = true;
    // A node is read on its first expansion and not again while it has children. Level 0 is left
    // out because the root's children are volumes, which come from LoadDrives.
    if (!Node || Node->childCount() > 0 || Level(Node) < 1)
        return;
    WaitCursor wait;
    MakePath(Node);
    // From here on the real children decide about the expand arrow: it disappears if the folder
    // turns out to have none to show.
    Node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    AddSubs(nodePath_, Node);
}

// Loads the children before opening the node, so that they are already there when it expands.
// OpenPath depends on this to find the next folder of its path.
void TFbDirTree21::ExpandNode(QTreeWidgetItem* Node)
{
    if (!Node)
        return;
    if (Node->childCount() == 0 && Level(Node) >= 1) {
        bool allow = true;
        if (OnExpanding)
            OnExpanding(this, Node, allow);
    }
    Node->setExpanded(true);
}

// Only the root and the volumes remain afterwards. selectedPath_ isn't touched, so a caller can
// pass it to OpenPath to open the branch again.
void TFbDirTree21::ReLoad()
{
    setUpdatesEnabled(false);
    LoadRoot();
    LoadDrives();
    setUpdatesEnabled(true);
}

QTreeWidgetItem* TFbDirTree21::FindChild(QTreeWidgetItem* parent, const QString& name) const
{
    return FindFolderChild(parent, name);
}

// Walks from the volume down to the folder, loading each level on the way, then raises
// OnDirChange, even if the path is the one already selected. The file list isn't told here;
// callers that need it do so themselves. An unusable path returns before anything in the tree
// changes.
void TFbDirTree21::OpenPath(const QString& Path)
{
    if (Path.isEmpty() || (Path.size() == 1 && Path != u"/") || !QFileInfo(Path).isDir())
        return;
    QTreeWidgetItem* root = Root();
    if (!root)
        return;
    const QString rest = AddSlash(Path);
    setUpdatesEnabled(false);
    if (root->childCount() == 0)
        LoadDrives();
    // Afterwards only the branch of the wanted path is open.
    collapseAll();

    // The volume whose root is the longest prefix, exactly; without case only when none is.
    QTreeWidgetItem* node = FindVolumeNode(root, rest);
    if (!node) {
        setUpdatesEnabled(true);
        return;
    }
    root->setExpanded(true);
    setCurrentItem(node);
    ExpandNode(node);
    // The volume's root is cut off and the rest split into names: "/home/docs/" on the volume "/"
    // gives "home" and "docs". SkipEmptyParts drops the empty piece after the last slash.
    const QStringList parts =
        rest.mid(node->data(0, PathRole).toString().size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QTreeWidgetItem* next = FindChild(node, part);
        if (!next) {
            setUpdatesEnabled(true);
            return;  // the deepest match stays selected; SelectedPath and the events stay
        }
        node = next;
        setCurrentItem(node);
        ExpandNode(node);
    }
    scrollToItem(node);
    setUpdatesEnabled(true);
    if (Path != selectedPath_)
        selectedPath_ = AddSlash(Path);
    if (OnDirChange)
        OnDirChange(this, selectedPath_);
}

// An empty path, the current initial folder or a path that is no folder is ignored, and the
// earlier value stays. The list gets the folder directly, even if the tree could not open every
// level of it.
void TFbDirTree21::SetInitialDir(const QString& Path)
{
    if (Path.isEmpty() || Path == initialDir_)
        return;
    const QString path = AddSlash(Path);
    if (!QFileInfo(path).isDir())
        return;
    initialDir_ = path;
    OpenPath(initialDir_);
    if (fileList_)
        fileList_->SetDirectory(initialDir_);
}

void TFbDirTree21::ProcessMsg(long Event)
{
    using namespace platform;
    switch (Event) {
    // Only changes to folders and volumes alter the tree; other events end here without a rebuild.
    case SHCNE_MKDIR: case SHCNE_RMDIR: case SHCNE_RENAMEFOLDER: case SHCNE_DRIVEADD:
    case SHCNE_DRIVEREMOVED: case SHCNE_MEDIAINSERTED: case SHCNE_MEDIAREMOVED: break;
    default: return;
    }
    // A copy, because OpenPath and an OnDirChange handler can change selectedPath_, while the list
    // must still get the earlier folder. If that folder is gone, OpenPath returns early and only
    // the volumes are shown.
    const QString saved = selectedPath_;
    setUpdatesEnabled(false);
    ReLoad();
    if (QTreeWidgetItem* root = Root())
        root->setExpanded(true);
    if (!saved.isEmpty())
        OpenPath(saved);
    if (fileList_) {
        // A folder that went away is not listed again: the list's own reading empties it.
        fileList_->SetDirectory(saved);
        fileList_->UpdateFileList();
    }
    setUpdatesEnabled(true);
}

// ---- selection by mouse and keys ----

QTreeWidgetItem* TFbDirTree21::NodeOnItemAt(int X, int Y) const
{
    QTreeWidgetItem* node = itemAt(X, Y);
    if (!node)
        return nullptr;
    // itemAt also finds a node for a point beside its text, so the width is checked too. With a
    // 16-pixel icon and a text 50 wide, the first 74 pixels from the left edge count as the node.
    const QRect r = visualItemRect(node);
    const int width = iconSize().width() + 8 + fontMetrics().horizontalAdvance(node->text(0));
    return X >= r.left() && X < r.left() + width ? node : nullptr;
}

// Gives a point that NodeOnItemAt accepts: with a 16-pixel icon it lies 22 from the left edge,
// inside the 24 that count even without text.
QPoint TFbDirTree21::NodePoint(QTreeWidgetItem* Node) const
{
    const QRect r = visualItemRect(Node);
    return QPoint(r.left() + iconSize().width() + 6, r.center().y());
}

// Not a silent test: DiskinDrive is called with 1, so a drive without a medium also brings up its
// warning. The type is checked first, which spares other volumes that call. A root missing from
// driveType_ gets type 0.
bool TFbDirTree21::IsRemovableWithoutMedia(QTreeWidgetItem* node) const
{
    if (Level(node) != 1)
        return false;
    const QString root = node->data(0, PathRole).toString();
    const int type = driveType_.value(root, 0);
    return (type == int(platform::DriveType::Removable) || type == int(platform::DriveType::CdRom))
           && !DiskinDrive(root, 1);
}

// Also the place where the volumes are first loaded, when a root without children is selected. For
// the root the result is the text "My Computer", not a path.
QString TFbDirTree21::SelectionPathText(QTreeWidgetItem* node)
{
    if (node == Root()) {
        if (node->childCount() == 0)
            LoadDrives();
        else
            MakePath(node);
        return MyComputer;
    }
    return MakePath(node);
}

// The event comes first and selectedPath_ is read again after it, so a handler that changes the
// path also decides which folder the list shows.
void TFbDirTree21::TellList(bool click)
{
    if (OnDirChange)
        OnDirChange(this, selectedPath_);
    if (fileList_ && !selectedPath_.isEmpty()) {
        fileList_->SetDirectory(selectedPath_);
        if (click)
            fileList_->Click();
    }
}

// Any button selects, so a right click moves the selection to the node as well. A press beside the
// text changes nothing but prevPath_.
void TFbDirTree21::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    prevPath_ = selectedPath_;
    QTreeWidgetItem* node = NodeOnItemAt(X, Y);
    if (!node)
        return;
    setCurrentItem(node);
    selectedPath_ = SelectionPathText(node);
    // A drive without a medium isn't entered: the tree goes back to the earlier folder and the
    // list isn't told.
    if (IsRemovableWithoutMedia(node)) {
        OpenPath(prevPath_);
        // Needed when OpenPath could not go back. From "My Computer", which is no folder, it
        // returns at once and selectedPath_ would still name the empty drive.
        selectedPath_ = prevPath_;
        return;
    }
    TellList(true);
    prevPath_ = selectedPath_;
    if (Button == Qt::LeftButton)
        StartNodeDrag(Shift, X, Y);
}

// The view has already moved the current node when the key was pressed, so the release only has to
// take over the node that is current now. OnKeyUp is raised for the navigation keys alone.
void TFbDirTree21::KeyUp(int Key, Qt::KeyboardModifiers Shift)
{
    static constexpr int kNavigation[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                                          Qt::Key_Backspace};
    const bool navigation = std::find(std::begin(kNavigation), std::end(kNavigation), Key)
                            != std::end(kNavigation);
    if (navigation) {
        if (OnKeyUp)
            OnKeyUp(this, Key, Shift);
        QTreeWidgetItem* node = currentItem();
        if (!node)
            return;
        selectedPath_ = SelectionPathText(node);
        // The selection stays on the empty drive here; just the event and the list are left out.
        if (IsRemovableWithoutMedia(node))
            return;
        TellList(true);
        return;
    }
    QTreeWidgetItem* node = currentItem();
    if (!node)
        return;
    const bool ctrl = Shift & Qt::ControlModifier;
    const bool plain = !(Shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (ctrl && Key == Qt::Key_N)
        AddNewNode(node, QString());
    else if (ctrl && Key == Qt::Key_C)
        CutOrCopyNode(toCopy);
    else if (ctrl && Key == Qt::Key_X)
        CutOrCopyNode(toMove);
    else if (ctrl && Key == Qt::Key_V)
        PasteNode();
    else if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Shift == Qt::AltModifier)
        ShowNodeProperties();
    else if (Key == Qt::Key_F2 && plain)
        StartEdit(node);
    else if (Key == Qt::Key_F5 && plain) {
        // ReLoad leaves only the volumes, so the branch is opened again from the saved path.
        const QString saved = selectedPath_;
        ReLoad();
        OpenPath(saved);
        if (fileList_)
            fileList_->UpdateFileList();
    }
}

void TFbDirTree21::mousePressEvent(QMouseEvent* event)
{
    // The view handles the press first, so the node set by MouseDown is the one that stays
    // current.
    QTreeWidget::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TFbDirTree21::keyPressEvent(QKeyEvent* event)
{
    // The view's own copy and editing keys would act before the tree's: only navigation and
    // expansion reach it.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if ((ctrl && (event->key() == Qt::Key_C || event->key() == Qt::Key_X
                  || event->key() == Qt::Key_V || event->key() == Qt::Key_N))
        || event->key() == Qt::Key_F2 || event->key() == Qt::Key_F5) {
        // The press is swallowed here, and KeyUp carries out the command when the key is released.
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TFbDirTree21::keyReleaseEvent(QKeyEvent* event)
{
    // While a key is held down, auto-repeat sends releases too. Skipping them means that the list
    // is filled once, for the node where the key is let go, and not for each node passed.
    if (event->isAutoRepeat())
        return;
    KeyUp(event->key(), event->modifiers());
}

void TFbDirTree21::contextMenuEvent(QContextMenuEvent* event)
{
    if (!popUpMenuEnabled_ || !dirTreePopUp_)
        return;
    const QPoint p = event->globalPos();
    dirTreePopUp_->Popup(p.x(), p.y());
}

// ---- the file list's partner ----

int TFbDirTree21::SelectedLevel() const
{
    // Counts as Level does: 0 is the root, 1 a volume, and -1 means that nothing is selected.
    return currentItem() ? Level(currentItem()) : -1;
}

void TFbDirTree21::CollapseSelected()
{
    if (QTreeWidgetItem* node = currentItem(); node && node->isExpanded())
        node->setExpanded(false);
}

// Selects the root without calling OnDirChange or the list, so the list can use it without being
// called back.
void TFbDirTree21::ShowMyComputer()
{
    collapseAll();
    if (QTreeWidgetItem* root = Root()) {
        setCurrentItem(root);
        selectedPath_ = MyComputer;
    }
}
