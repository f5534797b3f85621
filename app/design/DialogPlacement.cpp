#include "app/design/DialogPlacement.h"

#include <QPointer>
#include <QWidget>

namespace design {
namespace {

QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void RegisterMainWindow(QWidget* mainWindow)
{
    MainWindow() = mainWindow;
}

void CentreOnMainForm(QWidget* dialog)
{
    QWidget* owner = MainWindow();
    if (owner == nullptr || owner == dialog || !owner->isVisible())
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    dialog->move(frame.topLeft());
}

} // namespace design
