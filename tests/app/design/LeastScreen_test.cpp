// A window larger than the least screen (1024 x 600 points with its frame) keeps every control
// reachable in a scroll area under its menu bar, and one that fits is left as it is.
#include "app/design/LeastScreen.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Window {
    QWidget window;
    QMenuBar* menu = nullptr;
    QPushButton* last = nullptr;

    // A column of controls of `controls` least size with a menu bar above, as the program's
    // larger windows are built, and a button at the bottom right.
    explicit Window(QSize controls)
    {
        window.setObjectName(QStringLiteral("SomeForm"));
        auto* layout = new QVBoxLayout(&window);
        menu = new QMenuBar(&window);
        menu->addMenu(QStringLiteral("File"));
        layout->setMenuBar(menu);
        auto* panel = new QWidget(&window);
        panel->setMinimumSize(controls);
        layout->addWidget(panel, 1);
        last = new QPushButton(QStringLiteral("Exit"), &window);
        layout->addWidget(last, 0, Qt::AlignRight);
    }
};

TEST(LeastScreen, AWindowThatFitsIsLeftAsItIs)
{
    Window w({600, 400});
    w.window.resize(700, 500);
    EXPECT_FALSE(design::KeepWithinLeastScreen(&w.window));
    EXPECT_EQ(w.window.findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(w.last->parentWidget(), &w.window);
    EXPECT_EQ(w.window.size(), QSize(700, 500));
}

TEST(LeastScreen, ControlsLargerThanTheScreenScrollUnderTheMenuBar)
{
    struct Case { QSize controls; QSize given; QSize opens; };
    const Case cases[] = {
        {{1300, 400}, {1200, 800}, {1200, 800}}, // too wide: the size given stays
        {{600, 700}, {}, {}},                   // too tall, no size given: the layout's own
        {{1300, 700}, {900, 500}, {1016, 569}}, // both ways: never below the least screen's room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controls.width() << "x" << c.controls.height());
        Window w(c.controls);
        if (c.given.isValid())
            w.window.resize(c.given);
        const QSize preferred = w.window.layout()->totalSizeHint();
        ASSERT_TRUE(design::KeepWithinLeastScreen(&w.window));
        const QSize room = design::kLeastScreen - design::kUsualFrame;
        EXPECT_LE(w.window.minimumSize().width(), room.width());
        EXPECT_LE(w.window.minimumSize().height(), room.height());
        EXPECT_EQ(w.window.size(),
                  c.given.isValid() ? c.opens : preferred.expandedTo(w.window.minimumSize()));

        auto* area = w.window.findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->widget()->isAncestorOf(w.last));
        EXPECT_FALSE(area->isAncestorOf(w.menu)) << "the menu bar scrolls away";
        EXPECT_EQ(w.window.layout()->menuBar(), w.menu);

        // At its least size the window scrolls only the way its controls do not fit, and shows
        // the bottom button once scrolled to.
        w.window.resize(w.window.minimumSize());
        w.window.show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(area->horizontalScrollBar()->maximum() > 0, c.controls.width() > room.width());
        EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, c.controls.height() > room.height());
        area->ensureWidgetVisible(w.last);
        const QRect shown(w.last->mapTo(area->viewport(), QPoint(0, 0)), w.last->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown));
        // Calling it again changes nothing.
        EXPECT_FALSE(design::KeepWithinLeastScreen(&w.window));
        EXPECT_EQ(w.window.findChildren<QScrollArea*>().size(), 1);
    }
}

TEST(LeastScreen, AMainWindowScrollsItsCentralWidgetAndStillPaints)
{
    // A main window lays out its bars around its central widget and paints through its own
    // layout: only the central widget moves into the scroll area.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    {
        QMainWindow window;
        window.setObjectName(QStringLiteral("SomeMainForm"));
        window.menuBar()->addMenu(QStringLiteral("File"));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
        auto* central = new QWidget;
        central->setMinimumSize(1300, 700);
        window.setCentralWidget(central);
        ASSERT_TRUE(design::KeepWithinLeastScreen(&window));
        auto* area = qobject_cast<QScrollArea*>(window.centralWidget());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->objectName(), QStringLiteral("SomeMainFormScrollArea"));
        EXPECT_EQ(area->widget(), central);
        EXPECT_EQ(window.menuBar()->parentWidget(), &window);
        EXPECT_EQ(window.statusBar()->parentWidget(), &window);
        const QSize room = design::kLeastScreen - design::kUsualFrame;
        EXPECT_LE(window.minimumSize().width(), room.width());
        EXPECT_LE(window.minimumSize().height(), room.height());
        window.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.grab().isNull());
        EXPECT_FALSE(design::KeepWithinLeastScreen(&window));
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings.filter(QStringLiteral("paint")).join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
