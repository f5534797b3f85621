#pragma once
// The program's own pictures, drawn in code: the splash/program logo and the distributor's logo.
#include <QPixmap>

namespace pictures {

QPixmap ProgramLogo();     // 400 x 300
QPixmap DistributorLogo(); // 73 x 73

} // namespace pictures
