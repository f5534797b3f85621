#pragma once
// The cell texts the parameter tables are read by: a group's title row holds kTitleMark in
// column 1, and a parameter the drive lets the user change holds kWritable in column 9. The
// units that build, read, write and compare the tables test for the same texts.
#include <QString>

inline const QString kTitleMark = QStringLiteral("*****");
inline const QString kWritable = QStringLiteral("Writable");
