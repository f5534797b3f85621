#pragma once
// TFbDirTree21PopUp: the folder tree's context menu. Eleven commands in four groups with our
// own glyphs and the tree's current-language captions; each item carries its name (the object
// name) and tag (the action's data), by which ItemOnClick runs the tree's folder operation.
// Popup enables the items from the selected node and the tree's pending cut or copy, then opens
// 10 pixels right of and below the point asked for. The tree makes a new menu at every language
// change.
#include <QMenu>
#include <QPoint>

class TFbDirTree21;

class TFbDirTree21PopUp : public QMenu {
    Q_OBJECT
public:
    explicit TFbDirTree21PopUp(QWidget* owner);

    void SetDirTree(TFbDirTree21* Tree) { dirTree_ = Tree; }
    TFbDirTree21* DirTree() const { return dirTree_; }
    void BuildItems();
    // Sets the enabled states, then opens the menu at (X + 10, Y + 10) (global coordinates).
    void Popup(int X, int Y);
    // The enabled states alone, as Popup sets them.
    void SetEnabledStates();
    void ItemOnClick(QAction* Sender);
    QAction* Item(const QString& Name) const;
    QPoint LastPopupPoint() const { return lastPoint_; }

private:
    QAction* AddNewItem(const QString& Caption, const QString& Name, int Tag, const QString& Bitmap);

    TFbDirTree21* dirTree_ = nullptr;
    QPoint lastPoint_;
};
