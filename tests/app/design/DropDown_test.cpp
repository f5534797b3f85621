// Drop-down lists: every list the design helpers build opens a bounded pop-up below it that
// scrolls, and an Escape that closes an open pop-up closes nothing else, however the window
// system delivers the key.
#include "app/design/DialogKeys.h"
#include "app/design/DropDown.h"
#include "app/design/FormDesign.h"
#include "app/design/WholeItems.h"

#include "support/EventLoop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList Numbers(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items << QString::number(i);
    return items;
}

struct ListMaker {
    const char* name;
    std::function<QComboBox*(QWidget*)> make;
};

void PrintTo(const ListMaker& maker, std::ostream* os)
{
    *os << maker.name;
}

class BoundedLists : public ::testing::TestWithParam<ListMaker> {};

TEST_P(BoundedLists, ALongListDropsDownBelowItBoundedAndScrolls)
{
    QDialog panel;
    auto* column = new QVBoxLayout(&panel);
    QComboBox* list = GetParam().make(&panel);
    list->addItems(Numbers(20));
    column->addWidget(list);
    panel.show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return panel.isVisible(); }));
    QStyleOptionComboBox option;
    option.initFrom(list);
    EXPECT_EQ(list->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, list), 0)
        << "the pop-up opens below the list";
    EXPECT_EQ(list->maxVisibleItems(), design::kDropDownItems);
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(testsupport::WaitUntil([view] { return view->isVisible(); }));
    EXPECT_LE(view->height(), design::kDropDownItems * view->sizeHintForRow(0) + 8);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    list->hidePopup();
}

TEST_P(BoundedLists, AnItemWiderThanTheListIsWholeInItsPopUp)
{
    QDialog panel;
    auto* column = new QVBoxLayout(&panel);
    QComboBox* list = GetParam().make(&panel);
    QStringList items = Numbers(20);
    items[13] = QStringLiteral("Display the actual DC BUS voltage in VDC of the AC motor drive");
    list->addItems(items);
    list->setMaximumWidth(120);
    column->addWidget(list);
    panel.show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return panel.isVisible(); }));
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(testsupport::WaitUntil([view] { return view->isVisible(); }));
    EXPECT_LE(view->sizeHintForIndex(view->model()->index(13, 0)).width(), view->viewport()->width())
        << "the long item is cut in the open list";
    list->hidePopup();
}

INSTANTIATE_TEST_SUITE_P(
    EveryHelper, BoundedLists,
    ::testing::Values(
        ListMaker {"Combo", [](QWidget* p) { return design::Combo(p, "List", {}, {}, -1); }},
        ListMaker {"WholeItems",
                   [](QWidget* p) {
                       auto* list = new QComboBox(p);
                       design::WholeItems(list, 120);
                       return list;
                   }},
        ListMaker {"BoundedDropDown",
                   [](QWidget* p) {
                       auto* list = new QComboBox(p);
                       design::BoundedDropDown(list);
                       return list;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A dialog with a list, the rule installed as the window set installs it.
class EscapeInAList : public ::testing::Test {
protected:
    void SetUp() override
    {
        design::KeepDialogKeys(true);
        auto* column = new QVBoxLayout(&dialog);
        list = design::Combo(&dialog, "List", {}, Numbers(20), 0);
        column->addWidget(list);
        QObject::connect(&dialog, &QDialog::rejected, [this] { ++rejected; });
        dialog.show();
        ASSERT_TRUE(testsupport::WaitUntil([this] { return dialog.isVisible(); }));
    }
    void TearDown() override { design::KeepDialogKeys(false); }

    void OpenTheList()
    {
        list->showPopup();
        ASSERT_TRUE(testsupport::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    }

    QDialog dialog;
    QComboBox* list = nullptr;
    int rejected = 0;
};

// The key as a Wayland desktop sends it: to the dialog's window, the pop-up seeing its shortcut
// check first; as an X11 desktop sends it: to the pop-up's window; and straight to a control of
// the dialog while the pop-up is open.
TEST_F(EscapeInAList, AnEscapeThatClosesTheListClosesNothingElse)
{
    const std::pair<const char*, std::function<void()>> deliveries[] = {
        {"to the dialog's window", [this] { QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape); }},
        {"to the pop-up's window",
         [] { QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape); }},
        {"to a control of the dialog", [this] { QTest::keyClick(list, Qt::Key_Escape); }},
    };
    for (const auto& [how, deliver] : deliveries) {
        SCOPED_TRACE(how);
        OpenTheList();
        deliver();
        testsupport::Pump(10);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list closed";
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(rejected, 0);
    }
    // With no list open, Escape is the dialog's.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(rejected, 1);
}

// A menu closes on its Escape as before, the dialog staying.
TEST_F(EscapeInAList, AnOpenMenuClosesOnEscapeAlone)
{
    QMenu menu(&dialog);
    menu.addAction(QStringLiteral("One"));
    menu.popup(dialog.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(testsupport::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    testsupport::Pump(10);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(rejected, 0);
}

} // namespace
