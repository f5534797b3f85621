#include "app/design/MenuKeys.h"

#include "platform/TextDraw.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

namespace design {
namespace {

const char* const kGivenTitle = "torquinGivenTitle";
const char* const kEnglishTitle = "torquinEnglishTitle"; // the design's title, which is English
const char* const kKeyedTitle = "torquinKeyedTitle";
const char* const kHasMenuKeys = "torquinMenuKeys";

// Watches one bar: every change of its titles assigns the keys again.
class MenuKeys : public QObject {
public:
    explicit MenuKeys(QMenuBar* bar)
        : QObject(bar), bar_(bar)
    {
        bar->installEventFilter(this);
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
        f10->setContext(Qt::WindowShortcut);
        connect(f10, &QShortcut::activated, this, [this] { OpenFirstMenu(); });
        Assign();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == bar_ && !assigning_
            && (type == QEvent::ActionAdded || type == QEvent::ActionChanged
                || type == QEvent::ActionRemoved))
            Assign();
        return QObject::eventFilter(watched, event);
    }

private:
    void Assign()
    {
        assigning_ = true;
        QString taken;
        QString englishTaken;
        for (QAction* title : bar_->actions()) {
            if (title->isSeparator())
                continue;
            // A text other than the one given a key here is a new title as given.
            if (title->text() != title->property(kKeyedTitle).toString())
                title->setProperty(kGivenTitle, title->text());
            if (!title->property(kEnglishTitle).isValid())
                title->setProperty(kEnglishTitle, title->property(kGivenTitle));
            // The key the title has in English is the one a title without keys takes.
            const QChar english = platform::AcceleratorOf(
                WithFreeMenuKey(title->property(kEnglishTitle).toString(), englishTaken));
            const QString keyed =
                WithFreeMenuKey(title->property(kGivenTitle).toString(), taken, english);
            title->setProperty(kKeyedTitle, keyed);
            if (title->text() != keyed)
                title->setText(keyed);
        }
        assigning_ = false;
    }

    void OpenFirstMenu()
    {
        for (QAction* title : bar_->actions()) {
            if (title->isVisible() && title->isEnabled() && !title->isSeparator()) {
                bar_->setActiveAction(title);
                return;
            }
        }
    }

    QPointer<QMenuBar> bar_;
    bool assigning_ = false;
};

} // namespace

QString WithFreeMenuKey(const QString& title, QString& taken, QChar english)
{
    return platform::WithFreeAccelKey(title, taken, english);
}

void GiveMenuKeys(QMenuBar* bar)
{
    if (!bar || bar->property(kHasMenuKeys).toBool())
        return;
    bar->setProperty(kHasMenuKeys, true);
    new MenuKeys(bar);
}

QString TitleAsGiven(const QMenu* menu)
{
    const QVariant given = menu->menuAction()->property(kGivenTitle);
    const QVariant keyed = menu->menuAction()->property(kKeyedTitle);
    // A title set after the keys were given and not yet seen by the bar is its own as given.
    if (given.isValid() && menu->title() == keyed.toString())
        return given.toString();
    return menu->title();
}

} // namespace design
