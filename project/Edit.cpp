#include "project/Edit.h"

#include "app/design/FormDesign.h"
#include "platform/DialogService.h"
#include "app/design/DialogIcon.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TEditForm* EditForm = nullptr;

TEditForm::TEditForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditForm"));
    setWindowTitle(QStringLiteral("Edit Box"));
    setFixedSize(360, 100);
    Image1 = design::PlaceIcon(this, "Image1", QStyle::SP_FileDialogDetailedView, 12, 16);
    Label1 = design::Place<QLabel>(this, "Label1", {56, 12, 290, 20},
                                   QStringLiteral("Input the string what you want to replace."));
    UpdateEdit = design::Place<QLineEdit>(this, "UpdateEdit", {56, 44, 290, 24});
    UpdateEdit->installEventFilter(this);
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == UpdateEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QChar enter(u'\r');
            UpdateEditKeyPress(UpdateEdit, enter);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEditForm::UpdateEditKeyPress(QObject* /*Sender*/, QChar& Key)
{
    if (Key != u'\r')
        return;
    Key = QChar();
    Accepted = 1;
    Close();
}

void TEditForm::FormClose(QObject* /*Sender*/)
{
    if (Accepted == 0)
        UpdateEdit->clear();
    Accepted = 0;
}

void TEditForm::Close()
{
    done(Accepted ? platform::mrOk : platform::mrCancel);
}

void TEditForm::done(int result)
{
    FormClose(this);
    QDialog::done(result);
}
