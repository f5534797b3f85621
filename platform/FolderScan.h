#pragma once
// Fast walks over folders for the folder trees: the sub-folders of one folder with only the
// attribute bits a filter needs, whether a folder has any sub-folder at all (stopping at the
// first), and the total size of a tree. The folder trees call these on every expansion and on
// every reload, so none of them reads more of a folder than its answer needs.
//
// Symbolic links: a link to a folder counts as a sub-folder (a tree shows it as a folder and
// lists its target when opened), but TreeSize never follows one, so a link loop always ends.
// A folder that cannot be read has no sub-folders and a size of 0; nothing is reported.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace platform {

// name: the sub-folder's name; attributes: FileAttribute bits (faDirectory always, faHidden for
// a dot-name, faReadOnly only when asked for, as it costs a system call per folder). Return
// false to stop the walk.
using SubfolderVisit = std::function<bool(const QString& name, quint32 attributes)>;

// Calls visit for each sub-folder of folder ("." and ".." never). False when the folder cannot
// be opened.
bool ForEachSubfolder(const QString& folder, bool wantReadOnly, const SubfolderVisit& visit);

// Total size in bytes of the regular files below folder, at any depth, without following
// symbolic links. 0 for an empty path or a folder that cannot be read.
qint64 TreeSize(const QString& folder);

// Calls visit for each entry of folder that is not a folder (files, links to files), with its
// name. False when the folder cannot be opened.
bool ForEachFile(const QString& folder, const std::function<void(const QString& name)>& visit);

} // namespace platform
