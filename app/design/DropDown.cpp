#include "app/design/DropDown.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QStyleFactory>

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

} // namespace

void BoundedDropDown(QComboBox* list)
{
    list->setMaxVisibleItems(kDropDownItems);
    if (dynamic_cast<DropDownStyle*>(list->style()) == nullptr)
        list->setStyle(DropDownStyleOfApplication());
}

} // namespace design
