// The file list's operations on the files it shows: new folder, in-place rename, delete (to the
// trash, or for good with Shift+Del), cut/copy/paste through the list's file clipboard and the
// system clipboard, view, find, properties, the shortcut keys, drops from other programs, the
// drag start towards the folder tree and the row colours. Every change goes through DoSHFileOp
// and ends with the list read again and the linked combo or tree refreshed.
#include "components/files/Riredavevirazu28.h"
#include "components/files/ShownName.h"

#include "components/files/Riredavevirazu28ListPopUp.h"
#include "components/files/Riredavevirazu28Model.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "components/files/Riredavevirazu28Support.h"
#include "components/files/Riredavevirazu28Tree.h"
#include "platform/Colors.h"
#include "platform/DialogService.h"
#include "platform/DirectoryReader.h"
#include "platform/FileClipboard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

using platform::DialogService;
using platform::MsgDlgType;

int DragOperation = 2;

namespace {

// What View opens, in the order of the earlier program's table; all but the last two can go to
// the clipboard as contents.
constexpr const char* kViewable[] = {
    ".C", ".CPP", ".DPK", ".DPR", ".H", ".HPP", ".BPK", ".BPR", ".INF", ".INI", ".PAS", ".PRG",
    ".TXT", ".DOC", ".RTF", ".WRI", ".BMP", ".GIF", ".JPG", ".TIFF", ".PNG", ".WMF", ".ICO",
    ".HTML", ".HTM"};
constexpr int kContentsViewable = 23;

void Warn(const QString& text)
{
    DialogService::MessageDlg(text, QStringLiteral("Warning"), MsgDlgType::mtWarning,
                              platform::mbOK);
}

unsigned FileOpOf(int operation)
{
    switch (operation) {
    case 0: return FO_COPY;
    case 1: return FO_DELETE;
    case 2: return FO_MOVE;
    case 3: return FO_RENAME;
    default: return 0;
    }
}

} // namespace

bool TFbFilelistView28::IsViewable(const QString& Ext)
{
    const QString up = Ext.toUpper();
    return std::any_of(std::begin(kViewable), std::end(kViewable),
                       [&](const char* e) { return up == QLatin1String(e); });
}

bool TFbFilelistView28::IsContentsViewable(const QString& Ext)
{
    const QString up = Ext.toUpper();
    return std::any_of(std::begin(kViewable), std::begin(kViewable) + kContentsViewable,
                       [&](const char* e) { return up == QLatin1String(e); });
}

// The folder shown must be a folder that can be read: the process's current folder is never
// set to find that out.
bool TFbFilelistView28::DirectoryUsable() const
{
    const QFileInfo fi(directory_);
    return !IsMyComputer(directory_) && fi.isDir() && fi.isReadable();
}

QStringList TFbFilelistView28::SelectedPaths(bool skipParent)
{
    QStringList paths;
    for (int row : SelectedRows()) {
        const TFileInfo* r = Record(row);
        if (!r)
            continue;
        if (r->Name == u"..") {
            if (skipParent)
                selectionModel()->select(model_->index(row, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            continue;
        }
        paths << r->FullPath;
    }
    return paths;
}

void TFbFilelistView28::RefreshPartners(const QString& Path)
{
    TFbFileListPartner* partner = dirTreeCombo_.Get();
    if (!partner)
        partner = dirTree_.Get();
    if (!partner)
        return;
    partner->ReLoad();
    partner->OpenPath(Path);
}

// ---- new folder and rename ----

void TFbFilelistView28::NewFolder()
{
    if (!DirectoryUsable())
        return;
    const QString base = SlashSep(directory_, LoadFbString(language_, TFbMsgId::esNewFolder));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'(' + QString::number(n) + u')';
    if (!QDir().mkdir(name))
        return;
    UpdateFileList();
    selectionModel()->clearSelection();
    for (int i = 0; i < itemCount_; ++i) {
        if (records_[size_t(i)].FullPath == name) {
            SetItemFocused(i);
            CanEdit(i);
            StartEditing(i);
            break;
        }
    }
    RefreshPartners(name);
}

void TFbFilelistView28::StartEditing(int row)
{
    editingRow_ = row;
    const QModelIndex index = model_->index(row, 0);
    setCurrentIndex(index);
    edit(index);
}

void TFbFilelistView28::RenameFile()
{
    const int row = ItemIndex();
    const TFileInfo* r = Record(row);
    if (!r)
        return;
    if (!ReadOnly && r->AttrText.toUpper() != u"R") {
        editPath_ = r->FullPath;
        CanEdit(row);
        StartEditing(row);
    } else {
        Warn(LoadFbString(language_, TFbMsgId::esReadOnly));
    }
}

bool TFbFilelistView28::CanEdit(int Row)
{
    if (ReadOnly || !shortCuts_.Actions.Contains(vaRename))
        return false;
    const TFileInfo* r = Record(ItemIndex());
    if (r)
        editPath_ = r->FullPath;
    const TFileInfo* edited = Record(Row);
    return edited && edited->Name != u"..";
}

void TFbFilelistView28::Edit(int Row, const QString& Text)
{
    editingRow_ = -1;
    if (!shortCuts_.Actions.Contains(vaRename))
        return;
    WaitCursor wait;
    const TFileInfo* r = Record(Row);
    if (!r || editPath_.isEmpty() || Text.isEmpty())
        return;
    const QString name = NameFromShown(Text, QFileInfo(editPath_).fileName());
    // A name, never a path: "dir/a.txt" or "../a.txt" would move the file away.
    if (name.contains(u'/')) {
        QApplication::beep();
        DialogService::MessageDlg(LoadFbString(language_, TFbMsgId::esInvalidDirName)
                                      + QStringLiteral("\r") + name,
                                  QStringLiteral("Error"), MsgDlgType::mtError, platform::mbOK);
        return;
    }
    const QString folder = AddSlash(QFileInfo(editPath_).path());
    const bool isFolder = QFileInfo(editPath_).isDir();
    const QString newName = folder + name;
    // Names differ by case on this system: "a" to "A" is a real rename.
    if (newName == editPath_)
        return;
    if (!FileDirExist(newName)) {
        bool aborted = false;
        DoSHFileOp(this, FO_RENAME, editPath_, newName, aborted);
    }
    UpdateFileList();
    if (isFolder) {
        if (TFbFileListPartner* tree = dirTree_.Get()) {
            tree->ReLoad();
            tree->OpenPath(folder);
        }
    } else if (TFbFileListPartner* combo = dirTreeCombo_.Get()) {
        combo->ReLoad();
        combo->OpenPath(folder);
    }
}

// ---- delete ----

void TFbFilelistView28::DeleteItems()
{
    WaitCursor wait;
    if (!DirectoryUsable())
        return;
    fileClipboard_.clear();
    const QStringList paths = SelectedPaths(true);
    if (!paths.isEmpty()) {
        bool aborted = false;
        QString list;
        for (const QString& p : paths)
            list += AddNullToStr(p);
        DoSHFileOp(this, FO_DELETE, list, QString(), aborted);
    }
    UpdateFileList();
    fileClipboard_.clear();
    RefreshPartners(directory_);
}

void TFbFilelistView28::DeleteForGood()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    WaitCursor wait;
    for (int row : rows) {
        const TFileInfo* r = Record(row);
        if (!r || r->Name == u"..")
            continue;
        if (r->Kind == u"dir")
            break;  // folders are never deleted for good from here
        const QString text = QStringLiteral("Are you sure you want to permanently delete file")
                             + QStringLiteral("\r") + QStringLiteral("  ") + u'"'
                             + Items(row).Caption + QStringLiteral("\"?");
        if (DialogService::MessageDlg(text, QStringLiteral("Confirm"), MsgDlgType::mtConfirmation,
                                      platform::mbYes | platform::mbNo)
            == platform::mrYes) {
            if (!QFile::remove(r->FullPath))
                DialogService::MessageDlg(esCannot + QStringLiteral("Delete") + ewFile
                                              + r->FullPath,
                                          QStringLiteral("Error"), MsgDlgType::mtError,
                                          platform::mbOK);
        }
    }
    UpdateFileList();
}

// ---- cut, copy and paste ----

void TFbFilelistView28::CutCopy(int Mode)
{
    clipOperation_ = -1;
    fileClipboard_.clear();
    fileClipboard_ = SelectedPaths(true);
    clipOperation_ = Mode;
    if (!fileClipboard_.isEmpty())
        CopyToClipboard(fileClipboard_);
}

void TFbFilelistView28::CopyToClipboard(const QStringList& Paths)
{
    // Marked as copied: other programs never move what this list cut, and the list itself
    // pastes from its own file clipboard with its own operation.
    platform::WriteFilesToClipboard(Paths, false);
}

void TFbFilelistView28::PasteFromClipboard()
{
    const platform::FileUriList files = platform::ReadFilesFromClipboard();
    if (files.paths.isEmpty())
        return;
    fileClipboard_ = files.paths;
}

void TFbFilelistView28::Paste()
{
    WaitCursor wait;
    if (!DirectoryUsable())
        return;
    int operation = clipOperation_;
    if (fileClipboard_.isEmpty()) {
        const platform::FileUriList files = platform::ReadFilesFromClipboard();
        if (files.paths.isEmpty()) {
            Warn(LoadFbString(language_, TFbMsgId::esNoFileSelected));
            return;
        }
        PasteFromClipboard();
        // Another program's files are copied unless its clipboard says they were cut: the
        // operation left over from an earlier cut in this list has nothing to do with them.
        operation = files.cut ? 2 : 0;
    }
    if (fileClipboard_.isEmpty()) {
        Warn(LoadFbString(language_, TFbMsgId::esNoFileSelected));
        return;
    }
    const unsigned op = FileOpOf(operation);
    if (op == FO_COPY || op == FO_MOVE) {
        // Into the folder shown, never onto a name in it: a folder of the same name already
        // there is merged after the question (never filled with a second one), a folder in the
        // way of a file is refused, and an entry pasted beside itself gets a free name.
        const QString into = AddSlash(directory_);
        for (const QString& source : fileClipboard_) {
            bool aborted = false;
            DoSHFileOp(this, op, AddNullToStr(DelSlash(source)), AddNullToStr(into), aborted);
        }
    }
    UpdateFileList();
    fileClipboard_.clear();
    RefreshPartners(directory_);
}

void TFbFilelistView28::DropFiles(const QStringList& Paths)
{
    if (Paths.isEmpty())
        return;
    fileClipboard_ = Paths;
    clipOperation_ = 0;
    Paste();
}

// ---- view, find, properties ----

void TFbFilelistView28::ViewFile()
{
    const TFileInfo* r = Record(ItemIndex());
    if (!r || !IsViewable(ExtractFileExt(r->FullPath)))
        return;
    // The desktop's application for the file stands for the fixed Windows programs.
    const QFileInfo fi(r->FullPath);
    ExecuteFile(QStringLiteral("Open"), fi.fileName(), QString(), AddSlash(fi.path()), 5);
}

void TFbFilelistView28::FindFile()
{
    if (hasFocus() || focusPolicy() != Qt::NoFocus)
        ExecuteFile(QStringLiteral("Find"), directory_, QString(), QString(), 1);
}

void TFbFilelistView28::ShowFileProperties()
{
    const TFileInfo* r = Record(ItemIndex());
    if (r && !r->FullPath.isEmpty())
        ShowProperties(r->FullPath);
}

void TFbFilelistView28::SelectAllRows()
{
    if (listCount_ > 0)
        selectAll();
}

// ---- keys ----

void TFbFilelistView28::KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (IsEditing())
        return;
    const TShortCut s = ShortCut(Key, Shift & (Qt::ControlModifier | Qt::ShiftModifier
                                               | Qt::AltModifier | Qt::MetaModifier));
    const TFbFileListShortCuts& k = shortCuts_;
    auto on = [&](TShortCut key, TFbListViewAction action) {
        return key != 0 && s == key && k.Actions.Contains(action);
    };
    if (ItemIndex() >= 0) {
        if (on(k.scCopy, vaCopy))
            CutCopy(0);
        if (on(k.scCut, vaCut))
            CutCopy(2);
        if (on(k.scOpen, vaOpen))
            OpenItem();
        if (on(k.scView, vaView))
            ViewFile();
        if (on(k.scDelete, vaDelete))
            DeleteItems();
        if (on(k.scRename, vaRename))
            RenameFile();
        if (on(k.scPaste, vaPaste)
            && (!fileClipboard_.isEmpty() || !platform::ReadFilesFromClipboard().paths.isEmpty()))
            Paste();
        if (on(k.scNewFolder, vaNewFolder) && !IsMyComputer(directory_))
            NewFolder();
    }
    if (on(k.scBack, vaBack) && !IsMyComputer(directory_))
        OneLevelUp();
    if (on(k.scFindFile, vaFindFile))
        FindFile();
    if (on(k.scRefresh, vaRefresh)) {
        UpdateFileList();
        if (TFbFileListPartner* combo = dirTreeCombo_.Get()) {
            const QString path = combo->SelectedPath();
            combo->ReLoad();
            combo->OpenPath(path);
        }
        if (TFbFileListPartner* tree = dirTree_.Get()) {
            const QString path = tree->SelectedPath();
            tree->ReLoad();
            tree->OpenPath(path);
        }
    }
    if (on(k.scSelectAll, vaSelectAll))
        SelectAllRows();
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && OpenByEnter)
        OpenItem();
    if (Key == Qt::Key_Delete && (Shift & Qt::ShiftModifier))
        DeleteForGood();
}

void TFbFilelistView28::keyPressEvent(QKeyEvent* event)
{
    if (IsEditing()) {
        QTreeView::keyPressEvent(event);
        return;
    }
    KeyDown(event->key(), event->modifiers());
    // Keys the list used are not passed on: the view's own Copy would overwrite the file list
    // on the clipboard with a row's text, and Backspace in "My Computer" is swallowed.
    const TShortCut s = ShortCut(event->key(), event->modifiers());
    const TFbFileListShortCuts& k = shortCuts_;
    for (TShortCut key : {k.scCopy, k.scPaste, k.scCut, k.scOpen, k.scView, k.scNewFolder,
                          k.scSelectAll, k.scDelete, k.scBack, k.scRename, k.scFindFile,
                          k.scRefresh})
        if (key != 0 && key == s)
            return;
    if (event->matches(QKeySequence::Copy) || event->key() == Qt::Key_F4
        || event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter)
        return;
    QTreeView::keyPressEvent(event);
}

// ---- mouse: the drag towards the folder tree ----

void TFbFilelistView28::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (Button != Qt::LeftButton)
        return;
    DragOperation = (Shift & Qt::ControlModifier) ? 0 : 2;
    pressPos_ = QPoint(X, Y);
    const auto* tree = qobject_cast<const TFbDirTree21*>(dirTree_.Get() ? dirTree_.object.data() : nullptr);
    dragArmed_ = ItemIndex() >= 0 && tree && tree->DragDropEnabled;
}

void TFbFilelistView28::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TFbFilelistView28::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragArmed_ || !(event->buttons() & Qt::LeftButton)) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    const int threshold = QGuiApplication::styleHints()->startDragDistance() + 10;
    if ((event->position().toPoint() - pressPos_).manhattanLength() < threshold)
        return;
    dragArmed_ = false;
    QStringList paths;
    for (int row : SelectedRows())
        if (const TFileInfo* r = Record(row); r && r->Name != u"..")
            paths << r->FullPath;
    auto* drag = new QDrag(this);
    drag->setMimeData(platform::MimeForFiles(paths, DragOperation == 2));
    drag->exec(Qt::CopyAction | Qt::MoveAction,
               DragOperation == 0 ? Qt::CopyAction : Qt::MoveAction);
}

// ---- drops from other programs onto the owner window ----

void TFbFilelistView28::WatchOwner()
{
    QWidget* owner = parentWidget();
    if (!owner || owner == dragWindow_)
        return;
    if (dragWindow_)
        dragWindow_->removeEventFilter(this);
    dragWindow_ = owner;
    owner->setAcceptDrops(true);
    owner->installEventFilter(this);
}

bool TFbFilelistView28::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != dragWindow_)
        return QTreeView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        if (e->mimeData()->hasUrls() && !e->source()) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (e->source())
            return false;
        const platform::FileUriList files = platform::FilesFromMime(e->mimeData());
        e->setDropAction(Qt::CopyAction);
        e->accept();
        DropFiles(files.paths);
        return true;
    }
    default:
        return false;
    }
}

// ---- row colours ----

quint32 TFbFilelistView28::RowColor(int Row) const
{
    const quint32 windowText = 0x80000008;  // clWindowText
    const TFileInfo* r = Record(Row);
    if (!LItemColorByATTR || !r)
        return windowText;
    quint32 color = windowText;
    if (r->Attributes & platform::faArchive)
        color = itemColors_.Attr_Archive;
    if (r->Attributes & platform::faHidden)
        color = itemColors_.Attr_Hidden;
    if (r->Attributes & platform::faReadOnly)
        color = itemColors_.Attr_Readonly;
    if (r->Attributes & platform::faSystem)
        color = itemColors_.Attr_System;
    return color;
}

void TFbFilelistView28::contextMenuEvent(QContextMenuEvent* event)
{
    if (!popUpMenuEnabled_ || !popUp_ || IsMyComputer(directory_))
        return;
    popUp_->Popup(event->globalPos().x(), event->globalPos().y());
}
