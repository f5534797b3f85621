#pragma once
// TFbDirTreeCombo28: the folder combo. A read-only line edit that shows the chosen folder's icon
// and name and drops down a folder tree (TFbDirTreeView) from its arrow button (TFbSpeedButton).
// Choosing a folder sets SelectedPath, raises OnPathChange and shows the folder in a linked
// TFbFilelistView28. The drop-down loads as the folder tree does (volumes under "My Computer",
// folders on first expansion, the shared rules of Riredavevirazu28TreeLoad) and is rebuilt when
// folders or volumes change on the disk.
//
// What callers rely on: choosing the root yields the literal "My Computers" for SelectedPath and
// OnPathChange, while a linked list is handed "My Computer" so that it shows the volumes. The
// drop-down is a pop-up window: a click outside it closes it. The combo never changes the
// process's current folder.
#include "components/files/Riredavevirazu28.h"

#include <QIcon>
#include <QPixmap>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

class QTimer;
class TNetPathDlg;
class TNewWindowProc;
class TFbDirTreeCombo28;
namespace platform {
class FolderWatcher;
}

using TPathChangeEvent = std::function<void(QObject* Sender, const QString& SelectedPath)>;

// The drop-down button: the style's combo arrow; a right-button release is swallowed.
class TFbSpeedButton : public QToolButton {
public:
    explicit TFbSpeedButton(QWidget* parent);

    // A picture of one's own in place of the arrow; a null picture is ignored.
    QPixmap Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& Value);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap glyph_;
};

// The combo's drop-down tree, a pop-up window; "open" while enabled and visible.
class TFbDirTreeView : public QTreeWidget {
public:
    explicit TFbDirTreeView(TFbDirTreeCombo28* combo);

    QString NodePath;
    QString SelectedPath;
    QString PrevPath;
    bool ExpandRoot = true;
    bool MouseInside = false;

    QTreeWidgetItem* Root() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }
    QTreeWidgetItem* Selected() const { return currentItem(); }
    bool IsOpen() const { return isEnabled() && isVisible(); }

    void LoadDrives();
    QString MakePath(QTreeWidgetItem* Node);
    void AddSubs(const QString& Path, QTreeWidgetItem* Node);
    void Expanding(QTreeWidgetItem* Node);
    void OpenPath(const QString& Path);
    void SelectPath();
    void CloseTree();
    // The children of Node loaded now when it has none, then Node expanded.
    void Expand(QTreeWidgetItem* Node);
    // Whether (X, Y) lies on a node's label or icon, and which node.
    QTreeWidgetItem* NodeOnItemAt(const QPoint& p) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TFbDirTreeCombo28* combo_;
};

class TFbDirTreeCombo28 : public QLineEdit, public TFbFileListPartner {
    Q_OBJECT
public:
    static const QString MyComputers;  // "My Computers", the root's chosen path

    explicit TFbDirTreeCombo28(QWidget* parent = nullptr);
    ~TFbDirTreeCombo28() override;

    // ---- properties ----
    QString SelectedPath() const override;
    void SetSelectedPath(const QString& Value);
    TFbFilelistView28* FileList() const { return fileList_; }
    void SetFileList(TFbFilelistView28* Value) override;
    bool ExpandRoot() const;
    void SetExpandRoot(bool Value);
    QPixmap Glyph() const { return dropButton_->Glyph(); }
    void SetGlyph(const QPixmap& Value) { dropButton_->SetGlyph(Value); }
    int TreeHeight() const { return treeHeight_; }
    void SetTreeHeight(int Value) { treeHeight_ = Value; }
    QString About() const { return QStringLiteral("Version 2.8.8.6"); }
    void SetAbout(const QString&) {}
    QString InitialDir() const { return initialDir_; }
    TPathChangeEvent OnPathChange;

    TFbSpeedButton* DropButton() const { return dropButton_; }
    TFbDirTreeView* DropTree() const { return dropTree_; }
    TNetPathDlg* NetPathDlg() const { return netPathDlg_; }
    platform::FolderWatcher* Notifier() const { return notifier_; }
    // The picture drawn in the edit: the chosen node's icon; null for none.
    QIcon Icon() const { return icon_; }
    // The hint the combo shows while the drop-down is closed.
    QString HintText() const;

    // ---- operations ----
    void OpenPath(const QString& Path) override;
    void SetInitialDir(const QString& Path);
    void ResetTreeView();
    void BtnClick(QObject* Sender = nullptr);
    void ConnectNetResource(QObject* Sender = nullptr);
    void DisConnectNetResource(QObject* Sender = nullptr);
    void ProcessMsg(long Event);
    QTreeWidgetItem* GetSelected() const;
    void SetSelected(QTreeWidgetItem* Node);
    // The keyboard table; the drop-down hands its keys here too.
    void KeyDown(int Key, Qt::KeyboardModifiers Shift = Qt::NoModifier);
    // A click on an item of the open drop-down: it is chosen.
    void ChooseNode(QTreeWidgetItem* Node);

    // ---- the file list's partner ----
    int SelectedLevel() const override;
    void CollapseSelected() override;
    void ShowMyComputer() override;
    void ReLoad() override { ResetTreeView(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void SetEditRect();
    void ShowSelectedNode();
    void RaisePathChange();
    QString ListPath() const;

    TFbSpeedButton* dropButton_;
    TFbDirTreeView* dropTree_;
    TNewWindowProc* wheelHook_;
    TFbFilelistView28* fileList_ = nullptr;
    QMetaObject::Connection fileListGone_;
    TNetPathDlg* netPathDlg_ = nullptr;
    platform::FolderWatcher* notifier_;
    QTimer* noticeTimer_;
    long pendingNotice_ = 0;
    QIcon icon_;
    int treeHeight_ = 240;
    QString initialDir_;
};
