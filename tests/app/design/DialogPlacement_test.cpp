// Where windows open once the main window is registered: a parentless dialog or window in the
// middle of the main window (wherever the main window stands), again at every show, inside the
// screen; the windows designed to open centred on the screen, maximised windows and dialogs
// with a parent are left to Qt.
#include "app/design/DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class DialogPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setObjectName(QStringLiteral("MainForm"));
        // Off the screen's centre, and small enough that a centred dialog fits on the screen.
        main.setGeometry(QRect(screen.topLeft() + QPoint(40, 30), QSize(420, 300)));
        main.show();
        design::RegisterMainWindow(&main);
    }
    void TearDown() override { design::RegisterMainWindow(nullptr); }

    static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    QPoint MainCentre() const { return main.frameGeometry().center(); }

    QRect screen = Screen();
    QWidget main;
};

// A frame's centre may differ from another's by the half pixel of an odd size.
void ExpectCentredOn(const QWidget& window, QPoint centre)
{
    const QPoint d = window.frameGeometry().center() - centre;
    EXPECT_LE(std::abs(d.x()), 1) << d.x();
    EXPECT_LE(std::abs(d.y()), 1) << d.y();
}

TEST_F(DialogPlacement, ParentlessWindowsOpenOnTheMainWindowAtEveryShow)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const Case cases[] = {
        {"dialog", [] { return std::make_unique<QDialog>(); }},
        {"window", [] { return std::make_unique<QWidget>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window = c.make();
        window->setObjectName(QStringLiteral("ComSetupForm"));
        window->resize(200, 120);
        ASSERT_TRUE(design::OpensOnMainWindow(window.get()));
        window->show();
        ExpectCentredOn(*window, MainCentre());
        window->hide();

        // The main window moves; the next show follows it.
        main.move(screen.topLeft() + QPoint(150, 110));
        window->show();
        ExpectCentredOn(*window, MainCentre());
        window->hide();
        main.move(screen.topLeft() + QPoint(40, 30));
    }
}

TEST_F(DialogPlacement, AWindowThatWouldCrossTheScreensEdgeStaysOnTheScreen)
{
    main.move(screen.topLeft() + QPoint(-300, -200));
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.show();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().x() << ","
                                                         << dialog.frameGeometry().y();
    EXPECT_EQ(dialog.frameGeometry().topLeft(), screen.topLeft());
}

TEST_F(DialogPlacement, WindowsPlacedOtherwiseAreLeftAlone)
{
    QDialog screenCentred;
    screenCentred.setObjectName(QStringLiteral("QuickSetupForm"));
    QDialog maximised;
    maximised.setWindowState(Qt::WindowMaximized);
    QDialog child(&main);
    QWidget popup(nullptr, Qt::Popup);
    for (QWidget* w : {static_cast<QWidget*>(&screenCentred), static_cast<QWidget*>(&maximised),
                       static_cast<QWidget*>(&child), &popup, &main}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(design::OpensOnMainWindow(w));
    }
    screenCentred.resize(200, 120);
    screenCentred.show();
    const QPoint d = screenCentred.frameGeometry().center() - MainCentre();
    EXPECT_GT(std::abs(d.x()) + std::abs(d.y()), 2);
}

TEST_F(DialogPlacement, WithTheMainWindowHiddenOrForgottenNothingMoves)
{
    QDialog dialog;
    dialog.setGeometry(QRect(screen.topLeft() + QPoint(300, 250), QSize(100, 80)));
    main.hide();
    dialog.show();
    dialog.hide();
    EXPECT_EQ(dialog.geometry().topLeft(), screen.topLeft() + QPoint(300, 250));
    main.show();
    design::RegisterMainWindow(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.geometry().topLeft(), screen.topLeft() + QPoint(300, 250));
}

} // namespace
