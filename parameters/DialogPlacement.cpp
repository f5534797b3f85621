/*
 * Moves a dialog by its outer frame's top-left corner, and leaves it alone when the main window is
 * the dialog itself.
 */
#include "parameters/DialogPlacement.h"

#include "app/MainForm.h"

#include <QWidget>

namespace dialogplacement {

void CentreOnMainForm(QWidget* dialog)
{
    QWidget* owner = MainForm;
    if (owner == nullptr || owner == dialog || !owner->isVisible())
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    dialog->move(frame.topLeft());
}

} // namespace dialogplacement
