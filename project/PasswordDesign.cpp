/*
 * Builds the access-code dialog from one prompt description and turns Enter in its edit into a
 * call of the key handler.
 */
#include "app/design/PromptLine.h"
#include "project/Password.h"

#include <QLineEdit>

namespace {

const design::PromptDesign kPasswordPrompt = {{"PasswordForm", "Password", {360, 100}},
                                      QStyle::SP_MessageBoxWarning,
                                      "Input password to enable Language function",
                                      "PasswordMaskEdit"};

} // namespace

TPasswordForm::TPasswordForm(QWidget* parent)
    : QDialog(parent)
{
    design::PlacePrompt(this, kPasswordPrompt, Image1, Label1, PasswordMaskEdit);
    PasswordMaskEdit->setEchoMode(QLineEdit::Password);
    // Code point 42 is the asterisk.
    PasswordMaskEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    design::OnEnter(PasswordMaskEdit, [this] {
        // The handler acts on a carriage return alone and takes the key by non-const reference, so
        // it needs a named variable.
        QChar enter(u'\r');
        PasswordMaskEditKeyPress(PasswordMaskEdit, enter);
    });
}
