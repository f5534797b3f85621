#pragma once
// The one writer of the program's own text files (the settings file at close, project files,
// exported language files): every line ended by CR LF, the last included, in UTF-8, written
// atomically. Callers rely on: a failed write leaves the old file as it was and no temporary
// file beside it, and is reported once in an error box that names the file; the result says
// whether the file now holds the lines.
#include <QString>
#include <QStringList>

class QWidget;

namespace linewriter {

bool WriteLines(const QString& path, const QStringList& lines, QWidget* owner = nullptr);

} // namespace linewriter
