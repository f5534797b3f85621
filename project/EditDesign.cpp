/*
 * Builds the prompt from one design record; PlacePrompt is handed the three control members, and
 * Enter is routed to UpdateEditKeyPress.
 */
#include "app/design/PromptLine.h"
#include "project/Edit.h"

#include <QLineEdit>

namespace {

const design::PromptDesign kEditPrompt = {{"EditForm", "Edit Box", {360, 100}},
                                      QStyle::SP_FileDialogDetailedView,
                                      "Input the string what you want to replace.", "UpdateEdit"};

} // namespace

TEditForm::TEditForm(QWidget* parent)
    : QDialog(parent)
{
    design::PlacePrompt(this, kEditPrompt, Image1, Label1, UpdateEdit);
    design::OnEnter(UpdateEdit, [this] {
        // The handler takes the key by reference and blanks it, hence a named variable.
        QChar enter(u'\r');
        UpdateEditKeyPress(UpdateEdit, enter);
    });
}
