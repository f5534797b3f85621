#pragma once
// The caption of any control a language applies to: Ui and gauge controls, Qt labels, buttons
// and group boxes, and the tab sheets of a page control (whose caption is their tab's text).
#include <QString>

class QWidget;

namespace controltext {

// Sets the caption; a control of another kind is left alone.
void SetCaption(QWidget* control, const QString& text);

// The caption as SetCaption sets it (empty for a control of another kind).
QString Caption(const QWidget* control);

// The hint the window gave the control: its tooltip, without the whole caption a control that
// draws its caption adds to it while the caption is cut.
QString Hint(const QWidget* control);

} // namespace controltext
