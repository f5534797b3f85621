#include "project/Password.h"

#include "app/design/FormDesign.h"
#include "app/MainForm.h"
#include "parameters/Parameter.h"
#include "platform/DialogService.h"
#include "app/design/DialogIcon.h"
#include "project/LangEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TPasswordForm* PasswordForm = nullptr;

namespace {

const QString kLanguageCode = QStringLiteral("marigold");
const QString kKeypadCode = QStringLiteral("quark");
constexpr quint8 kModeMain = 1;
constexpr quint8 kModeParameter = 4;

} // namespace

TPasswordForm::TPasswordForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordForm"));
    setWindowTitle(QStringLiteral("Password"));
    setFixedSize(360, 100);
    Image1 = design::PlaceIcon(this, "Image1", QStyle::SP_MessageBoxWarning, 12, 16);
    Label1 = design::Place<QLabel>(this, "Label1", {56, 12, 290, 20},
                                   QStringLiteral("Input password to enable Language function"));
    PasswordMaskEdit = design::Place<QLineEdit>(this, "PasswordMaskEdit", {56, 44, 290, 24});
    PasswordMaskEdit->setEchoMode(QLineEdit::Password);
    PasswordMaskEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    PasswordMaskEdit->installEventFilter(this);
}

bool TPasswordForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PasswordMaskEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QChar enter(u'\r');
            PasswordMaskEditKeyPress(PasswordMaskEdit, enter);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPasswordForm::PasswordMaskEditKeyPress(QObject* /*Sender*/, QChar& Key)
{
    using platform::DialogService;
    if (Key != u'\r')
        return;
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
            Close();
        }
    }
    PasswordMaskEdit->clear();
}

void TPasswordForm::Close()
{
    done(platform::mrCancel);
}
