#pragma once
// The one-line prompt dialogs (caption editing, the access code): the style's icon on the left,
// a line of prompt text above a line edit, and Enter in the edit as the dialog's confirmation.
// Callers rely on the controls' object names being the design's, on the edit being the last
// control built (so it takes the focus), and on Enter never reaching the edit itself.
#include "app/design/WindowFrame.h"

#include <QStyle>
#include <functional>

class QDialog;
class QLabel;
class QLineEdit;

namespace design {

struct PromptDesign {
    WindowDesign window;
    QStyle::StandardPixmap icon; // shown as "Image1"
    const char* prompt;          // shown by "Label1"
    const char* line;            // the object name of the line edit
};

// Builds and lays out the prompt on `dialog`, keeping each control in its member.
void PlacePrompt(QDialog* dialog, const PromptDesign& design, QLabel*& icon, QLabel*& prompt,
                 QLineEdit*& line);

// Runs `enter` when Return or Enter is pressed in `line`; the key goes no further.
void OnEnter(QLineEdit* line, std::function<void()> enter);

} // namespace design
