#pragma once
// TFbDirTree21: the folder tree. Its one root node "My Computer" holds the mounted volumes (in
// place of drive letters), each volume its folders, loaded the first time a node is expanded.
// Choosing a node sets SelectedPath and shows the folder in the linked file list; folder and
// volume changes on the disk rebuild the tree through the platform's folder watcher. The folder
// operations (rename, new, delete, cut/copy/paste, drag and drop, tree size, folder contents,
// network drives, properties) live in Riredavevirazu28TreeOps.cpp, the context menu in
// Riredavevirazu28TreePopUp.
//
// Every node keeps its full path as data: the root "", a volume its mount root with "/", a
// folder its path without a trailing "/". Paths compare exactly ("Data" and "data" are two
// folders); a walk falls back to a match without case only where no exact one exists. The tree
// never changes the process's current folder.
#include "components/files/Riredavevirazu28.h"

#include <QHash>
#include <QPoint>
#include <QTreeWidget>
#include <functional>

class QFrame;
class QListWidget;
class QPushButton;
class QTimer;
class TFbDirTree21PopUp;
class TNetPathDlg;
namespace platform {
class FolderWatcher;
}

using TDirChangeEvent = std::function<void(QObject* Sender, const QString& SelectedPath)>;
using TFileChangeEvent = std::function<void(QObject* Sender, const QString& SelectedFile)>;
using TTVExpandingEvent =
    std::function<void(QObject* Sender, QTreeWidgetItem* Node, bool& AllowExpansion)>;
using TTreeDragOverEvent =
    std::function<void(QObject* Sender, QObject* Source, int X, int Y, bool& Accept)>;
using TTreeDragDropEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y)>;
using TTreeKeyEvent = std::function<void(QObject* Sender, int Key, Qt::KeyboardModifiers Shift)>;

// Operation codes of the clipboard and drag operations: 0 copy, 2 move, -1 none.
enum TFbTreeOp : int { toNone = -1, toCopy = 0, toMove = 2 };

class TFbDirTree21 : public QTreeWidget, public TFbFileListPartner {
    Q_OBJECT
public:
    static const QString MyComputer;  // "My Computer", in every language
    static constexpr int PathRole = Qt::UserRole + 1;  // FolderPathRole of the shared loading rules

    explicit TFbDirTree21(QWidget* parent = nullptr);
    ~TFbDirTree21() override;

    // ---- properties ----
    TFileType FolderType() const { return folderType_; }
    void SetFolderType(TFileType Value) { folderType_ = Value; }
    TFbFilelistView28* FileList() const { return fileList_; }
    void SetFileList(TFbFilelistView28* Value) override;
    TLanguage Language() const { return language_; }
    void SetTvLanguage(TLanguage Value);
    bool PopUpMenuEnabled() const { return popUpMenuEnabled_; }
    void SetPopUpMenuEnabled(bool Value);
    QString SelectedPath() const override { return selectedPath_; }
    void SetSelectedPath(const QString& Value);
    QString SelectedFile() const { return selectedFile_; }
    void SetSelectedFile(const QString& Value);
    QString About() const { return QStringLiteral("Version 2.1.8.6"); }
    void SetAbout(const QString&) {}
    bool DragDropEnabled = true;
    bool ReadOnly = false;
    bool HideSelection() const { return false; }
    int Indent() const { return indentation(); }
    void SetIndent(int Value) { setIndentation(Value); }

    TDirChangeEvent OnDirChange;
    TFileChangeEvent OnFileChange;
    TTVExpandingEvent OnExpanding;  // the tree's own Expanding unless a window replaces it
    TTreeDragOverEvent OnDragOver;
    TTreeDragDropEvent OnDragDrop;
    TTreeKeyEvent OnKeyUp;

    // ---- state the operations share (read by tests and the menu) ----
    bool ClipPending() const { return clipPending_; }
    // What Cut or Copy took, and how it is to be pasted (-1 none, 0 copy, 2 move): kept apart
    // from the drag source, so clicks and drags since never change what a paste pastes.
    QString ClipPath() const { return clipPath_; }
    int ClipOperation() const { return clipOperation_; }
    // The folder a drag that really started took.
    QString SourcePath() const { return sourcePath_; }
    QString DestPath() const { return destPath_; }
    QString PrevPath() const { return prevPath_; }
    QString InitialDir() const { return initialDir_; }
    bool NewFolderNaming() const { return newFolderNaming_; }
    TFbDirTree21PopUp* DirTreePopUp() const { return dirTreePopUp_; }
    platform::FolderWatcher* Notifier() const { return notifier_; }
    TNetPathDlg* NetPathDlg() const { return netPathDlg_; }

    // ---- nodes and loading ----
    QTreeWidgetItem* Root() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }
    QTreeWidgetItem* Selected() const { return currentItem(); }
    static int Level(const QTreeWidgetItem* Node);
    virtual void Loaded();
    void LoadRoot();
    void LoadDrives();
    QString MakePath(QTreeWidgetItem* Node);
    QString GetPathFromNode(QTreeWidgetItem* Node);
    void AddSubs(const QString& Path, QTreeWidgetItem* Node);
    bool HasSubfolders(const QString& Path) const;
    void ReLoad() override;
    void Expanding(QObject* Sender, QTreeWidgetItem* Node, bool& AllowExpansion);
    void OpenPath(const QString& Path) override;
    void SetInitialDir(const QString& Path);
    // A folder or volume event from the watcher (the shell's SHCNE_ codes); others are ignored.
    void ProcessMsg(long Event);
    void InitializeVar();

    // The folder filter: the mask from FolderType, and whether an entry passes it.
    quint32 FolderMask() const;
    static bool PassesFolderFilter(quint32 Attributes, const QString& Name, quint32 Mask);

    // Selects and expands Node, loading its children first.
    void ExpandNode(QTreeWidgetItem* Node);

    // ---- mouse and keys, callable as the user's actions call them ----
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void KeyUp(int Key, Qt::KeyboardModifiers Shift);
    // Whether (X, Y) lies on a node's label or icon.
    QTreeWidgetItem* NodeOnItemAt(int X, int Y) const;
    // The centre of a node's label (tests point the mouse there).
    QPoint NodePoint(QTreeWidgetItem* Node) const;

    // ---- folder operations (Riredavevirazu28TreeOps.cpp) ----
    bool CanEdit(QTreeWidgetItem* Node) const;
    void StartEdit(QTreeWidgetItem* Node);  // in-place editing when CanEdit allows it
    void Edit(QTreeWidgetItem* Node, const QString& Text);
    bool AddNewNode(QTreeWidgetItem* Node, const QString& Name);
    bool DeleteNode(QTreeWidgetItem* Node);
    void CutOrCopyNode(int Mode);
    void PasteNode();
    void DragOver(QObject* Source, int X, int Y, bool& Accept);
    void DragDrop(QObject* Source, int X, int Y);
    double GetTreeSize();
    void SHowFolderContents();
    void OpenFileListDlg(QObject* Sender);
    QFrame* ContentsForm() const { return contentsForm_; }
    QListWidget* ContentsList() const { return contentsList_; }
    QPushButton* ContentsOKButton() const { return contentsOKButton_; }
    void FileViewDblClick();
    void OKBtnClick();
    void ConnectNetResource(QObject* Sender);
    void DisConnectNetResource(QObject* Sender);
    void ShowNodeProperties();
    // The drag start that ends a mouse press: it prepares a drag of the pressed node; Ctrl at
    // the press makes the drag a copy.
    void StartNodeDrag(Qt::KeyboardModifiers Shift, int X, int Y);
    // The mouse moved far enough: the drag begins, and only now takes the pressed node as its
    // source.
    void DragStarted();

    QTreeWidgetItem* itemFromIndexPublic(const QModelIndex& index) const;

    // ---- the file list's partner ----
    int SelectedLevel() const override;
    void CollapseSelected() override;
    void ShowMyComputer() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RebuildPopUp();
    void TellList(bool click);
    QString SelectionPathText(QTreeWidgetItem* node);
    bool IsRemovableWithoutMedia(QTreeWidgetItem* node) const;
    QTreeWidgetItem* FindChild(QTreeWidgetItem* parent, const QString& name) const;
    void CloseContents();
    QString ContentsFolder() const { return contentsFolder_; }

    TFbFilelistView28* fileList_ = nullptr;
    QMetaObject::Connection fileListGone_;
    TNetPathDlg* netPathDlg_ = nullptr;
    QString prevPath_;
    QString selectedPath_;
    QString nodePath_;
    TFbDirTree21PopUp* dirTreePopUp_ = nullptr;
    bool popUpMenuEnabled_ = true;
    bool newFolderNaming_ = false;
    QString selectedFile_;
    QFrame* contentsForm_ = nullptr;
    QListWidget* contentsList_ = nullptr;
    QPushButton* contentsOKButton_ = nullptr;
    QString contentsFolder_;
    QString initialDir_;
    bool clipPending_ = false;
    QString sourcePath_;
    QString clipPath_;
    int clipOperation_ = -1;
    QString destPath_;
    QHash<QString, bool> remoteDrive_;  // by volume root: remote at the last LoadDrives
    QHash<QString, int> driveType_;     // by volume root: the volume's type
    TLanguage language_ = lnSysDefault;
    platform::FolderWatcher* notifier_ = nullptr;
    QTimer* noticeTimer_ = nullptr;
    long pendingNotice_ = 0;
    QTreeWidgetItem* dragNode_ = nullptr;
    QTreeWidgetItem* dropNode_ = nullptr;
    QPoint pressPos_;
    Qt::KeyboardModifiers pressShift_;
    bool dragArmed_ = false;
    TFileType folderType_;
};
