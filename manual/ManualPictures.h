#pragma once
// The manual's pictures: the program's own windows, built as the program builds them, put on line
// with the simulated drive on a pseudo-terminal, opened through the main window's launchers and
// rendered offscreen at a fixed size in the manual's language: the windows are built after the
// language file is read, as at a start in that language, so that a picture shows the texts the
// reader of the manual sees (without a language file, the program's own English texts). Each
// picture is a PNG in the picture folder, named as the manual's text names it ("parameter.png");
// the manual's text may only name pictures listed here, so a picture can never come from anywhere
// else. Beside them the record `pictures.txt` says which language file was applied and, for each
// picture, the title of the window it shows.
#include <QString>
#include <QStringList>

namespace manual {

// The file names of every picture RenderPictures writes, in the order it writes them.
QStringList PictureNames();

// The record's name in the picture folder. Its first line is "language file" and the file's path
// (empty for the program's own English), then one line a picture: its file name and the title of
// its window, separated by a tab.
QString PictureRecordName();

// Renders every picture into `folder`, with the texts of `languageFile` (none: the program's own
// English). False with the reason in `error` when the language file cannot be read, the drive
// cannot be started, the program does not go on line, a window does not reach the state its
// picture shows, or a file cannot be written.
bool RenderPictures(const QString& folder, const QString& languageFile, QString* error);

} // namespace manual
