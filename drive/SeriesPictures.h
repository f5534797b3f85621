#pragma once
// The series pictures of the main window, drawn in code.
#include <QPixmap>

// 400 x 300: a drive front with the series name (series without a picture: an empty pixmap).
QPixmap SeriesPicture(int series);
