#pragma once
// The pictures of the parameter window's eight tool bar buttons, drawn in code: 24 x 24 on
// magenta, the colour the buttons take as transparent (as every tool bar glyph of the program).
// Save, Exit and Read File share the main window's disk, door and folder; the others show what
// the command does to a table: read from the drive, write ticked or all rows to it, compare two
// tables, print one. The read progress window shows the Read Drive picture.
#include <QImage>

namespace parameterglyphs {

enum class Command { Save, Exit, ReadFile, ReadDrive, WriteSelect, WriteAll, Compare, Print };

QImage Glyph(Command command);

} // namespace parameterglyphs
