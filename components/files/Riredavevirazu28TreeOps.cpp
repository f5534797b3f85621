// The folder tree's folder operations: rename, new folder, delete, cut/copy/paste, drag and drop,
// tree size, folder contents, network drives and properties. Every change goes through
// DoSHFileOp, which never replaces without asking, never puts a folder into itself and deletes
// to the trash; afterwards the tree rebuilds itself and reopens the folder concerned.
#include "components/files/Riredavevirazu28Tree.h"
#include "components/files/ShownName.h"

#include "components/files/Riredavevirazu28NetPath.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "components/files/Riredavevirazu28Support.h"
#include "platform/DialogService.h"
#include "platform/FileClipboard.h"
#include "platform/FolderScan.h"
#include "platform/NumberFormat.h"
#include "platform/ShellInfo.h"
#include "platform/SystemReason.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using platform::DialogService;
using platform::MsgDlgType;

namespace {

// Edit and AddNewNode both refuse a name holding one of these. The "/" has to be among them,
// because both append the name to a parent path and mean exactly one level.
const QString kInvalidDirChars = QStringLiteral("\\*?/=\"<>|:,;+^");

void ShowErrorOk(const QString& text)
{
    DialogService::MessageDlg(text, QStringLiteral("Error"), MsgDlgType::mtError, platform::mbOK);
}

// Is candidate the folder itself or inside it? Both resolved, so links and "." cannot hide it.
bool IsSameOrInside(const QString& folder, const QString& candidate)
{
    const QString f = QFileInfo(DelSlash(folder)).canonicalFilePath();
    const QString c = QFileInfo(DelSlash(candidate)).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist. Such a pair counts as unrelated,
    // and the caller goes on to DoSHFileOp.
    if (f.isEmpty() || c.isEmpty())
        return false;
    // The slash added to the folder keeps siblings apart: "/d/abc" starts with "/d/ab" but not
    // with "/d/ab/".
    return c == f || c.startsWith(AddSlash(f));
}

QString NameOf(const QString& path)
{
    // fileName() of a path ending in "/" is empty, so the slash goes first.
    return QFileInfo(DelSlash(path)).fileName();
}

} // namespace

// ---- in-place rename ----

bool TFbDirTree21::CanEdit(QTreeWidgetItem* Node) const
{
    // Level 1 is a volume, so only folders below a volume can be renamed; "My Computer" and the
    // volumes keep their text.
    return Node && Node->parent() && Level(Node) >= 2 && !ReadOnly;
}

void TFbDirTree21::StartEdit(QTreeWidgetItem* Node)
{
    if (!CanEdit(Node))
        return;
    // Qt opens an editor only on an item with this flag. It is set here, once CanEdit has agreed,
    // and must be there before editItem.
    Node->setFlags(Node->flags() | Qt::ItemIsEditable);
    setCurrentItem(Node);
    editItem(Node, 0);
}

// Carries out a rename once the new name is known. It works with paths, not with the node, because
// a successful rename rebuilds the tree. Each way out clears newFolderNaming_, so that the mark
// does not carry over to the next rename and skip its question.
void TFbDirTree21::Edit(QTreeWidgetItem* Node, const QString& Edited)
{
    if (!Node || Level(Node) < 2) {
        newFolderNaming_ = false;
        return;
    }
    // The editor starts from the name as shown: left so, it is the folder's own name.
    const QString Text = NameFromShown(Edited, NameOf(GetPathFromNode(Node)));
    // An empty name only beeps, one with a refused character is also shown back to the user;
    // neither reaches the disk.
    if (Text.isEmpty() || StrContains(Text, kInvalidDirChars)) {
        QApplication::beep();
        if (!Text.isEmpty())
            ShowErrorOk(esInvalidDirName + QStringLiteral("\r") + Text);
        newFolderNaming_ = false;
        return;
    }
    QString oldPath = GetPathFromNode(Node);
    if (oldPath.isEmpty()) {
        newFolderNaming_ = false;
        return;
    }
    WaitCursor wait;
    oldPath = DelSlash(oldPath);
    // Needs oldPath without its trailing slash: path() of "/d/a/b" is the parent "/d/a", which
    // with "c" gives "/d/a/c", while path() of "/d/a/b/" would be the folder itself.
    const QString newPath = AddSlash(QFileInfo(oldPath).path()) + Text;
    // Set when AddNewNode chose the name itself: the user is then naming a folder just made, and
    // no confirmation is asked.
    bool go = newFolderNaming_;
    if (!go) {
        const QString question = esConfirmRename + QStringLiteral("\r\r") + QStringLiteral("    ")
                                 + ewFrom + NameOf(oldPath) + QStringLiteral("\r")
                                 + QStringLiteral("    ") + ewTo + NameOf(newPath);
        go = DialogService::MessageDlg(question, QStringLiteral("Confirm"),
                                       MsgDlgType::mtConfirmation, platform::mbYes | platform::mbNo,
                                       this)
             == platform::mrYes;
    }
    if (go) {
        bool aborted = false;
        if (DoSHFileOp(this, FO_RENAME, oldPath, newPath, aborted)) {
            // From here on only newPath is used, since Node belongs to the tree as it was before
            // the rebuild. The file list follows to the new path, as the old one no longer exists.
            ReLoad();
            OpenPath(newPath);
            if (fileList_)
                fileList_->SetDirectory(newPath);
        }
    }
    newFolderNaming_ = false;
}

// ---- new folder and delete ----

bool TFbDirTree21::AddNewNode(QTreeWidgetItem* Node, const QString& Name)
{
    // A null Node means the current one; with neither there is no parent folder to work in.
    QTreeWidgetItem* node = Node ? Node : currentItem();
    if (!node)
        return false;
    if (node == Root()) {
        ShowErrorOk(ewError + esCannotAddDrv);
        return false;
    }
    QString name = Name;
    // No name given means the language's default name, which the user is to replace at once. The
    // mark tells Edit not to ask for confirmation of that first rename.
    if (name.isEmpty()) {
        name = esNewFolder;
        newFolderNaming_ = true;
    }
    const QString base = AddSlash(GetPathFromNode(node));
    if (base.isEmpty())
        return false;
    const QString full = AddSlash(base + name);
    if (StrContains(name, kInvalidDirChars)) {
        QApplication::beep();
        ShowErrorOk(esInvalidChars);
        return false;
    }
    // exists() follows links and is false for a broken one, so isSymLink() is asked as well; the
    // name is taken in both cases.
    if (QFileInfo(DelSlash(full)).exists() || QFileInfo(DelSlash(full)).isSymLink())
        return false;  // an existing folder is not made again, and nothing is said
    // Makes one level only, and the process's umask narrows the 0777. errno is copied first thing
    // after a failure, before the dialog's own calls can change it.
    if (::mkdir(QFile::encodeName(DelSlash(full)).constData(), 0777) != 0) {
        // Refused by the system (a read-only folder, a full disk): said, and nothing changes.
        const int err = errno;
        DialogService::MessageDlg(
            QStringLiteral("Cannot make the folder \"%1\": %2.")
                .arg(name, platform::SystemReason(err)),
            QStringLiteral("Error Making Folder"), MsgDlgType::mtError, platform::mbOK, this);
        return false;
    }
    ReLoad();
    // Has to come before the editing below, which works on the current item and so relies on the
    // new folder having been selected here.
    OpenPath(full);
    // The text of the language in use, so that every language edits its new folder at once.
    if (currentItem() && name == esNewFolder)
        StartEdit(currentItem());
    return true;
}

bool TFbDirTree21::DeleteNode(QTreeWidgetItem* Node)
{
    // The root node and the volumes are never deleted; the call returns false without a message.
    if (!Node || Level(Node) < 2)
        return false;
    WaitCursor wait;
    QString path = GetPathFromNode(currentItem() ? currentItem() : Node);
    bool ok = false;
    // Three outcomes: an existing folder goes to DoSHFileOp, a path that is no longer a folder
    // gives a beep and a message, and an empty path just returns false.
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        path = DelSlash(path);
        bool aborted = true;
        ok = DoSHFileOp(this, FO_DELETE, path, QString(), aborted);
        if (ok) {
            // The parent is read while Node still exists, and the selection moves to it first, so
            // that the current item is not the one about to be deleted.
            QTreeWidgetItem* parent = Node->parent();
            if (parent)
                setCurrentItem(parent);
            // Deleting the item also takes it and its children out of the widget, so this
            // operation needs no rebuild of the tree.
            delete Node;
            if (parent) {
                // Path and file list are brought in line with the parent here, so that neither
                // keeps pointing at the deleted folder.
                selectedPath_ = SelectionPathText(parent);
                if (fileList_)
                    fileList_->SetDirectory(selectedPath_);
            }
        }
    } else if (!path.isEmpty()) {
        QApplication::beep();
        ShowErrorOk(path + esNotFound);
    }
    return ok;
}

// ---- cut, copy and paste ----

void TFbDirTree21::CutOrCopyNode(int Mode)
{
    // Cleared first: if nothing can be taken, clipPath_ may still hold an earlier folder, but
    // PasteNode sees -1 and does nothing. An empty selectedPath_ is the root node, which cannot be
    // cut or copied.
    clipOperation_ = toNone;
    if (currentItem() && !selectedPath_.isEmpty()) {
        // A path is kept, not a node pointer, so the clip outlives every rebuild of the tree
        // between the cut or copy and the paste.
        clipPath_ = selectedPath_;
        clipOperation_ = Mode;
        clipPending_ = true;
    }
}

void TFbDirTree21::PasteNode()
{
    if (currentItem() && !selectedPath_.isEmpty() && !clipPath_.isEmpty()
        && (clipOperation_ == toCopy || clipOperation_ == toMove)) {
        // The selected folder is the target, and the slash says that the clip goes into it: with
        // "/d/a" copied and "/d/b" selected, destPath_ is "/d/b/".
        destPath_ = AddSlash(selectedPath_);
        bool aborted = false;
        const unsigned op = clipOperation_ == toCopy ? FO_COPY : FO_MOVE;
        // The platform refuses a folder into itself as well; the tree says so in its own words.
        const bool ok = !IsSameOrInside(clipPath_, destPath_)
                        && DoSHFileOp(this, op, DelSlash(clipPath_), destPath_, aborted);
        // The test for a folder inside itself comes first, and when it hits, DoSHFileOp is not
        // called at all. Either kind of failure ends in the same message, with the tree left as it
        // is.
        if (ok) {
            ReLoad();
            OpenPath(destPath_);
        } else {
            ShowErrorOk(esFileOpFailed);
        }
    }
    // Only the pending mark goes. clipPath_ and clipOperation_ stay, so the same folder can be
    // pasted again elsewhere.
    clipPending_ = false;
}

// ---- drag and drop ----

void TFbDirTree21::StartNodeDrag(Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (!DragDropEnabled)
        return;
    // A press beside every label and icon finds no node and disarms the drag, so that moving the
    // mouse afterwards starts nothing.
    dragNode_ = NodeOnItemAt(X, Y);
    if (!dragNode_) {
        dragArmed_ = false;
        return;
    }
    // Only a drag that really starts takes the node (below): a press alone changes nothing that
    // a paste uses.
    setCurrentItem(dragNode_);
    // mouseMoveEvent measures the distance from this point, and DragStarted reads the keys kept
    // beside it.
    pressPos_ = QPoint(X, Y);
    pressShift_ = Shift;
    dragArmed_ = true;
}

void TFbDirTree21::DragStarted()
{
    if (!dragNode_)
        return;
    sourcePath_ = GetPathFromNode(dragNode_);
    // What counts is Ctrl at the press, not at the drop. DragDrop later reads DragOperation to
    // choose between copy and move.
    DragOperation = (pressShift_ & Qt::ControlModifier) ? toCopy : toMove;
}

void TFbDirTree21::mouseMoveEvent(QMouseEvent* event)
{
    // Moves that cannot start a drag go to the base class; once a drag is armed, those below the
    // threshold are swallowed.
    if (!dragArmed_ || !(event->buttons() & Qt::LeftButton) || !dragNode_) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // With a platform distance of 10 the threshold is 18, measured as horizontal plus vertical: 10
    // right and 7 down (17) is still a click, 10 and 8 (18) starts the drag.
    const int threshold = QGuiApplication::styleHints()->startDragDistance() + 8;
    if ((event->position().toPoint() - pressPos_).manhattanLength() < threshold)
        return;
    // Disarmed before exec(), which handles events until the drop; a further move must not start a
    // second drag. DragStarted comes next because the lines below use the source path and
    // operation it sets.
    dragArmed_ = false;
    DragStarted();
    auto* drag = new QDrag(this);
    drag->setMimeData(platform::MimeForFiles({DelSlash(sourcePath_)}, DragOperation == toMove));
    // The icon is read before exec(), because a drop on this tree rebuilds it while exec() is
    // still running.
    drag->setPixmap(dragNode_->icon(0).pixmap(16, 16));
    // The result is not used: for a drop on the tree, DragDrop does the work on the disk.
    drag->exec(Qt::CopyAction | Qt::MoveAction,
               DragOperation == toCopy ? Qt::CopyAction : Qt::MoveAction);
}

void TFbDirTree21::DragOver(QObject* Source, int X, int Y, bool& Accept)
{
    // With DragDropEnabled the handler is only informed, since Accept is set anew below. With it
    // off, the handler's answer stands.
    if (OnDragOver)
        OnDragOver(this, Source, X, Y, Accept);
    if (!DragDropEnabled)
        return;
    Accept = false;
    const bool fromTree = qobject_cast<TFbDirTree21*>(Source) != nullptr;
    const bool fromList = fileList_ && Source == fileList_;
    if (!fromTree && !fromList)
        return;
    // Nodes are the only targets: empty space and the dragged node itself are refused.
    dropNode_ = itemAt(X, Y);
    if (!dropNode_ || dropNode_ == dragNode_)
        return;
    // A folder never goes into itself or into one of its own sub-folders.
    if (fromTree) {
        // Asked of the tree the drag came from, which may be a different one from this.
        const QString source = static_cast<TFbDirTree21*>(Source)->SourcePath();
        if (IsSameOrInside(source, GetPathFromNode(dropNode_)))
            return;
    }
    Accept = true;
}

void TFbDirTree21::DragDrop(QObject* Source, int X, int Y)
{
    // Carries out a drop from a folder tree or from the linked file list. A tree gives one folder,
    // the list its selected files, and both go into the folder of the node under the mouse. The
    // operation comes from DragOperation, set when the drag began. Tree and list are refreshed
    // afterwards, also when an operation failed, since part of it may have been done.
    if (!DragDropEnabled || !currentItem())
        return;
    // On the node's icon, its label or right of it.
    dropNode_ = itemAt(X, Y);
    if (dropNode_) {
        // Refused before destPath_ changes and without a rebuild.
        if (ReadOnly)
            return;
        destPath_ = AddSlash(GetPathFromNode(dropNode_));
        if (!destPath_.isEmpty()) {
            const unsigned op = DragOperation == toCopy ? FO_COPY : FO_MOVE;
            if (auto* tree = qobject_cast<TFbDirTree21*>(Source)) {
                // Lets waiting events, such as repaints, run before a possibly long operation.
                // What follows uses paths only, so it does not depend on dropNode_ surviving this.
                QCoreApplication::processEvents();
                const QString source = tree->SourcePath();
                bool aborted = false;
                // DragOver has tested this already, but DragDrop can also be called directly, and
                // destPath_ is only settled here.
                const bool ok = !IsSameOrInside(source, destPath_)
                                && DoSHFileOp(this, op, DelSlash(source), destPath_, aborted);
                if (!ok)
                    ShowErrorOk(esFileOpFailed);
            } else if (fileList_ && Source == fileList_) {
                // All paths are collected before the first file is touched, so the loop below does
                // not depend on row numbers that a refresh of the list could shift.
                QStringList sources;
                // Without a current row nothing is collected, and the warning below appears.
                if (fileList_->ItemIndex() >= 0) {
                    // Folder rows are dropped from the selection; the files go one by one.
                    QItemSelectionModel* sel = fileList_->selectionModel();
                    for (int row : fileList_->SelectedRows()) {
                        const TFbListItem item = fileList_->Items(row);
                        if (item.SubItems.value(5).toUpper() == u"DIR") {
                            sel->select(fileList_->model()->index(row, 0),
                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
                            continue;
                        }
                        const QString full = item.SubItems.value(4);
                        if (!full.isEmpty())
                            sources << full;
                    }
                }
                if (sources.isEmpty()) {
                    DialogService::MessageDlg(esNoFileSelected, QStringLiteral("Warning"),
                                              MsgDlgType::mtWarning, platform::mbOK);
                    // Nothing has changed on the disk, so the rebuild and OnDragDrop are skipped.
                    return;
                }
                // Into the folder, never onto a name in it: a folder already there under a
                // file's name is refused, not filled.
                for (const QString& source : sources) {
                    QCoreApplication::processEvents();
                    bool aborted = false;
                    // The result is not looked at, so one file that fails does not keep the rest
                    // from being tried.
                    DoSHFileOp(this, op, source, destPath_, aborted);
                }
            }
        }
    }
    QCoreApplication::processEvents();
    ReLoad();
    OpenPath(destPath_);
    if (fileList_) {
        fileList_->SetDirectory(destPath_);
        fileList_->UpdateFileList();
    }
    // Runs last, once tree and list have been refreshed; the early returns above never reach it.
    if (OnDragDrop)
        OnDragDrop(this, Source, X, Y);
}

void TFbDirTree21::dragEnterEvent(QDragEnterEvent* event)
{
    // source() is null for a drag from another application, so only drags begun in this one get
    // in. Whether a given node takes the drop is decided on each move, by DragOver.
    if (event->source())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFbDirTree21::dragMoveEvent(QDragMoveEvent* event)
{
    bool accept = false;
    const QPoint p = event->position().toPoint();
    DragOver(event->source(), p.x(), p.y(), accept);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFbDirTree21::dropEvent(QDropEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The drop lands on the node under the mouse, as selecting it would.
    DragDrop(event->source(), p.x(), p.y());
    event->acceptProposedAction();
}

// ---- tree size ----

double TFbDirTree21::GetTreeSize()
{
    QString path;
    QString title;
    qint64 size = 0;
    {
        // The block ends the wait cursor before the dialog opens, so the user does not answer it
        // under a busy cursor.
        WaitCursor wait;
        QTreeWidgetItem* node = currentItem();
        path = GetPathFromNode(node);
        size = platform::TreeSize(path);
        // Without a node the level is -1, which, like the root's 0, leaves the title empty.
        const int level = node ? Level(node) : -1;
        if (level == 1)
            title = ewDrive + path;
        else if (level >= 2)
            title = ewFolder + NameOf(path) + u'"';
    }
    const QString bytes = platform::Format(QStringLiteral("%0.0n Bytes"), {double(size)});
    // 1 to 1023 bytes count as a full KB, so a small folder does not show a fraction; 0 stays
    // 0.00, and 1536 bytes give 1.50.
    const double kb = (size > 0 && size < 1024) ? 1.0 : double(size) / 1024.0;
    // Above 99999 KB the unit changes: 104857600 bytes are 102400 KB, shown as 100.00 MB.
    const QString unit = kb > 99999 ? platform::Format(QStringLiteral("%.2n MB"), {kb / 1024.0})
                                    : platform::Format(QStringLiteral("%.2n KB"), {kb});
    const QString text = QStringLiteral("===== ") + esTreeSize + QStringLiteral(" =====")
                         + QStringLiteral("\r\r") + title + QStringLiteral("\r") + esAllSubDir
                         + QStringLiteral("\r") + QStringLiteral(" =  ") + bytes
                         + QStringLiteral("\r") + QStringLiteral("     (i.e. ") + unit
                         + QStringLiteral(" )");
    DialogService::MessageDlg(text, QStringLiteral("Information"), MsgDlgType::mtInformation,
                              platform::mbOK, this);
    return double(size);
}

// ---- folder contents ----

void TFbDirTree21::SHowFolderContents()
{
    // Kept before the tree collapses: OpenFileListDlg lists this folder, and OKBtnClick opens it
    // again at the end.
    contentsFolder_ = selectedPath_;
    QTreeWidgetItem* node = currentItem();
    const int level = node ? Level(node) : 0;
    QString suffix;
    if (level == 1)
        suffix = QStringLiteral("\" ") + AddSlash(contentsFolder_) + QStringLiteral(" \"");
    else if (level >= 2)
        suffix = QStringLiteral("\" ../") + NameOf(contentsFolder_) + QStringLiteral(" \"");
    collapseAll();
    OpenFileListDlg(this);
    // The panel is a child inside the tree and has no window frame, so the title is also copied to
    // the label found under the name "Caption". For "/home/ann/docs" it ends in " ../docs ".
    if (contentsForm_)
        contentsForm_->setWindowTitle(QStringLiteral("Files in ") + suffix);
    if (auto* caption = contentsForm_ ? contentsForm_->findChild<QLabel*>(QStringLiteral("Caption"))
                                      : nullptr)
        caption->setText(contentsForm_->windowTitle());
}

void TFbDirTree21::OpenFileListDlg(QObject*)
{
    // At most one panel exists: an open one is closed first, which also resets the three pointers
    // filled below.
    CloseContents();
    contentsForm_ = new QFrame(viewport());
    contentsForm_->setObjectName(QStringLiteral("ContentsForm"));
    contentsForm_->setFrameShape(QFrame::StyledPanel);
    contentsForm_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(contentsForm_);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // The title bar of a small tool window, inside the tree.
    auto* caption = new QLabel(contentsForm_);
    // SHowFolderContents finds the label by this name; without it the caption would stay empty.
    caption->setObjectName(QStringLiteral("Caption"));
    caption->setStyleSheet(QStringLiteral("background:#0a246a;color:white;padding:1px 3px;"));
    layout->addWidget(caption);
    contentsList_ = new QListWidget(contentsForm_);
    contentsList_->setObjectName(QStringLiteral("ContentsList"));
    contentsList_->setViewMode(QListView::ListMode);
    contentsList_->setToolTip(QStringLiteral("LeftClick - Select\rDblClick  - Open"));
    contentsList_->setIconSize(QSize(16, 16));
    layout->addWidget(contentsList_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    contentsOKButton_ = new QPushButton(QStringLiteral("&OK"), contentsForm_);
    contentsOKButton_->setObjectName(QStringLiteral("ContentsOKButton"));
    contentsOKButton_->setMinimumSize(60, 22);
    bottom->addWidget(contentsOKButton_);
    bottom->addSpacing(19);
    layout->addLayout(bottom);
    connect(contentsOKButton_, &QPushButton::clicked, this, &TFbDirTree21::OKBtnClick);
    connect(contentsList_, &QListWidget::itemDoubleClicked, this, &TFbDirTree21::FileViewDblClick);

    {
        WaitCursor wait;
        const QString folder = AddSlash(contentsFolder_);
        QStringList names;
        platform::ForEachFile(folder, [&](const QString& name) { names << name; });
        names.sort(Qt::CaseInsensitive);
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(
                platform::SystemIcon(platform::SystemIconIndex(folder + name, false)),
                ShownName(name));
            // The row's text is the name as shown, which may differ from the real one, so the
            // handlers read the full path from here.
            item->setData(Qt::UserRole, folder + name);
            contentsList_->addItem(item);
        }
    }
    // NoUpdate makes the first row current without selecting it. Both handlers ask for a selected
    // row, so pressing OK straight away chooses no file.
    if (contentsList_->count() > 0)
        contentsList_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    contentsForm_->setGeometry(viewport()->rect());
    // A child widget added to a visible parent stays hidden until it is shown explicitly.
    contentsForm_->show();
}

void TFbDirTree21::FileViewDblClick()
{
    if (!contentsList_ || !contentsList_->currentItem() || !contentsList_->currentItem()->isSelected())
        return;
    const QString file = contentsList_->currentItem()->data(Qt::UserRole).toString();
    // The panel is out of the way while the file is being opened, then returns, so that more files
    // can be opened from it.
    contentsForm_->hide();
    const QFileInfo fi(file);
    // Name and folder are passed apart: "/d/a.txt" becomes "a.txt" and "/d/".
    ExecuteFile(QStringLiteral("Open"), fi.fileName(), QString(), AddSlash(fi.path()), 5);
    contentsForm_->show();
}

void TFbDirTree21::OKBtnClick()
{
    if (contentsList_ && contentsList_->currentItem() && contentsList_->currentItem()->isSelected()) {
        // Must come before CloseContents, which sets contentsList_ to null.
        SetSelectedFile(contentsList_->currentItem()->data(Qt::UserRole).toString());
        if (OnFileChange)
            OnFileChange(this, selectedFile_);
    }
    CloseContents();
    // SHowFolderContents collapsed the tree; this brings the folder back into view, with or
    // without a chosen file.
    OpenPath(contentsFolder_);
}

void TFbDirTree21::CloseContents()
{
    if (!contentsForm_)
        return;
    contentsForm_->hide();
    // OKBtnClick runs inside the clicked signal of a button that belongs to this form. Deleting
    // the form at once would destroy the sender in the middle of its signal, so it is hidden now
    // and deleted from the event loop. The null pointers mark the panel as closed.
    contentsForm_->deleteLater();
    contentsForm_ = nullptr;
    contentsList_ = nullptr;
    contentsOKButton_ = nullptr;
}

// ---- network drives and properties ----

void TFbDirTree21::ConnectNetResource(QObject*)
{
    // Made on first use and then kept, with the tree as its owner.
    if (!netPathDlg_)
        netPathDlg_ = new TNetPathDlg(this);
    if (!netPathDlg_->Execute())
        return;
    // Mapping is refused on this system with its own message; only a success would reload.
    if (ConnectDrive(netPathDlg_->DrvLetter(), netPathDlg_->NetPath(), true,
                     netPathDlg_->Reconnect())
        != 0)
        return;
    ReLoad();
    if (QTreeWidgetItem* root = Root()) {
        root->setExpanded(true);
        if (root->childCount() > 0) {
            // The last volume in the list is taken as the one just connected.
            QTreeWidgetItem* last = root->child(root->childCount() - 1);
            setCurrentItem(last);
            // Set by hand along with the current item, as DeleteNode does, so that the path and
            // the file list match the new selection.
            selectedPath_ = MakePath(last);
            if (fileList_)
                fileList_->SetDirectory(selectedPath_);
        }
    }
}

void TFbDirTree21::DisConnectNetResource(QObject*)
{
    // There is no disconnect dialog to run: the same refusal as mapping, and a failure, so
    // nothing reloads.
    ConnectDrive(QString(), QString(), true, false);
}

void TFbDirTree21::ShowNodeProperties()
{
    // Nothing is shown for the root node, whose path is empty. "/" is passed unchanged, being
    // nothing but its slash.
    if (currentItem() && !selectedPath_.isEmpty())
        ShowProperties(selectedPath_ == u"/" ? selectedPath_ : DelSlash(selectedPath_));
}
