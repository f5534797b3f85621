// Closed lists that show their items whole: as wide as the longest item where the panel has
// room, the shown item ending in "…" and whole as the tooltip where it has not, and never wider
// than their least width asks of the window.
#include "app/design/WholeItems.h"

#include "support/EventLoop.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("23: Operation command selection (keypad, external terminals)");

TEST(WholeItems, AListIsAsWideAsItsLongestItemWhereThePanelHasRoom)
{
    for (int panelWidth : {900, 300}) {
        SCOPED_TRACE(panelWidth);
        QWidget panel;
        auto* row = new QHBoxLayout(&panel);
        auto* list = new QComboBox(&panel);
        design::WholeItems(list, 120);
        list->addItems({QStringLiteral("0: Off"), kLong}); // filled later, as a series fills it
        list->setCurrentIndex(1);
        row->addWidget(list);
        row->addStretch(1);
        panel.resize(panelWidth, 40);
        panel.show();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return panel.isVisible(); }));
        row->activate();
        const int text = list->fontMetrics().horizontalAdvance(kLong);
        if (panelWidth > text + 100) {
            EXPECT_GT(list->width(), text);
        }
        EXPECT_EQ(list->toolTip(), kLong);
        EXPECT_LE(panel.minimumSizeHint().width(), 120 + 2 * row->contentsMargins().left() + 2);
    }
}

// A shown item its list cannot hold ends in "…" where the field ends: the list looks exactly as
// a plain list of its size holding the shortened text, never a text clipped in mid-letter. An
// item that fits is drawn as it stands.
TEST(WholeItems, AShownItemTooLongForItsListEndsInAnEllipsis)
{
    for (const QString& item : {kLong, QStringLiteral("0: Off")}) {
        SCOPED_TRACE(item.toStdString());
        QComboBox list;
        design::WholeItems(&list, 120);
        list.addItem(item);
        list.resize(160, list.sizeHint().height());
        QStyleOptionComboBox option;
        option.initFrom(&list);
        const int room = list.style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
            .width() - 2;
        const QString shown = list.fontMetrics().elidedText(item, Qt::ElideRight, room);
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), item == kLong);
        QComboBox plain;
        plain.addItem(shown);
        plain.resize(list.size());
        EXPECT_EQ(list.grab().toImage(), plain.grab().toImage());
        EXPECT_EQ(list.toolTip(), item);
    }
}

} // namespace
