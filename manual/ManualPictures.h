#pragma once
// The manual's pictures: the program's own windows, built as the program builds them, put on line
// with the simulated drive on a pseudo-terminal, opened through the main window's launchers and
// rendered offscreen at a fixed size in English. Each picture is a PNG in the picture folder,
// named as the manual's text names it ("parameter.png"); the manual's text may only name pictures
// listed here, so a picture can never come from anywhere else.
#include <QString>
#include <QStringList>

namespace manual {

// The file names of every picture RenderPictures writes, in the order it writes them.
QStringList PictureNames();

// Renders every picture into `folder`. False with the reason in `error` when the drive cannot be
// started, the program does not go on line, a window does not reach the state its picture shows,
// or a file cannot be written.
bool RenderPictures(const QString& folder, QString* error);

} // namespace manual
