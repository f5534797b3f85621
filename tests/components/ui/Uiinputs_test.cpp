// The on-screen keypad, slide switch, spinner, check LED and joypad display.
#include "components/ui/Uikeypad.h"

#include "support/Mouse.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct KeyPadFixture : ::testing::Test {
    QWidget form;
    TUiKeyPad* pad = new TUiKeyPad(&form);
    QPoint At(int key) const { return pad->Button(key)->geometry().topLeft(); }
};

TEST_F(KeyPadFixture, LayoutTable)
{
    // key, column, row
    const int table[16][3] = {{0, 1, 3}, {1, 0, 2}, {2, 1, 2}, {3, 2, 2}, {4, 0, 1}, {5, 1, 1}, {6, 2, 1}, {7, 0, 0},
                              {8, 1, 0}, {9, 2, 0}, {10, 0, 3}, {11, 2, 3}, {12, 3, 0}, {13, 3, 1}, {14, 3, 2}, {15, 3, 3}};
    for (const auto& t : table) {
        EXPECT_EQ(At(t[0]), QPoint(2 + t[1] * 34, 2 + t[2] * 34)) << t[0];
        EXPECT_EQ(pad->Button(t[0])->size(), QSize(32, 32));
        EXPECT_EQ(pad->Button(t[0])->Tag, t[0]);
    }
    EXPECT_EQ(pad->Button(10)->Caption(), "*");
    EXPECT_EQ(pad->Button(11)->Caption(), "#");
    EXPECT_EQ(pad->Button(7)->Caption(), "7");
    pad->Look().SetButtonWidth(40);
    EXPECT_EQ(At(8).x(), 44);
    EXPECT_EQ(At(12).x(), 128);
    EXPECT_EQ(pad->size(), QSize(136, 136));
}

TEST_F(KeyPadFixture, StylesAndHiddenKeys)
{
    pad->Look().SetStyle(vsBankCode);
    EXPECT_EQ(At(0).x(), -32 - 4);
    EXPECT_EQ(At(10).x(), -3 * 32);
    EXPECT_EQ(At(11).x(), -3 * 32);
    EXPECT_EQ(At(5).x(), 36);
    pad->Look().SetStyle(vsCellPhone);
    EXPECT_EQ(At(0), QPoint(36, 104));
    pad->ExtraKey2().SetVisible(false);
    EXPECT_EQ(At(13).x(), -96);
    pad->ExtraKey1().SetCaption("CLR");
    pad->ExtraKey1().SetWidth(50);
    pad->ExtraKey1().SetColor(clRed);
    EXPECT_EQ(pad->Button(12)->Caption(), "CLR");
    EXPECT_EQ(pad->Button(12)->width(), 50);
    EXPECT_EQ(pad->Button(12)->Color(), clRed);
}

TEST_F(KeyPadFixture, ClicksDispatchByKeyWithTheKeypadAsSender)
{
    QStringList got;
    pad->OnNumericKeyClick = [&](QObject* s, int key) { got << QStringLiteral("n%1%2").arg(key).arg(s == pad ? "" : "?"); };
    pad->OnStarClick = [&](QObject* s) { got << QStringLiteral("star%1").arg(s == pad ? "" : "?"); };
    pad->OnSharpClick = [&](QObject*) { got << "sharp"; };
    pad->OnExtra1Click = [&](QObject*) { got << "x1"; };
    pad->OnExtra4Click = [&](QObject*) { got << "x4"; };
    for (int key : {5, 10, 11, 12, 13, 15}) {
        testsupport::Press(pad->Button(key), QPoint(5, 5));
        testsupport::Release(pad->Button(key), QPoint(5, 5));
    }
    EXPECT_EQ(got, (QStringList{"n5", "star", "sharp", "x1", "x4"})); // extra 2 has no handler
    got.clear();
    testsupport::Press(pad->Button(3), QPoint(5, 5));
    testsupport::Release(pad->Button(3), QPoint(50, 50)); // released off the key
    EXPECT_TRUE(got.isEmpty());
}

} // namespace
