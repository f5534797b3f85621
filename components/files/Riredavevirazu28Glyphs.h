#pragma once
// The file-explorer controls' own small pictures, drawn in code: the computer of the tree's
// root and the menu glyphs, looked up by their resource names ("NewFolder28", "Cut28", ...).
// An unknown name gives a null picture.
#include <QIcon>
#include <QPixmap>
#include <QString>

QIcon ComputerIcon();
QPixmap MenuGlyph(const QString& Name);
