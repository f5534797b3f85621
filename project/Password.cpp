/*
 * Checks an access code when Enter reaches the edit and switches on what the current operating
 * mode offers. The mode picks both the expected code and the effect: language editing in mode 1,
 * the keypad read in ParameterForm in mode 4. The dialog's result is mrCancel after a right code
 * too, so a caller learns of success from those effects and not from the result.
 */
#include "project/Password.h"

#include "app/MainForm.h"
#include "parameters/Parameter.h"
#include "platform/DialogService.h"
#include "project/LangEdit.h"

#include <QLineEdit>

TPasswordForm* PasswordForm = nullptr;

namespace {

const QString kLanguageCode = QStringLiteral("marigold");
const QString kKeypadCode = QStringLiteral("quark");
constexpr quint8 kModeMain = 1;
constexpr quint8 kModeParameter = 4;

} // namespace

void TPasswordForm::PasswordMaskEditKeyPress(QObject* /*Sender*/, QChar& Key)
{
    using platform::DialogService;
    if (Key != u'\r')
        return;
    // Without a main window the mode is 0, which matches neither case, so Enter then just empties
    // the edit.
    const quint8 mode = MainForm != nullptr ? MainForm->OperatingMode : 0;
    if (mode == kModeMain || mode == kModeParameter) {
        const bool languageEditing = mode == kModeMain;
        if (PasswordMaskEdit->text() == (languageEditing ? kLanguageCode : kKeypadCode)) {
            DialogService::MessageBox(languageEditing
                                          ? QStringLiteral("Edit language function enabled.")
                                          : QStringLiteral("Read keypad function enable ."),
                                      QStringLiteral("Success"),
                                      platform::MB_OK | platform::MB_ICONINFORMATION, this);
            Close();
            if (languageEditing)
                langedit::Enable();
            else if (ParameterForm != nullptr)
                ParameterForm->ReadfromKeypad->Tag = 1;
        } else if (DialogService::MessageBox(QStringLiteral("Password incorrect. Try again?"),
                                             QStringLiteral("Cofirm"),
                                             platform::MB_RETRYCANCEL | platform::MB_ICONERROR,
                                             this) == platform::mrCancel) {
            // Retry skips this and leaves the dialog open for another try.
            Close();
        }
    }
    // Reached on every path that began with Enter, after Close as well, so the next opening starts
    // with an empty edit.
    PasswordMaskEdit->clear();
}

void TPasswordForm::Close()
{
    done(platform::mrCancel);
}
