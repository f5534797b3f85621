/*
 * Gives files, folders and drives an icon number and a type name, taken from the icon theme and
 * the MIME database. A file's name alone leads to its cached MIME facts, and their icon name is
 * the key under which the shared list holds its picture, made at the first request. Where the
 * theme lacks a picture, a generic name and then Qt's own provider stand in. The list is only
 * appended to, so an index once handed out keeps its picture while the program runs.
 */
#include "platform/ShellInfo.h"

#include "platform/Volumes.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <functional>
#include <vector>

namespace platform {
namespace {

// The longest type name the earlier shell handed out; longer comments are cut to it.
constexpr int kMaxTypeName = 80;

struct IconList {
    std::vector<QIcon> icons;
    QHash<QString, int> byKey;  // icon-theme name or our own key -> index

    // make runs only for a new key and before this returns, so callers may capture locals by
    // reference. Even a null result is stored and not tried again.
    int Index(const QString& key, const std::function<QIcon()>& make)
    {
        const auto it = byKey.constFind(key);
        if (it != byKey.constEnd())
            return *it;
        icons.push_back(make());
        const int index = int(icons.size()) - 1;
        byKey.insert(key, index);
        return index;
    }
};

IconList& Icons()
{
    static IconList list;
    return list;
}

QIcon ProviderIcon(QAbstractFileIconProvider::IconType type)
{
    static QFileIconProvider provider;
    return provider.icon(type);
}

QIcon ThemeIcon(const QString& name, const QString& generic, QAbstractFileIconProvider::IconType fallback)
{
    QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull() && !generic.isEmpty())
        icon = QIcon::fromTheme(generic);
    return icon.isNull() ? ProviderIcon(fallback) : icon;
}

// The part of a name that decides its type: what follows its first dot, or the whole name.
QString TypeKey(const QString& fileName)
{
    // The search starts at 1 so that a hidden file's leading dot does not count: ".bashrc" is its
    // own key, while "a.tar.GZ" gives ".tar.gz".
    const qsizetype dot = fileName.indexOf(u'.', 1);
    return dot < 0 ? fileName : fileName.mid(dot).toLower();
}

struct MimeFacts {
    QString comment;
    QString iconName;
    QString genericIconName;
};

// The reference points into the cache, where a later insertion may move entries: use it or copy
// from it before the next call.
const MimeFacts& FactsOf(const QString& fileName)
{
    static QHash<QString, MimeFacts> cache;
    const QString key = TypeKey(fileName);
    auto it = cache.find(key);
    if (it == cache.end()) {
        static const QMimeDatabase db;
        // MatchExtension goes by the name without opening the file, so one result can serve every
        // name with the same key.
        const QMimeType mime = db.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
        it = cache.insert(key, {mime.comment().left(kMaxTypeName), mime.iconName(),
                                mime.genericIconName()});
    }
    return *it;
}

const QString& FolderTypeName()
{
    static const QString name = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory"))
                                    .comment().left(kMaxTypeName);
    return name;
}

int FolderIcon(bool open)
{
    return Icons().Index(open ? QStringLiteral("folder-open") : QStringLiteral("folder"), [open] {
        return ThemeIcon(open ? QStringLiteral("folder-open") : QStringLiteral("folder"),
                         QStringLiteral("folder"), QAbstractFileIconProvider::Folder);
    });
}

} // namespace

int SystemIconIndex(const QString& path, bool isFolder, bool openFolder)
{
    if (isFolder)
        return FolderIcon(openFolder);
    const MimeFacts& facts = FactsOf(QFileInfo(path).fileName());
    return Icons().Index(facts.iconName, [&facts] {
        return ThemeIcon(facts.iconName, facts.genericIconName, QAbstractFileIconProvider::File);
    });
}

ShellFileInfo ShellInfoOf(const QString& path, bool isFolder)
{
    ShellFileInfo info;
    // Set before the type name, which for a file is looked up by this name.
    info.displayName = QFileInfo(path).fileName();
    info.iconIndex = SystemIconIndex(path, isFolder);
    info.typeName = isFolder ? FolderTypeName() : FactsOf(info.displayName).comment;
    return info;
}

ShellFileInfo ShellInfoOf(const QString& path)
{
    return ShellInfoOf(path, QFileInfo(path).isDir());
}

int DriveIconIndex(DriveType type)
{
    struct Look {
        const char* theme;
        QAbstractFileIconProvider::IconType fallback;
    };
    // The hard disk's look stays for any type the switch does not list.
    Look look{"drive-harddisk", QAbstractFileIconProvider::Drive};
    switch (type) {
    case DriveType::Removable: look = {"drive-removable-media", QAbstractFileIconProvider::Drive}; break;
    case DriveType::CdRom: look = {"drive-optical", QAbstractFileIconProvider::Drive}; break;
    case DriveType::Remote: look = {"folder-remote", QAbstractFileIconProvider::Network}; break;
    default: break;
    }
    const QString name = QLatin1String(look.theme);
    // The prefix keeps a volume's entry apart from a file type with the same icon name, whose
    // fallback picture would differ.
    return Icons().Index(QStringLiteral("drive:") + name,
                         [&] { return ThemeIcon(name, QString(), look.fallback); });
}

QIcon SystemIcon(int index)
{
    const auto& icons = Icons().icons;
    // The -1 a fresh ShellFileInfo holds ends here as a null icon.
    return index >= 0 && index < int(icons.size()) ? icons[size_t(index)] : QIcon();
}

int SystemIconCount()
{
    return int(Icons().icons.size());
}

// The icon gets no key, so adding the same one twice gives two indexes.
int AddSystemIcon(const QIcon& icon)
{
    Icons().icons.push_back(icon);
    return int(Icons().icons.size()) - 1;
}

} // namespace platform
