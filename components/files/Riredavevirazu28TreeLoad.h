#pragma once
// The loading rules both folder trees share (the folder tree TFbDirTree21 and the folder combo's
// drop-down TFbDirTreeView): the node of a mounted volume (" (" + root + ")  " + label), the
// children of a folder node in reading order with their has-children marks, and the walk from the
// root to the node of a path. Every node keeps its path in FolderPathRole: a volume its mount
// root with "/", a folder its path without one.
//
// Lookups compare exactly first and without case only where nothing matches exactly.
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QTreeWidgetItem;
namespace platform {
struct Volume;
}

constexpr int FolderPathRole = Qt::UserRole + 1;
// A folder node's own name; its text is the name as shown (ShownName).
constexpr int FolderNameRole = Qt::UserRole + 2;

// Names sorted as a person reads them: without case first, then exactly.
void SortFolderNames(QStringList& names);

// Adds the node of volume v under root.
QTreeWidgetItem* AddVolumeNode(QTreeWidgetItem* root, const platform::Volume& v);

// Adds a child per name (already sorted) under node, for the folder folder (with "/"); a child
// shows an expander when markAll or hasChildren(its path) says so.
void AddFolderNodes(QTreeWidgetItem* node, const QString& folder, const QStringList& names,
                    bool markAll, const std::function<bool(const QString&)>& hasChildren);

// The child of parent named name: exactly, else without case, else null.
QTreeWidgetItem* FindFolderChild(QTreeWidgetItem* parent, const QString& name);

// The child of root (a volume node) whose root is the longest prefix of path: exactly, else
// without case; null when none.
QTreeWidgetItem* FindVolumeNode(QTreeWidgetItem* root, const QString& path);
