// The loading rules both folder trees share.
#include "components/files/Riredavevirazu28TreeLoad.h"
#include "components/files/ShownName.h"

#include "platform/ShellInfo.h"
#include "platform/Volumes.h"

#include <QTreeWidgetItem>

#include <algorithm>

// Builds and searches the nodes of a folder tree. Callers sort the names, then turn them into
// child nodes; the two find functions lead back from a path to the volume node and, name by name,
// to a folder node. What ties the steps together is the data stored on each node, since the find
// functions compare that rather than a folder's shown text.
void SortFolderNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // The exact comparison settles names equal but for case, so the order is fixed: "b", "B",
        // "a" becomes "a", "B", "b".
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

QTreeWidgetItem* AddVolumeNode(QTreeWidgetItem* root, const platform::Volume& v)
{
    auto* node = new QTreeWidgetItem(
        root, QStringList(QStringLiteral(" (") + v.root + QStringLiteral(")  ") + v.name));
    node->setData(0, FolderPathRole, v.root);
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    node->setIcon(0, platform::SystemIcon(platform::DriveIconIndex(v.type)));
    return node;
}

void AddFolderNodes(QTreeWidgetItem* node, const QString& folder, const QStringList& names,
                    bool markAll, const std::function<bool(const QString&)>& hasChildren)
{
    const QIcon closed = platform::SystemIcon(platform::SystemIconIndex(folder, true));
    QList<QTreeWidgetItem*> children;
    children.reserve(names.size());
    for (const QString& name : names) {
        // Plain joining, so folder must already end in "/".
        const QString full = folder + name;
        auto* child = new QTreeWidgetItem(QStringList(ShownName(name)));
        child->setData(0, FolderPathRole, full);
        child->setData(0, FolderNameRole, name);
        child->setIcon(0, closed);
        if (markAll || hasChildren(full))
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        children << child;
    }
    // The children have no owner until this call hands them all to node in one insertion.
    node->addChildren(children);
}

QTreeWidgetItem* FindFolderChild(QTreeWidgetItem* parent, const QString& name)
{
    QTreeWidgetItem* folded = nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* c = parent->child(i);
        const QVariant own = c->data(0, FolderNameRole);
        const QString text = own.isValid() ? own.toString() : c->text(0);
        if (text == name)
            return c;
        if (!folded && text.compare(name, Qt::CaseInsensitive) == 0)
            folded = c;
    }
    return folded;
}

QTreeWidgetItem* FindVolumeNode(QTreeWidgetItem* root, const QString& path)
{
    for (const bool exact : {true, false}) {
        QTreeWidgetItem* node = nullptr;
        qsizetype best = 0;
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem* v = root->child(i);
            const QString vroot = v->data(0, FolderPathRole).toString();
            // The longest root wins: for "/home/ann/x", "/home/" (6) beats "/" (1). A path equal
            // to a mount root needs its "/" too, because "/home" does not start with "/home/".
            if (vroot.size() > best
                && path.startsWith(vroot, exact ? Qt::CaseSensitive : Qt::CaseInsensitive)) {
                best = vroot.size();
                node = v;
            }
        }
        if (node)
            return node;
    }
    return nullptr;
}
