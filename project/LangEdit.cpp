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
    ReleaseFilter(QWidget* control, Counting counting, std::function<void(const QString&)> apply)
        : QObject(control), counting(counting), apply(std::move(apply))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
            if (std::optional<QString> text = CaptionEdit(right, counting))
                apply(*text);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Counting counting;
    std::function<void(const QString&)> apply;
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
    control->installEventFilter(new ReleaseFilter(control, counting, std::move(apply)));
}

} // namespace langedit
