// Closed lists that show their items whole: as wide as the longest item where the panel has
// room, the shown item ending in "…" and whole as the tooltip where it has not, and never wider
// than their least width asks of the window.
#include "app/design/WholeItems.h"

#include "support/EventLoop.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <functional>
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

// The tooltip repeats the shown item whichever way the items change: a translated item, and a
// list refilled in another language, also while the list keeps its signals to itself.
TEST(WholeItems, TheTooltipFollowsTheShownItemWhenTheItemsChange)
{
    const QStringList english = {QStringLiteral("Output frequency"), kLong};
    const QStringList german = {QStringLiteral("Ausgangsfrequenz"),
                                QStringLiteral("23: Auswahl des Betriebsbefehls (Bedienfeld, Klemmen)")};
    struct Case { const char* name; std::function<void(QComboBox&)> change; };
    const Case cases[] = {
        {"each item translated", [&](QComboBox& list) {
             for (int i = 0; i < list.count(); ++i)
                 list.setItemText(i, german[i]);
         }},
        {"refilled, the choice kept", [&](QComboBox& list) {
             const int keep = list.currentIndex();
             list.clear();
             list.addItems(german);
             list.setCurrentIndex(keep);
         }},
        {"refilled without signals", [&](QComboBox& list) {
             const QSignalBlocker quiet(&list);
             const int keep = list.currentIndex();
             list.clear();
             list.addItems(german);
             list.setCurrentIndex(keep);
         }},
        {"translated without signals", [&](QComboBox& list) {
             const QSignalBlocker quiet(&list);
             list.setItemText(list.currentIndex(), german[list.currentIndex()]);
         }},
    };
    for (const Case& c : cases) {
        for (int shown : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << ", item " << shown);
            QComboBox list;
            design::WholeItems(&list, 120);
            list.addItems(english);
            list.setCurrentIndex(shown);
            ASSERT_EQ(list.toolTip(), english[shown]);
            c.change(list);
            // The mouse rests on the list: it is asked for its tooltip.
            QHelpEvent rest(QEvent::ToolTip, QPoint(4, 4), list.mapToGlobal(QPoint(4, 4)));
            QCoreApplication::sendEvent(&list, &rest);
            EXPECT_EQ(list.currentText().toStdString(), german[shown].toStdString());
            EXPECT_EQ(list.toolTip().toStdString(), german[shown].toStdString());
        }
    }
}

} // namespace
