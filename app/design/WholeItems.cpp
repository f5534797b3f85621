#include "app/design/WholeItems.h"

#include "app/design/DropDown.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace design {

namespace {

// The application's style, but a closed list's shown item that its field cannot hold ends in
// "…" instead of being clipped in mid-letter, where nothing tells the user it goes on. Its
// pop-up is bounded as every list's.
class ShownItemStyle : public DropDownStyle {
public:

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* list = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element != CE_ComboBoxLabel || list == nullptr || list->editable) {
            DropDownStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionComboBox shown(*list);
        int room = subControlRect(CC_ComboBox, list, SC_ComboBoxEditField, widget).width() - 2;
        if (!list->currentIcon.isNull())
            room -= list->iconSize.width() + 4;
        shown.currentText = list->fontMetrics.elidedText(list->currentText, Qt::ElideRight, room);
        DropDownStyle::drawControl(element, &shown, painter, widget);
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

// How many of an item's first characters a list shows at least, before its "…".
constexpr int kShownHead = 5;

// The width a list needs to show each item's first characters and the "…", in its style: the
// least that still tells one item from another, whatever the panel around it gives.
int HeadsWidth(const QComboBox* list)
{
    const QFontMetrics metrics = list->fontMetrics();
    int text = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QString item = list->itemText(i);
        const QString head = item.size() > kShownHead ? item.left(kShownHead) + QChar(0x2026) : item;
        text = std::max(text, metrics.horizontalAdvance(head));
    }
    QStyleOptionComboBox option;
    option.initFrom(list);
    return list->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), list)
        .width();
}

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
    list->setSizePolicy(QSizePolicy::Preferred, list->sizePolicy().verticalPolicy());
    list->setStyle(ShownItemStyleOfApplication());
    BoundedDropDown(list);
    // The tooltip repeats the shown item through every change of it: another item chosen, the
    // items translated or refilled, also by code that keeps the list's own signals back (the
    // list's items tell their changes through their model, and the tooltip is renewed as it is
    // asked for).
    list->installEventFilter(new ShownItemTip(list));
    // Its least width is `least`, or what its items' first characters need where that is more.
    const auto tip = [list, least] {
        list->setToolTip(list->currentText());
        list->setMinimumWidth(std::max(least, HeadsWidth(list)));
    };
    QObject::connect(list, &QComboBox::currentTextChanged, list, tip);
    QAbstractItemModel* items = list->model();
    QObject::connect(items, &QAbstractItemModel::dataChanged, list, tip);
    QObject::connect(items, &QAbstractItemModel::rowsInserted, list, tip);
    QObject::connect(items, &QAbstractItemModel::rowsRemoved, list, tip);
    QObject::connect(items, &QAbstractItemModel::modelReset, list, tip);
    QObject::connect(items, &QAbstractItemModel::layoutChanged, list, tip);
    tip();
}

bool ShowsItemsWhole(const QComboBox* list)
{
    return list != nullptr && list->style() == ShownItemStyleOfApplication();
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
