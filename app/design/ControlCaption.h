#pragma once
// The caption of any control a language applies to: Ui and gauge controls, Qt labels, buttons
// and group boxes, and the tab sheets of a page control (whose caption is their tab's text).
#include <QString>

class QLabel;
class QWidget;

namespace controltext {

// Sets the caption; a control of another kind is left alone. A label that wraps its text keeps
// each parameter number in it ("Pr.07-00") on one line.
void SetCaption(QWidget* control, const QString& text);

// A label's text as SetCaption sets it, for labels built with their text.
void SetLabelText(QLabel* label, const QString& text);

// The caption as SetCaption was given it (empty for a control of another kind).
QString Caption(const QWidget* control);

// The hint the window gave the control: its tooltip, without the whole caption a control that
// draws its caption adds to it while the caption is cut.
QString Hint(const QWidget* control);

} // namespace controltext
