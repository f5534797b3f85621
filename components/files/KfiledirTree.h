#pragma once
// TDirectoryTreeView: the second folder tree, over a small namespace of its own in place of the
// desktop shell's: the root "Desktop" (its parsing name the user's Desktop folder) holds
// "Computer", whose children are the mounted volumes, and then the sub-folders of the Desktop
// folder; below a volume or a folder come its sub-folders. Each node owns a record (NodeInfo)
// with its absolute item list (the names from the root down), its relative id, display and
// parsing names and icons; deleting the node frees it.
//
// What callers rely on: children stand in CompareIDs order ("Computer" first, then names by a
// case-insensitive locale comparison, exact order breaking ties), so FindChildNode is a binary
// search. SetSelectedDir selects the node of an existing folder through "Computer" and the
// volume with the longest root, filling levels never expanded on the way; any other path leaves
// the selection as it was. Choosing a node shows its folder in the linked TFileListView. A
// linked folder is shown as a folder and its target listed once; nothing recurses into a link.
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

#include <memory>

class TFileListView;

struct NodeInfo {
    enum class Kind { Desktop, Computer, Volume, Folder };
    Kind kind = Kind::Folder;
    QStringList AbsoluteIds;  // the relative ids from the root's child down to this node
    QString RelativeId;       // a volume's root, a folder's name
    QString DisplayName;
    QString ParsingName;      // the folder's path ("" for "Computer")
    int Icon = -1;
    int OpenIcon = -1;
};

class TDirectoryTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TDirectoryTreeView(QWidget* parent = nullptr);
    ~TDirectoryTreeView() override;

    // ---- properties ----
    TFileListView* FileList() const { return fileList_; }
    void SetFileList(TFileListView* Value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value);
    QColor Color() const;
    void SetColor(const QColor& Value);
    bool ColorChanged() const { return colorChanged_; }
    bool NameChanged() const { return nameChanged_; }

    // ---- selection ----
    void SetSelectedDir(const QString& Path);
    QString GetSelectedDir() const;
    void SetDoNotUpdateFileList(bool Value) { doNotUpdateFileList_ = Value; }
    bool GetDoNotUpdateFileList() const { return doNotUpdateFileList_; }

    // ---- namespace ----
    void SetRootDrivers();
    QTreeWidgetItem* Root() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }
    static NodeInfo* InfoOf(QTreeWidgetItem* Node);
    bool AddFoldersToNode(QTreeWidgetItem* Node);
    bool NeedRefresh(QTreeWidgetItem* Node);
    QTreeWidgetItem* FindChildNode(QTreeWidgetItem* Node, const NodeInfo& Id) const;
    // The order of two items under one parent: negative, 0 or positive.
    static int CompareIDs(const NodeInfo& A, const NodeInfo& B);
    bool HasSubfolders(const NodeInfo& Info) const;
    void SetNodeImages(QTreeWidgetItem* Node);
    void ChangeNodeInfo(QTreeWidgetItem* Node, const QString& NewName);
    // The in-place edit of Node ended with Text; false (old text back) when refused or failed.
    bool Edited(QTreeWidgetItem* Node, const QString& Text);

    // Tests: the Desktop folder instead of the user's; empty restores it.
    static void SetDesktopForTests(const QString& Path);

protected:
    void Change(QTreeWidgetItem* Node);

private:
    std::vector<NodeInfo> Enumerate(const NodeInfo& Parent) const;
    QTreeWidgetItem* NewNode(NodeInfo Info);

    QPointer<TFileListView> fileList_;
    QString selectedDir_;
    bool readOnly_ = false;
    bool doNotUpdateFileList_ = false;
    bool colorChanged_ = false;
    bool nameChanged_ = false;
    bool restoring_ = false;
};
