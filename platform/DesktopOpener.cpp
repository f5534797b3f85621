/*
 * Hands files and addresses to the desktop through QDesktopServices and asks xdg-mime for a type's
 * default application. Each of these first looks for a replacement function, kept in a static for
 * the whole process, and calls that instead when it is set.
 */
#include "platform/DesktopOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {
OpenerFunction& Replacement()
{
    static OpenerFunction opener;
    return opener;
}

HandlerQuery& QueryReplacement()
{
    static HandlerQuery query;
    return query;
}

// xdg-mime answers at once; a desktop that hangs must not hang the program.
constexpr int kQueryTimeoutMs = 5000;
} // namespace

bool OpenFileWithDesktop(const QString& path)
{
    // Made absolute before the branch, so a replacement sees the same path the desktop would get.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (Replacement())
        return Replacement()(absolute);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

bool OpenAddressWithDesktop(const QString& address)
{
    if (Replacement())
        return Replacement()(address);
    // fromUserInput also accepts an address typed without its scheme and adds one.
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

bool OpenWithDesktop(const QString& urlOrPath)
{
    return QFileInfo::exists(urlOrPath) ? OpenFileWithDesktop(urlOrPath) : OpenAddressWithDesktop(urlOrPath);
}

void SetDesktopOpenerForTests(OpenerFunction opener)
{
    Replacement() = std::move(opener);
}

QString DesktopHandlerFor(const QString& mimeType)
{
    if (QueryReplacement())
        return QueryReplacement()(mimeType);
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A failed start also ends here. After the kill, the second wait lets the process end before
    // its QProcess is destroyed.
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    // The output ends with a newline, which is not part of the name.
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

void SetDesktopHandlerQueryForTests(HandlerQuery query)
{
    QueryReplacement() = std::move(query);
}

} // namespace platform
