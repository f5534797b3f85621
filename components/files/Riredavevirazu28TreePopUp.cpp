/*
 * Builds the menu from a fixed table and turns a chosen action back into a call on the attached
 * tree. The tag stored as a command's data links the parts: the item table assigns it, the rule
 * table finds the enabling condition by it, and the click handler switches on it. SetDirTree has
 * to come before a click can do anything, and BuildItems before there are commands to enable.
 */
#include "components/files/Riredavevirazu28TreePopUp.h"

#include "components/files/Fbconsts.h"
#include "components/files/Riredavevirazu28Glyphs.h"
#include "components/files/Riredavevirazu28Tree.h"

namespace {

struct ItemRow {
    const char* name;  // nullptr: a separator
    int tag;
    TFbMsgId caption;
    const char* bitmap;
};

// Rows appear in the menu in this order. A new command needs a tag of its own, a row in kRules and
// a case in ItemOnClick; without a rule its enabled state is left alone.
const ItemRow kItems[] = {
    {"AddNode", 1, TFbMsgId::TvItemID_0, "NewFolder28"},
    {"EditNode", 2, TFbMsgId::TvItemID_1, "EditFolder28"},
    {"DelNode", 3, TFbMsgId::TvItemID_2, "DelFolder28"},
    {nullptr, 0, TFbMsgId::Count, nullptr},
    {"CutNode", 4, TFbMsgId::TvItemID_4, "Cut28"},
    {"CopyNode", 5, TFbMsgId::TvItemID_5, "Copy28"},
    {"PasteNode", 6, TFbMsgId::TvItemID_6, "Paste28"},
    {nullptr, 0, TFbMsgId::Count, nullptr},
    {"GetTreeSize", 7, TFbMsgId::TvItemID_8, "TreeSize28"},
    {"ShowFolderContents", 8, TFbMsgId::TvItemID_9, "DirContents28"},
    {nullptr, 0, TFbMsgId::Count, nullptr},
    {"ConnectNetResource", 9, TFbMsgId::TvItemID_11, "NetConnect28"},
    {"DisConnectNetResource", 10, TFbMsgId::TvItemID_12, "NetDisConnect28"},
    {nullptr, 0, TFbMsgId::Count, nullptr},
    {"ItemProperty", 11, TFbMsgId::TvItemID_14, "Attributes28"},
};

// The lowest level of the selected node at which an item is enabled; -1: always enabled.
struct EnableRule {
    int tag;
    int minLevel;
    bool needsClip;
};
// With a level 1 node selected, tags 1, 7, 8 and 11 are enabled and 2 to 6 are not; at level 2,
// tag 6 still needs a pending cut or copy.
const EnableRule kRules[] = {
    {1, 1, false}, {2, 2, false}, {3, 2, false}, {4, 2, false}, {5, 2, false}, {6, 2, true},
    {7, 1, false}, {8, 1, false}, {9, -1, false}, {10, -1, false}, {11, 1, false},
};

} // namespace

TFbDirTree21PopUp::TFbDirTree21PopUp(QWidget* owner) : QMenu(owner) {}

QAction* TFbDirTree21PopUp::AddNewItem(const QString& Caption, const QString& Name, int Tag,
                                       const QString& Bitmap)
{
    QAction* a = addAction(QIcon(MenuGlyph(Bitmap)), Caption);
    a->setObjectName(Name);
    a->setData(Tag);
    connect(a, &QAction::triggered, this, [this, a] { ItemOnClick(a); });
    return a;
}

void TFbDirTree21PopUp::BuildItems()
{
    // Dropping the old actions first keeps a second call from doubling the menu; pointers to the
    // earlier actions are invalid afterwards.
    clear();
    for (const ItemRow& row : kItems) {
        if (!row.name) {
            addSeparator();
            continue;
        }
        AddNewItem(LoadFbString(FbTreeLanguage, row.caption), QLatin1String(row.name), row.tag,
                   QLatin1String(row.bitmap));
    }
}

QAction* TFbDirTree21PopUp::Item(const QString& Name) const
{
    for (QAction* a : actions())
        if (a->objectName() == Name)
            return a;
    return nullptr;
}

void TFbDirTree21PopUp::SetEnabledStates()
{
    QTreeWidgetItem* node = dirTree_ ? dirTree_->Selected() : nullptr;
    const int level = node ? TFbDirTree21::Level(node) : -1;
    for (QAction* a : actions()) {
        const int tag = a->data().toInt();
        for (const EnableRule& r : kRules) {
            if (r.tag != tag)
                continue;
            if (r.minLevel < 0)
                break;
            // A node implies a tree, so testing node first keeps dirTree_ from being null when
            // ClipPending is asked.
            a->setEnabled(node && level >= r.minLevel && (!r.needsClip || dirTree_->ClipPending()));
        }
    }
}

void TFbDirTree21PopUp::Popup(int X, int Y)
{
    SetEnabledStates();
    lastPoint_ = QPoint(X + 10, Y + 10);
    popup(lastPoint_);
}

void TFbDirTree21PopUp::ItemOnClick(QAction* Sender)
{
    // Separators have no data and read as tag 0. The enabled state is not checked here, so a
    // direct call runs a greyed command too.
    if (!Sender || Sender->objectName().isEmpty() || Sender->data().toInt() == 0 || !dirTree_)
        return;
    TFbDirTree21* t = dirTree_;
    QTreeWidgetItem* node = t->Selected();
    switch (Sender->data().toInt()) {
    case 1: t->AddNewNode(node, QString()); break;
    case 2: t->StartEdit(node); break;
    case 3:
        if (node)
            t->DeleteNode(node);
        break;
    case 4: t->CutOrCopyNode(toMove); break;
    case 5: t->CutOrCopyNode(toCopy); break;
    case 6: t->PasteNode(); break;
    case 7: t->GetTreeSize(); break;
    case 8: t->SHowFolderContents(); break;
    case 9: t->ConnectNetResource(Sender); break;
    case 10: t->DisConnectNetResource(Sender); break;
    case 11: t->ShowNodeProperties(); break;
    default: break;
    }
}
