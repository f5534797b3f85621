#include "project/LangEdit.h"

#include "app/MainForm.h"
#include "platform/DialogService.h"
#include "project/Edit.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

namespace langedit {
namespace {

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

std::optional<QString> CaptionEdit(bool rightButton, Counting counting)
{
    if (!rightButton || !Enabled() || EditForm == nullptr)
        return std::nullopt;
    if (counting == Counting::SecondRelease) {
        ++MainForm->LangEditClickCount;
        if (MainForm->LangEditClickCount != 2)
            return std::nullopt;
        MainForm->LangEditClickCount = 0;
    }
    platform::DialogService::ShowModal(EditForm);
    const QString text = EditForm->UpdateEdit->text();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

void Install(QWidget* control, Counting counting, std::function<void(const QString&)> apply)
{
    WatchReleases(control, [counting, apply = std::move(apply)](QObject*, platform::TMouseButton button,
                                                                 platform::TShiftState, int, int) {
        if (std::optional<QString> text = CaptionEdit(button == platform::mbRight, counting))
            apply(*text);
    });
}

void WatchReleases(QWidget* control, platform::TMouseEvent mouseUp)
{
    control->installEventFilter(new ReleaseFilter(control, std::move(mouseUp)));
}

} // namespace langedit
