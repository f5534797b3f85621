/*
 * Lays out a one-line prompt dialog and turns Enter in its edit into a callback. PlacePrompt
 * creates the controls, hands them back through its reference parameters and arranges them as an
 * icon column beside a text column. OnEnter is separate: it attaches an event filter that sees the
 * edit's keys before the edit does.
 */
#include "app/design/PromptLine.h"

#include "app/design/DialogIcon.h"

#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace design {
namespace {

// Lives as a child of the edit it watches, so it goes when the edit goes.
class EnterKey : public QObject {
public:
    EnterKey(QLineEdit* line, std::function<void()> enter)
        : QObject(line)
        , enter(std::move(enter))
    {
        line->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main keyboard's key, Key_Enter the numeric keypad's.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        enter();
        // True ends the event here, so neither the edit nor the dialog's default button sees the
        // key.
        return true;
    }

private:
    std::function<void()> enter;
};

} // namespace

void PlacePrompt(QDialog* dialog, const PromptDesign& design, QLabel*& icon, QLabel*& prompt,
                 QLineEdit*& line)
{
    icon = PlaceIcon(dialog, "Image1", design.icon);
    prompt = new QLabel(QString::fromLatin1(design.prompt), dialog);
    prompt->setObjectName(QStringLiteral("Label1"));
    prompt->setMinimumSize(290, 20);
    // Created after the other controls, which puts it last in the dialog's Tab order.
    line = new QLineEdit(dialog);
    line->setObjectName(QString::fromLatin1(design.line));
    line->setMinimumSize(290, 24);

    auto* iconColumn = new QVBoxLayout;
    iconColumn->addSpacing(4); // the icon stands a little lower than the prompt
    iconColumn->addWidget(icon);
    iconColumn->addStretch();
    auto* textColumn = new QVBoxLayout;
    textColumn->setSpacing(12);
    textColumn->addWidget(prompt);
    textColumn->addWidget(line);
    textColumn->addStretch();
    auto* window = new QHBoxLayout(dialog);
    window->setContentsMargins(12, 12, 14, 0);
    window->setSpacing(12);
    window->addLayout(iconColumn);
    // The stretch of 1 gives extra width to the text column; the icon column keeps its own.
    window->addLayout(textColumn, 1);
    Frame(dialog, design.window);
}

void OnEnter(QLineEdit* line, std::function<void()> enter)
{
    // The edit owns the filter, so no pointer is kept. Called twice for one edit, the later
    // callback runs alone: Qt asks the newest filter first, and that one consumes the key.
    new EnterKey(line, std::move(enter));
}

} // namespace design
