#pragma once
// TFbFilelistView28PopUp: the file list's context menu. Ten commands and the "Send To"
// sub-menu (any folder, clipboard as contents, clipboard as file names, desktop shortcut, then
// the entries of the user's Send To folder, of which this system has none), with our own glyphs
// and the list's current-language captions. Popup enables the items from the selection and the
// clipboards and opens 10 pixels right of and below the point asked for; ItemOnClick runs the
// list's operation by tag, or by the number after "Send_To".
#include <QMenu>
#include <QPoint>
#include <QStringList>

class TFbFilelistView28;

class TFbFilelistView28PopUp : public QMenu {
    Q_OBJECT
public:
    explicit TFbFilelistView28PopUp(QWidget* owner);

    void SetFileListView(TFbFilelistView28* List) { fileListView_ = List; }
    void BuildItems();
    void GetSendToSubMenu();
    void Popup(int X, int Y);
    void SetEnabledStates();
    void ItemOnClick(QAction* Sender);
    QAction* Item(const QString& Name) const;  // in the menu or its sub-menu
    QMenu* SendToMenu() const { return sendTo_; }
    QStringList SendToList() const { return sendToList_; }
    QPoint LastPopupPoint() const { return lastPoint_; }

private:
    QAction* AddNewItem(QMenu* menu, const QString& Caption, const QString& Name, int Tag,
                        const QString& Bitmap);

    TFbFilelistView28* fileListView_ = nullptr;
    QMenu* sendTo_ = nullptr;
    QStringList sendToList_;
    QPoint lastPoint_;
};
