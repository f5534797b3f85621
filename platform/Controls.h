#pragma once
// Event and placement types of the class library's controls: mouse events with button, shift
// state and position, alignment inside the parent, horizontal alignment and vertical layout.
#include "platform/Object.h"

#include <QWidget>

class QShortcut;

namespace platform {

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag : int {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
using TShiftState = int;

using TMouseEvent =
    std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;

TMouseButton MouseButtonOf(Qt::MouseButton button);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
// One horizontal alignment for every family (labels, links, grid cells). The numbers are
// stored in files and compared as integers, so they are fixed.
enum TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// Places the control inside its parent by the alignment and keeps it there when the parent is
// resized. Aligned siblings share the parent the class library's way: top and bottom bands first
// (in creation order), then left and right, and a client control takes what remains.
void SetControlAlign(QWidget* control, TAlign align);
TAlign ControlAlign(const QWidget* control);
// Lays out every aligned child of the parent again (after a sibling changed its size).
void RealignChildren(QWidget* parent);

// Keeps a control's accelerator (Alt and the letter after "&" in its caption) in step with the
// caption: replaces `current` (deleted) and returns the new shortcut, or null without one.
// OnKey gets the accelerator character.
QShortcut* UpdateAccelerator(QWidget* control, QShortcut* current, const QString& caption,
                             const std::function<void(QChar)>& OnKey);

} // namespace platform
