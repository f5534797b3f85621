// The second folder tree over its own namespace: the root, records, children in order,
// selection by path, the link to the file list and rename.
#include "components/files/KfiledirTree.h"
#include "components/files/ShownName.h"

#include "components/files/Kfiledir.h"
#include "components/files/Riredavevirazu28Glyphs.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "platform/FolderScan.h"
#include "platform/ShellInfo.h"
#include "platform/SystemPalette.h"
#include "platform/UserFolders.h"
#include "platform/Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Shared by all trees in the process and read when a root is built, so a tree that already has its
// root keeps the old folder until SetRootDrivers runs again.
QString desktopForTests;

QString DesktopFolder()
{
    return desktopForTests.isEmpty() ? platform::UserFolderPath(platform::UserFolder::Desktop)
                                     : desktopForTests;
}

// A node owns its record: deleting the node frees it.
class TDirNode : public QTreeWidgetItem {
public:
    // The base class is initialised before info_, so the caption is taken from info before it is
    // moved into the record.
    explicit TDirNode(NodeInfo info) : QTreeWidgetItem(QStringList(ShownName(info.DisplayName))),
        info_(std::make_unique<NodeInfo>(std::move(info)))
    {
    }
    NodeInfo* Info() const { return info_.get(); }

private:
    std::unique_ptr<NodeInfo> info_;
};

} // namespace

void TDirectoryTreeView::SetDesktopForTests(const QString& Path)
{
    desktopForTests = Path;
}

TDirectoryTreeView::TDirectoryTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Every expansion reads the folder again, so the children are current when shown; a folder
    // found empty loses its expand arrow.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        node->setChildIndicatorPolicy(AddFoldersToNode(node) ? QTreeWidgetItem::ShowIndicator
                                                             : QTreeWidgetItem::DontShowIndicator);
    });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { Change(node); });
    // This signal also comes for icon changes and for texts set by the code itself. The first are
    // filtered by comparing the caption with the record, the second by restoring_. NameFromShown
    // turns the typed caption back into a file name before the rename.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int) {
        if (restoring_)
            return;
        const NodeInfo* info = InfoOf(node);
        if (info && node->text(0) != ShownName(info->DisplayName))
            Edited(node, NameFromShown(node->text(0), info->DisplayName));
    });
    // The root must exist before a folder can be selected, as SetSelectedDir walks down from it.
    // Both calls come after the connections, so the first selection already passes through Change.
    SetRootDrivers();
    SetSelectedDir(platform::VolumeOf(QDir::currentPath()).root);
}

TDirectoryTreeView::~TDirectoryTreeView() = default;

// ---- properties ----

void TDirectoryTreeView::SetFileList(TFileListView* Value)
{
    fileList_ = Value;
    // A newly linked list is given the present selection at once instead of waiting for the next
    // change of node.
    if (fileList_)
        fileList_->SetDirectory(GetSelectedDir());
}

void TDirectoryTreeView::SetReadOnly(bool Value)
{
    // Edited checks the flag as well, so an edit that was already open when it was set is refused.
    readOnly_ = Value;
    setEditTriggers(Value ? QAbstractItemView::NoEditTriggers
                          : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

QColor TDirectoryTreeView::Color() const
{
    return palette().color(QPalette::Base);
}

void TDirectoryTreeView::SetColor(const QColor& Value)
{
    // Only marks the icons as outdated; the next Change fetches them for all nodes and clears the
    // mark.
    colorChanged_ = true;
    // The folder names take the text colour that reads on the chosen colour.
    platform::SetColourPair(this, QPalette::Base, Value, QPalette::Text,
                            platform::TextColourOn(Value));
}

// ---- records and order ----

NodeInfo* TDirectoryTreeView::InfoOf(QTreeWidgetItem* Node)
{
    // Gives null for a null node and for an item that is not a TDirNode, so callers test the
    // result rather than the node.
    auto* n = dynamic_cast<TDirNode*>(Node);
    return n ? n->Info() : nullptr;
}

int TDirectoryTreeView::CompareIDs(const NodeInfo& A, const NodeInfo& B)
{
    // "Computer" before the folders, as the desktop put its own items first.
    const bool ac = A.kind == NodeInfo::Kind::Computer, bc = B.kind == NodeInfo::Kind::Computer;
    if (ac != bc)
        return ac ? -1 : 1;
    // The case-folded comparison may tie for different names, such as "Docs" and "docs" side by
    // side in one folder. The exact comparison below then separates them, so 0 means the same id
    // and the binary searches cannot hit the wrong node.
    const int c = QString::localeAwareCompare(A.RelativeId.toCaseFolded(), B.RelativeId.toCaseFolded());
    if (c != 0)
        return c;
    return A.RelativeId.compare(B.RelativeId);
}

QTreeWidgetItem* TDirectoryTreeView::NewNode(NodeInfo Info)
{
    auto* node = new TDirNode(std::move(Info));
    SetNodeImages(node);
    // Every node starts out editable; SetRootDrivers takes this away from the root, and Edited
    // refuses whatever is not a plain folder.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

void TDirectoryTreeView::SetNodeImages(QTreeWidgetItem* Node)
{
    NodeInfo* info = InfoOf(Node);
    if (!info)
        return;
    switch (info->kind) {
    case NodeInfo::Kind::Desktop:
    case NodeInfo::Kind::Folder:
        info->Icon = platform::SystemIconIndex(info->ParsingName, true);
        info->OpenIcon = platform::SystemIconIndex(info->ParsingName, true, true);
        break;
    case NodeInfo::Kind::Volume:
        info->Icon = info->OpenIcon =
            platform::DriveIconIndex(platform::VolumeOf(info->ParsingName).type);
        break;
    // "Computer" has no path to look up, so its index stays -1 and ComputerIcon is used below.
    case NodeInfo::Kind::Computer:
        break;
    }
    Node->setIcon(0, info->kind == NodeInfo::Kind::Computer ? ComputerIcon()
                                                           : platform::SystemIcon(info->Icon));
    // The arrow comes from a look at the disk, so a folder can be seen to be expandable before its
    // children are loaded.
    Node->setChildIndicatorPolicy(HasSubfolders(*info) ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicator);
}

bool TDirectoryTreeView::HasSubfolders(const NodeInfo& Info) const
{
    // The desktop, "Computer" and volumes count as expandable without reading the disk; expanding
    // one that is empty removes the arrow.
    if (Info.kind != NodeInfo::Kind::Folder)
        return true;
    bool found = false;
    platform::ForEachSubfolder(Info.ParsingName, false, [&](const QString&, quint32) {
        found = true;
        // One sub-folder is enough, so the scan is told to stop here; Enumerate returns true to go
        // on.
        return false;
    });
    return found;
}

std::vector<NodeInfo> TDirectoryTreeView::Enumerate(const NodeInfo& Parent) const
{
    std::vector<NodeInfo> out;
    const auto child = [&](NodeInfo::Kind kind, const QString& id, const QString& display,
                           const QString& parsing) {
        NodeInfo n;
        n.kind = kind;
        // The child's list is the parent's plus its own id. The root's is empty, so "home" on the
        // volume "/" gets "Computer", "/", "home".
        n.AbsoluteIds = Parent.AbsoluteIds;
        n.AbsoluteIds << id;
        n.RelativeId = id;
        n.DisplayName = display;
        n.ParsingName = parsing;
        out.push_back(std::move(n));
    };
    // The desktop also goes on to the else branch below, which adds the sub-folders of its own
    // folder beside "Computer".
    if (Parent.kind == NodeInfo::Kind::Desktop)
        child(NodeInfo::Kind::Computer, QStringLiteral("Computer"), QStringLiteral("Computer"), {});
    if (Parent.kind == NodeInfo::Kind::Computer) {
        // The id is the volume's root and not its label, because SetSelectedDir searches by root.
        for (const platform::Volume& v : platform::MountedVolumes())
            child(NodeInfo::Kind::Volume, v.root, v.name + QStringLiteral(" (") + v.root + u')', v.root);
    } else if (!Parent.ParsingName.isEmpty()) {
        const QString folder = AddSlash(Parent.ParsingName);
        platform::ForEachSubfolder(folder, false, [&](const QString& name, quint32) {
            child(NodeInfo::Kind::Folder, name, name, folder + name);
            return true;
        });
    }
    // The order is relied on by lower_bound in AddFoldersToNode, by the position-wise comparison
    // in NeedRefresh and by the binary search in FindChildNode.
    std::sort(out.begin(), out.end(),
              [](const NodeInfo& a, const NodeInfo& b) { return CompareIDs(a, b) < 0; });
    return out;
}

void TDirectoryTreeView::SetRootDrivers()
{
    // Deletes all nodes together with their records, so NodeInfo pointers taken earlier are no
    // longer valid.
    clear();
    NodeInfo desktop;
    desktop.kind = NodeInfo::Kind::Desktop;
    desktop.DisplayName = QStringLiteral("Desktop");
    desktop.ParsingName = DesktopFolder();
    QTreeWidgetItem* root = NewNode(std::move(desktop));
    root->setFlags(root->flags() & ~Qt::ItemIsEditable);
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    addTopLevelItem(root);
}

bool TDirectoryTreeView::AddFoldersToNode(QTreeWidgetItem* Node)
{
    NodeInfo* parent = InfoOf(Node);
    if (!parent)
        return false;
    const std::vector<NodeInfo> fresh = Enumerate(*parent);
    // Children that still exist keep their nodes (and what is loaded below them); the rest go,
    // and the new ones are put in their places in order.
    const bool wasUpdating = !updatesEnabled();
    setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> keep;
    std::vector<bool> present(fresh.size(), false);
    // Runs backwards so that taking out a child does not shift the ones still to be visited.
    for (int i = Node->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* c = Node->child(i);
        const NodeInfo* info = InfoOf(c);
        const auto it = std::lower_bound(fresh.begin(), fresh.end(), *info,
            [](const NodeInfo& a, const NodeInfo& b) { return CompareIDs(a, b) < 0; });
        // The present test lets one node stand for each entry; a second node with the same id is
        // removed.
        if (it != fresh.end() && CompareIDs(*it, *info) == 0 && !present[it - fresh.begin()]) {
            present[it - fresh.begin()] = true;
            continue;
        }
        // takeChild hands the node over, and deleting it frees its record and everything loaded
        // below it.
        delete Node->takeChild(i);
    }
    // Relies on the kept children being in the same order as fresh. With b and d kept and a, b, c,
    // d fresh, a goes in at 0, b is passed at 1, c goes in at 2 and d is passed at 3.
    int at = 0;
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (present[i]) {
            ++at;
            continue;
        }
        Node->insertChild(at++, NewNode(fresh[i]));
    }
    if (!wasUpdating)
        setUpdatesEnabled(true);
    return Node->childCount() > 0;
}

// Both lists are in CompareIDs order, so comparing them position by position finds any added,
// removed or renamed entry. An empty reading also answers true, which makes Change drop children
// that are gone.
bool TDirectoryTreeView::NeedRefresh(QTreeWidgetItem* Node)
{
    NodeInfo* info = InfoOf(Node);
    if (!info)
        return true;
    const std::vector<NodeInfo> fresh = Enumerate(*info);
    if (fresh.empty())
        return true;
    if (int(fresh.size()) != Node->childCount())
        return true;
    for (int i = 0; i < Node->childCount(); ++i)
        if (CompareIDs(fresh[i], *InfoOf(Node->child(i))) != 0)
            return true;
    return false;
}

// Looks only among children already loaded, so null may also mean that the level has not been
// filled yet. Of Id, just the kind and RelativeId matter, as CompareIDs reads nothing else.
QTreeWidgetItem* TDirectoryTreeView::FindChildNode(QTreeWidgetItem* Node, const NodeInfo& Id) const
{
    if (!Node || Node->childCount() == 0)
        return nullptr;
    int lo = 0, hi = Node->childCount() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareIDs(Id, *InfoOf(Node->child(mid)));
        if (c == 0)
            return Node->child(mid);
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return nullptr;
}

// ---- selection ----

void TDirectoryTreeView::SetSelectedDir(const QString& Path)
{
    if (Path.isEmpty() || !QFileInfo(Path).isDir())
        return;
    const QString path = AddSlash(QDir::cleanPath(Path));
    const platform::Volume volume = platform::VolumeOf(path);
    if (volume.root.isEmpty())
        return;
    // The levels below the volume, as ids; the first two steps are "Computer" and the volume.
    QList<NodeInfo> ids;
    NodeInfo computer;
    computer.kind = NodeInfo::Kind::Computer;
    computer.RelativeId = QStringLiteral("Computer");
    ids << computer;
    NodeInfo vol;
    vol.kind = NodeInfo::Kind::Volume;
    vol.RelativeId = volume.root;
    ids << vol;
    // With the root "/mnt/usb", the path "/mnt/usb/music/live/" leaves "music" and "live";
    // skipping empty parts makes slashes at either end harmless.
    for (const QString& name : path.mid(volume.root.size()).split(u'/', Qt::SkipEmptyParts)) {
        NodeInfo n;
        n.RelativeId = name;
        ids << n;
    }
    QTreeWidgetItem* node = Root();
    for (const NodeInfo& id : ids) {
        // The loaded children are tried first, and the folder is read only on a miss, which covers
        // both a level never filled and a folder created since.
        QTreeWidgetItem* next = FindChildNode(node, id);
        if (!next) {
            AddFoldersToNode(node);
            next = FindChildNode(node, id);
        }
        // When a level cannot be found the walk ends, and the deepest node reached is selected.
        if (!next)
            break;
        // Expanding emits itemExpanded, which runs AddFoldersToNode on this node again. next stays
        // valid because nodes whose folder still exists are kept there, not rebuilt.
        node->setExpanded(true);
        node = next;
    }
    setCurrentItem(node);
    setFocus();
    scrollToItem(node);
}

QString TDirectoryTreeView::GetSelectedDir() const
{
    // The folder is checked on each call, so one deleted since it was selected gives an empty
    // string, as does "Computer", which has no path.
    if (selectedDir_.isEmpty() || !QFileInfo(selectedDir_).isDir())
        return {};
    return AddSlash(selectedDir_);
}

void TDirectoryTreeView::Change(QTreeWidgetItem* Node)
{
    NodeInfo* info = InfoOf(Node);
    if (!info)
        return;
    // Only a level that is already loaded is compared with the disk; an unloaded one waits for its
    // expansion.
    if (Node->childCount() > 0 && NeedRefresh(Node))
        AddFoldersToNode(Node);
    SetNodeImages(Node);
    if (colorChanged_) {
        // The pictures are fetched again for the new background.
        QTreeWidgetItemIterator it(this);
        for (; *it; ++it)
            SetNodeImages(*it);
        colorChanged_ = false;
    }
    // Must be set before the comparison below, because GetSelectedDir reads it. The comparison
    // spares the list a second reading of a folder it already shows.
    selectedDir_ = info->ParsingName;
    if (fileList_ && !doNotUpdateFileList_ && fileList_->GetDirectory() != GetSelectedDir())
        fileList_->SetDirectory(selectedDir_);
}

// ---- rename ----

bool TDirectoryTreeView::Edited(QTreeWidgetItem* Node, const QString& Text)
{
    NodeInfo* info = InfoOf(Node);
    // Puts the old caption back. restoring_ is set around setText because the change would
    // otherwise come back through itemChanged as another edit.
    const auto refuse = [&] {
        if (info) {
            restoring_ = true;
            Node->setText(0, ShownName(info->DisplayName));
            restoring_ = false;
        }
        return false;
    };
    if (!info || readOnly_ || info->kind != NodeInfo::Kind::Folder)
        return refuse();
    const QString oldName = DelSlash(info->ParsingName);
    // A slash in the text would turn the rename into a move to another folder.
    if (oldName.isEmpty() || Text.isEmpty() || Text.contains(u'/'))
        return refuse();
    // Only the last part is replaced: "/home/u/docs" with the text "papers" becomes
    // "/home/u/papers".
    const QString newName = QFileInfo(oldName).path() + u'/' + Text;
    bool aborted = false;
    // An aborted operation counts as a failure even when the call itself succeeded. The record is
    // changed only after the disk, so a refused rename leaves the node as it was.
    if (!DoSHFileOp(this, FO_RENAME, oldName, newName, aborted) || aborted)
        return refuse();
    ChangeNodeInfo(Node, Text);
    nameChanged_ = true;
    return true;
}

void TDirectoryTreeView::ChangeNodeInfo(QTreeWidgetItem* Node, const QString& NewName)
{
    NodeInfo* info = InfoOf(Node);
    if (!info)
        return;
    setUpdatesEnabled(false);
    info->RelativeId = NewName;
    info->DisplayName = NewName;
    // Works because Enumerate builds folder paths without a trailing slash; with one, path() would
    // give the folder itself and not its parent.
    info->ParsingName = QFileInfo(info->ParsingName).path() + u'/' + NewName;
    if (!info->AbsoluteIds.isEmpty())
        info->AbsoluteIds.last() = NewName;
    restoring_ = true;
    Node->setText(0, ShownName(NewName));
    restoring_ = false;
    // The children are filled again from the renamed folder on the next expansion.
    qDeleteAll(Node->takeChildren());
    SetNodeImages(Node);
    if (Node == currentItem())
        selectedDir_ = info->ParsingName;
    // The parent's children stay in order.
    if (QTreeWidgetItem* parent = Node->parent()) {
        // Read before the node is taken out, as removing the current node makes another one
        // current; it is selected again once it is back in place.
        const bool current = Node == currentItem();
        parent->removeChild(Node);
        int at = 0;
        // Stops at the first sibling that does not sort before the new name. Renaming b to d among
        // a, b, c leaves a and c, so at ends at 2 and the order is a, c, d. FindChildNode would
        // miss nodes if the renamed one stayed where it was.
        while (at < parent->childCount() && CompareIDs(*InfoOf(parent->child(at)), *info) < 0)
            ++at;
        parent->insertChild(at, Node);
        if (current)
            setCurrentItem(Node);
    }
    setUpdatesEnabled(true);
}
