/*
 * Lets captions be edited in place while language editing is on. Install() watches a control's
 * mouse releases through an event filter; a right-button release goes to CaptionEdit(), which
 * shows EditForm and hands back the new text for the caller's apply function.
 */
#include "project/LangEdit.h"

#include "app/MainForm.h"
#include "components/ui/Transbtn.h"
#include "platform/DialogService.h"
#include "project/Edit.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

namespace langedit {
namespace {

// Child of the watched control, so it is deleted with it and needs no removal.
class ReleaseFilter : public QObject {
public:
    ReleaseFilter(QWidget* control, platform::TMouseEvent mouseUp)
        : QObject(control), mouseUp(std::move(mouseUp))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            mouseUp(watched, platform::MouseButtonOf(mouse->button()),
                    platform::ShiftStateOf(mouse->modifiers(), mouse->buttons()), at.x(), at.y());
        }
        // The release is passed on, so the control still reacts to it as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    platform::TMouseEvent mouseUp;
};

} // namespace

bool Enabled()
{
    return MainForm != nullptr && MainForm->LanguageEditingOn();
}

void Enable()
{
    if (MainForm != nullptr)
        MainForm->ShowLanguageEditing();
}

std::optional<QString> CaptionEdit(const QWidget* control, bool rightButton)
{
    // Enabled() also establishes that MainForm is not null, which the counter below relies on.
    if (!rightButton || !Enabled() || EditForm == nullptr)
        return std::nullopt;
    if (dynamic_cast<const TTransparentButton*>(control) != nullptr) {
        ++MainForm->LangEditClickCount;
        // On these buttons the first right release only counts, making 1; the second makes 2,
        // resets the count and opens the dialog.
        if (MainForm->LangEditClickCount != 2)
            return std::nullopt;
        MainForm->LangEditClickCount = 0;
    }
    platform::DialogService::ShowModal(EditForm);
    // Text is left only after Enter; EditForm empties it on any other close.
    const QString text = EditForm->UpdateEdit->text();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

void Install(QWidget* control, std::function<void(const QString&)> apply)
{
    WatchReleases(control, [control, apply = std::move(apply)](QObject*, platform::TMouseButton button,
                                                                platform::TShiftState, int, int) {
        if (std::optional<QString> text = CaptionEdit(control, button == platform::mbRight))
            apply(*text);
    });
}

void WatchReleases(QWidget* control, platform::TMouseEvent mouseUp)
{
    control->installEventFilter(new ReleaseFilter(control, std::move(mouseUp)));
}

} // namespace langedit
