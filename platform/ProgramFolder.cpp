/*
 * Resolves paths beside the executable, or in a replacement folder that stays set until changed.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {
namespace {
QString& Override()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!Override().isEmpty())
        return Override();
    return QCoreApplication::applicationDirPath();
}

QString ProgramPath(const QString& relative)
{
    // QDir::filePath returns an absolute `relative` unchanged, without the program folder.
    return QDir(ProgramFolder()).filePath(relative);
}

void SetProgramFolderForTests(const QString& folder)
{
    Override() = folder;
}

} // namespace platform
