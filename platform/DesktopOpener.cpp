#include "platform/DesktopOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {
namespace {
OpenerFunction& Replacement()
{
    static OpenerFunction opener;
    return opener;
}
} // namespace

bool OpenWithDesktop(const QString& urlOrPath)
{
    if (Replacement())
        return Replacement()(urlOrPath);
    const QUrl url = QFileInfo::exists(urlOrPath) ? QUrl::fromLocalFile(urlOrPath)
                                                  : QUrl::fromUserInput(urlOrPath);
    return QDesktopServices::openUrl(url);
}

void SetDesktopOpenerForTests(OpenerFunction opener)
{
    Replacement() = std::move(opener);
}

} // namespace platform
