/*
 * Builds the context menu from two constant tables and turns a click back into a call on the
 * attached list. Every command action carries its identity twice, as an object name and as an
 * integer tag: SetEnabledStates finds actions by name, while ItemOnClick goes by tag first and by
 * the digits after "Send_To" second. BuildItems has to run before Popup has anything to show, and
 * again when the language changes, because captions are read only there. Until SetFileListView has
 * supplied a list, states stay as they are and clicks do nothing.
 */
#include "components/files/Riredavevirazu28ListPopUp.h"

#include "components/files/Fbconsts.h"
#include "components/files/Riredavevirazu28.h"
#include "components/files/Riredavevirazu28Glyphs.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "platform/FileClipboard.h"
#include "platform/ShellInfo.h"

#include <QDir>

namespace {

// In a separator row only the null name is read; TFbMsgId::Count is a filler and is never looked
// up as a caption.
struct ItemRow {
    const char* name;  // nullptr: a separator
    TFbMsgId caption;
    const char* bitmap;
    int tag;
};

// Rows stand in display order. The tags must agree with the cases in ItemOnClick; tag 3 has no
// case there, since BuildItems turns that row into the sub-menu.
const ItemRow kItems[] = {
    {"ItemOpen", TFbMsgId::LvItemID_0, "Open28", 1},
    {"ItemView", TFbMsgId::LvItemID_1, "View28", 2},
    {nullptr, TFbMsgId::Count, nullptr, 0},
    {"SubMenuSend", TFbMsgId::LvItemID_3, "SendTo28", 3},
    {nullptr, TFbMsgId::Count, nullptr, 0},
    {"ItemOpCut", TFbMsgId::LvItemID_5, "Cut28", 4},
    {"ItemOpCopy", TFbMsgId::LvItemID_6, "Copy28", 5},
    {"ItemOpPaste", TFbMsgId::LvItemID_7, "Paste28", 6},
    {nullptr, TFbMsgId::Count, nullptr, 0},
    {"ItemRename", TFbMsgId::LvItemID_9, "ReName28", 7},
    {"ItemDelete", TFbMsgId::LvItemID_10, "Delete28", 8},
    {nullptr, TFbMsgId::Count, nullptr, 0},
    {"ItemProperty", TFbMsgId::LvItemID_12, "Attributes28", 9},
    {nullptr, TFbMsgId::Count, nullptr, 0},
    {"ItemFolder", TFbMsgId::LvItemID_14, "NewFolder28", 10},
};

// The digit in the name is the argument ItemOnClick gives to SendTo. The tags need only be
// non-zero and clear of the command cases 1 to 10.
const ItemRow kSendTo[] = {
    {"Send_To0", TFbMsgId::LvItemID_30, "AnyFolder28", 30},
    {"Send_To1", TFbMsgId::LvItemID_31, "ClipBoard28", 31},
    {"Send_To2", TFbMsgId::LvItemID_32, "ClipBoard28", 32},
    {"Send_To3", TFbMsgId::LvItemID_33, "DeskTop28", 33},
};

} // namespace

TFbFilelistView28PopUp::TFbFilelistView28PopUp(QWidget* owner) : QMenu(owner) {}

QAction* TFbFilelistView28PopUp::AddNewItem(QMenu* menu, const QString& Caption,
                                            const QString& Name, int Tag, const QString& Bitmap)
{
    QAction* a = menu->addAction(QIcon(MenuGlyph(Bitmap)), Caption);
    a->setObjectName(Name);
    a->setData(Tag);
    connect(a, &QAction::triggered, this, [this, a] { ItemOnClick(a); });
    return a;
}

void TFbFilelistView28PopUp::BuildItems()
{
    // clear() does not destroy the sub-menu, which is a child widget of its own, so it is deleted
    // separately or each rebuild would leave one behind. The pointer is nulled because Item and
    // GetSendToSubMenu test it.
    clear();
    delete sendTo_;
    sendTo_ = nullptr;
    for (const ItemRow& row : kItems) {
        if (!row.name) {
            addSeparator();
            continue;
        }
        const QString caption = LoadFbString(FbListLanguage, row.caption);
        if (row.tag == 3) {
            sendTo_ = new QMenu(caption, this);
            sendTo_->setIcon(QIcon(MenuGlyph(QLatin1String(row.bitmap))));
            QAction* a = addMenu(sendTo_);
            a->setObjectName(QLatin1String(row.name));
            a->setData(row.tag);
            for (const ItemRow& s : kSendTo)
                AddNewItem(sendTo_, LoadFbString(FbListLanguage, s.caption), QLatin1String(s.name),
                           s.tag, QLatin1String(s.bitmap));
            continue;
        }
        AddNewItem(this, caption, QLatin1String(row.name), row.tag, QLatin1String(row.bitmap));
    }
    // Last, because it needs sendTo_ and its links must follow the four fixed entries.
    GetSendToSubMenu();
}

// Meant to run once per BuildItems: it empties the path list but does not remove link actions
// already in the sub-menu.
void TFbFilelistView28PopUp::GetSendToSubMenu()
{
    sendToList_.clear();
    const QString folder = GetSystemPath(spSendTo);
    if (folder.isEmpty() || !sendTo_)
        return;  // the desktop keeps no Send To folder
    const QStringList links = QDir(folder).entryList({QStringLiteral("*.lnk"), QStringLiteral("*.LNK")},
                                                     QDir::Files);
    for (const QString& name : links) {
        const QString full = AddSlash(folder) + name;
        const platform::ShellFileInfo info = platform::ShellInfoOf(full, false);
        QAction* a = sendTo_->addAction(platform::SystemIcon(info.iconIndex), info.displayName);
        // Name and tag come from the list size before the path is appended, so the append must
        // stay last. The first link becomes Send_To4 with tag 34 and its path is sendToList_[0].
        a->setObjectName(QStringLiteral("Send_To%1").arg(sendToList_.size() + 4));
        a->setData(int(sendToList_.size()) + 34);
        connect(a, &QAction::triggered, this, [this, a] { ItemOnClick(a); });
        sendToList_ << full;
    }
}

// Gives null when no action has the name, as before BuildItems; callers must test for it.
QAction* TFbFilelistView28PopUp::Item(const QString& Name) const
{
    for (const QMenu* m : {static_cast<const QMenu*>(this), static_cast<const QMenu*>(sendTo_)}) {
        if (!m)
            continue;
        for (QAction* a : m->actions())
            if (a->objectName() == Name)
                return a;
    }
    return nullptr;
}

void TFbFilelistView28PopUp::SetEnabledStates()
{
    TFbFilelistView28* list = fileListView_;
    if (!list)
        return;
    const std::vector<int> rows = list->SelectedRows();
    const bool one = rows.size() == 1;
    const bool any = !rows.empty();
    QString ext;
    // The extension comes from the current row, the flags above from the selection. With no
    // current row it stays empty, which matches no viewable type.
    if (const TFileInfo* r = list->Record(list->ItemIndex()))
        ext = ExtractFileExt(r->FullPath).toUpper();
    // Paste takes from either clipboard; the system one is read only when the list's own is empty.
    const bool canPaste = !list->FileClipboard().isEmpty()
                          || !platform::ReadFilesFromClipboard().paths.isEmpty();
    auto set = [&](const char* name, bool on) {
        if (QAction* a = Item(QLatin1String(name)))
            a->setEnabled(on);
    };
    for (const char* name : {"ItemOpen", "SubMenuSend", "ItemOpCut", "ItemOpCopy", "ItemDelete",
                             "ItemProperty"})
        set(name, any);
    set("ItemView", any && TFbFilelistView28::IsViewable(ext));
    set("ItemOpPaste", canPaste);
    set("ItemRename", one);
    set("ItemFolder", !list->Directory().isEmpty());
    set("Send_To0", any);
    set("Send_To1", one && (TFbFilelistView28::IsContentsViewable(ext) || ext == u".RTF"
                            || ext == u".WMF"));
    set("Send_To2", any);
    set("Send_To3", any);
}

void TFbFilelistView28PopUp::Popup(int X, int Y)
{
    // Worked out at each opening, since selection and clipboards may have changed since the last
    // one.
    SetEnabledStates();
    lastPoint_ = QPoint(X + 10, Y + 10);
    popup(lastPoint_);
}

void TFbFilelistView28PopUp::ItemOnClick(QAction* Sender)
{
    TFbFilelistView28* list = fileListView_;
    // An action without data also reads as 0, so it is ignored here.
    if (!Sender || !list || Sender->objectName().isEmpty() || Sender->data().toInt() == 0)
        return;
    switch (Sender->data().toInt()) {
    case 1: list->OpenItem(); return;
    case 2: list->ViewFile(); return;
    case 4: list->CutCopy(2); return;
    case 5: list->CutCopy(0); return;
    case 6: list->Paste(); return;
    case 7: list->RenameFile(); return;
    case 8: list->DeleteItems(); return;
    case 9: list->ShowFileProperties(); return;
    case 10: list->NewFolder(); return;
    default: break;
    }
    const QString name = Sender->objectName();
    if (!name.startsWith(QLatin1String("Send_To")))
        return;
    bool ok = false;
    // "Send_To" is seven characters long, so Send_To12 gives 12 and below picks sendToList_[8].
    int n = name.mid(7, 2).toInt(&ok);
    if (!ok)
        n = -1;
    if (n >= 0 && n <= 3)
        list->SendTo(n);
    else if (n > 3 && n - 4 < sendToList_.size())
        list->SendTo2(sendToList_[n - 4]);
}
