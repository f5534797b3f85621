#include "app/design/DropDown.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>

#include <algorithm>

namespace design {

// A style of its own, made by name: a proxy takes over the style it is given, and the
// application's stays the application's.
DropDownStyle::DropDownStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

int DropDownStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* data) const
{
    if (hint == SH_ComboBox_Popup)
        return 0; // a pop-up below the list, as tall as maxVisibleItems allows
    return QProxyStyle::styleHint(hint, option, widget, data);
}

namespace {

QStyle* DropDownStyleOfApplication()
{
    // One for all lists, owned by the application, so that it outlives every window.
    static QPointer<QStyle> style;
    if (style == nullptr) {
        style = new DropDownStyle;
        style->setParent(qApp);
    }
    return style;
}

// A pop-up below its list is as wide as the list: the combo box widens only a pop-up over the
// list to its longest item. The pop-up is widened here instead, as it is shown (before its
// window is mapped, so no desktop has to move or resize it), to its longest item, the scroll bar
// the bounded list needs beside it, within the screen.
class WholeItemsPopup : public QObject {
public:
    explicit WholeItemsPopup(QComboBox* list) : QObject(list), FList(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == FList->view()->window())
            Widen(FList->view()->window());
        return false;
    }

private:
    void Widen(QWidget* popup) const
    {
        QAbstractItemView* view = FList->view();
        int items = 0;
        for (int row = 0; row < FList->count(); ++row) {
            const QModelIndex index = view->model()->index(row, FList->modelColumn(), view->rootIndex());
            items = std::max(items, view->sizeHintForIndex(index).width());
        }
        const int scrollBar = FList->count() > FList->maxVisibleItems()
                                  ? view->verticalScrollBar()->sizeHint().width() : 0;
        int wanted = items + scrollBar + 2 * view->frameWidth() + popup->width() - view->width();
        if (wanted <= popup->width())
            return;
        QRect place(popup->pos(), QSize(wanted, popup->height()));
        if (const QScreen* screen = FList->screen()) {
            const QRect free = screen->availableGeometry();
            place.setWidth(std::min(wanted, free.width()));
            if (place.right() > free.right())
                place.moveRight(free.right());
        }
        popup->setGeometry(place);
    }

    QComboBox* FList;
};

} // namespace

void BoundedDropDown(QComboBox* list)
{
    list->setMaxVisibleItems(kDropDownItems);
    if (dynamic_cast<DropDownStyle*>(list->style()) == nullptr)
        list->setStyle(DropDownStyleOfApplication());
    // Once a list: the design helpers may bound a list another helper bounded already.
    static const char* const kWidened = "torquinWholeItemsPopup";
    if (!list->property(kWidened).toBool()) {
        list->setProperty(kWidened, true);
        list->view()->window()->installEventFilter(new WholeItemsPopup(list));
    }
}

} // namespace design
