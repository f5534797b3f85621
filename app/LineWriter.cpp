/*
 * Hands the lines to the platform's text writer and turns a failure into an error box and a false
 * result.
 */
#include "app/LineWriter.h"

#include "platform/DialogService.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace linewriter {

bool WriteLines(const QString& path, const QStringList& lines, QWidget* owner)
{
    QString error;
    if (platform::WriteTextLines(path, lines, &error, platform::LineEnd::CrLf))
        return true;
    // The box names the file without its folder; the writer's own error text follows on the next
    // line.
    platform::DialogService::MessageBox(QStringLiteral("Can't write ") + QFileInfo(path).fileName()
                                            + QStringLiteral(" !\n") + error,
                                        QStringLiteral("Error"),
                                        platform::MB_OK | platform::MB_ICONERROR, owner);
    return false;
}

} // namespace linewriter
