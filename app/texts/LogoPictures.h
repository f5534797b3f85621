#pragma once
// The splash window's pictures, drawn in code: the program logo and the distributor's logo.
// The main window shows the same program logo.
#include <QPixmap>

namespace pictures {

QPixmap ProgramLogo();     // 400 x 300
QPixmap DistributorLogo(); // 73 x 73

} // namespace pictures
