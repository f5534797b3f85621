#include "app/design/WholeItems.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

namespace design {

namespace {

// The application's style, but a closed list's shown item that its field cannot hold ends in
// "…" instead of being clipped in mid-letter, where nothing tells the user it goes on.
class ShownItemStyle : public QProxyStyle {
public:
    ShownItemStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* list = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element != CE_ComboBoxLabel || list == nullptr || list->editable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionComboBox shown(*list);
        int room = subControlRect(CC_ComboBox, list, SC_ComboBoxEditField, widget).width() - 2;
        if (!list->currentIcon.isNull())
            room -= list->iconSize.width() + 4;
        shown.currentText = list->fontMetrics.elidedText(list->currentText, Qt::ElideRight, room);
        QProxyStyle::drawControl(element, &shown, painter, widget);
    }
};

// Asked for its tooltip, a list gives the item it shows at that moment, whatever changed it.
class ShownItemTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* list = static_cast<QComboBox*>(watched);
            list->setToolTip(list->currentText());
        }
        return false;
    }
};

QStyle* ShownItemStyleOfApplication()
{
    // One for all lists, owned by the application, so that it outlives every window.
    static QPointer<QStyle> style;
    if (style == nullptr) {
        style = new ShownItemStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void WholeItems(QComboBox* list, int least)
{
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumWidth(least);
    list->setSizePolicy(QSizePolicy::Preferred, list->sizePolicy().verticalPolicy());
    list->setStyle(ShownItemStyleOfApplication());
    // The tooltip repeats the shown item through every change of it: another item chosen, the
    // items translated or refilled, also by code that keeps the list's own signals back (the
    // list's items tell their changes through their model, and the tooltip is renewed as it is
    // asked for).
    list->installEventFilter(new ShownItemTip(list));
    const auto tip = [list] { list->setToolTip(list->currentText()); };
    QObject::connect(list, &QComboBox::currentTextChanged, list, tip);
    QAbstractItemModel* items = list->model();
    QObject::connect(items, &QAbstractItemModel::dataChanged, list, tip);
    QObject::connect(items, &QAbstractItemModel::rowsInserted, list, tip);
    QObject::connect(items, &QAbstractItemModel::rowsRemoved, list, tip);
    QObject::connect(items, &QAbstractItemModel::modelReset, list, tip);
    QObject::connect(items, &QAbstractItemModel::layoutChanged, list, tip);
    tip();
}

void RenameItems(QComboBox* list, const QStringList& names)
{
    if (list == nullptr || list->count() != names.size())
        return;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) != names[i])
            list->setItemText(i, names[i]);
}

} // namespace design
