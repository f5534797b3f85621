// Row tables as a window's design relies on them: each row builds its control named, on the
// form, in its member and in the table's order, clicks reach the row's handler (and only that
// one), a gap row separates two groups; and a window frame opens at its design size and takes more
// only when its controls need it.
#include "app/design/DesignRows.h"
#include "app/design/LeastScreen.h"
#include "app/design/WindowFrame.h"
#include "support/Mouse.h"

#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using design::Glyph;

class RowForm : public QWidget {
public:
    TTransparentButton* First = nullptr;
    TTransparentButton* Second = nullptr;
    TTransparentButton* Silent = nullptr;
    TGaLED* Led = nullptr;
    QLabel* Text = nullptr;
    QPushButton* Push = nullptr;
    std::vector<std::pair<std::string, QObject*>> calls;

    void FirstClick(QObject* sender) { calls.emplace_back("First", sender); }
    void SecondClick(QObject* sender) { calls.emplace_back("Second", sender); }
    void LedClick(QObject* sender) { calls.emplace_back("Led", sender); }
    void PushClick(QObject* sender) { calls.emplace_back("Push", sender); }
};

const design::ButtonRow<RowForm> kButtons[] = {
    {&RowForm::First, "FirstButton", "One", Glyph::Ok, &RowForm::FirstClick},
    {nullptr, nullptr, nullptr, Glyph::None, nullptr},
    {&RowForm::Second, "SecondButton", "Two", Glyph::Cancel, &RowForm::SecondClick},
    {&RowForm::Silent, "SilentButton", "Three", Glyph::None, nullptr},
};

const design::LedRow<RowForm> kLeds[] = {
    {&RowForm::Led, "TheLED", "A choice", Glyph::None, &RowForm::LedClick},
};

const design::Row<RowForm, QLabel> kTexts[] = {
    {&RowForm::Text, "TextLabel", "Some words", Glyph::None, nullptr},
};

const design::Row<RowForm, QPushButton> kPushes[] = {
    {&RowForm::Push, "PushButton", "&Push", Glyph::None, &RowForm::PushClick},
};

void Click(QWidget* w)
{
    testsupport::Press(w, {5, 5});
    testsupport::Release(w, {5, 5});
}

TEST(DesignRows, EachRowBuildsItsNamedControlInItsMemberInTableOrder)
{
    RowForm form;
    std::unique_ptr<QVBoxLayout> column(design::ButtonColumn(&form, kButtons));
    struct Expected { TTransparentButton* member; const char* name; const char* caption; };
    const Expected expected[] = {{form.First, "FirstButton", "One"},
                                 {form.Second, "SecondButton", "Two"},
                                 {form.Silent, "SilentButton", "Three"}};
    // The layout holds the controls in the rows' order, with the gap where its row stands.
    const std::vector<int> at = {0, 2, 3};
    ASSERT_EQ(column->count(), 4);
    ASSERT_NE(column->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(column->itemAt(1)->sizeHint().height(), design::kGroupGap);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        ASSERT_NE(e.member, nullptr) << e.name;
        EXPECT_EQ(e.member->objectName(), QString::fromLatin1(e.name));
        EXPECT_EQ(e.member->Caption(), QString::fromLatin1(e.caption));
        EXPECT_EQ(e.member->parentWidget(), &form);
        EXPECT_EQ(column->itemAt(at[i])->widget(), e.member) << e.name;
        EXPECT_GE(e.member->minimumWidth(), design::kGlyphButtonWidth);
        EXPECT_GE(e.member->minimumHeight(), design::kGlyphButtonHeight);
    }
    // Tab order follows creation, so the table's order is the tab order.
    EXPECT_EQ(form.First->nextInFocusChain(), form.Second);
}

TEST(DesignRows, AClickReachesOnlyItsRowsHandlerWithTheControlAsSender)
{
    RowForm form;
    std::unique_ptr<QVBoxLayout> buttons(design::ButtonColumn(&form, kButtons));
    std::unique_ptr<QVBoxLayout> leds(design::Column(&form, kLeds, 10));
    struct Case { QWidget* clicked; const char* handler; };
    const Case cases[] = {{form.Second, "Second"}, {form.Led, "Led"}, {form.First, "First"},
                          {form.Silent, nullptr}};
    for (const Case& c : cases) {
        form.calls.clear();
        Click(c.clicked);
        if (c.handler == nullptr) {
            EXPECT_TRUE(form.calls.empty()) << c.clicked->objectName().toStdString();
            continue;
        }
        ASSERT_EQ(form.calls.size(), 1u) << c.handler;
        EXPECT_EQ(form.calls[0].first, c.handler);
        EXPECT_EQ(form.calls[0].second, c.clicked);
    }
    // A Qt button's click reaches its handler too, with the button as sender.
    std::unique_ptr<QHBoxLayout> pushes(design::Line(&form, kPushes, 11));
    EXPECT_EQ(pushes->spacing(), 11);
    EXPECT_EQ(pushes->itemAt(0)->widget(), form.Push);
    form.calls.clear();
    form.Push->click();
    ASSERT_EQ(form.calls.size(), 1u);
    EXPECT_EQ(form.calls[0], std::make_pair(std::string("Push"), static_cast<QObject*>(form.Push)));
    EXPECT_EQ(form.Push->text(), QStringLiteral("&Push"));
    EXPECT_EQ(leds->spacing(), 10);
    EXPECT_EQ(form.Led->Caption(), QStringLiteral("A choice"));
}

TEST(DesignRows, AControlWithATextShowsItsCaption)
{
    RowForm form;
    std::unique_ptr<QVBoxLayout> texts(design::Column(&form, kTexts));
    ASSERT_NE(form.Text, nullptr);
    EXPECT_EQ(form.Text->objectName(), QStringLiteral("TextLabel"));
    EXPECT_EQ(form.Text->text(), QStringLiteral("Some words"));
    EXPECT_EQ(form.Text->parentWidget(), &form);
}

TEST(WindowFrame, TheDesignSizeIsTheLeastUnlessTheControlsNeedMore)
{
    // A window's least size never passes the least screen's room (1024 x 600 points less a
    // usual frame of 8 x 31): beyond it the controls scroll, once the window set keeps the
    // window within the room as it does for every window it builds.
    struct Case { QSize design; QSize controls; QSize opens; QSize least; bool scrolls; };
    const Case cases[] = {
        // roomy design: opens at it, never smaller
        {{330, 80}, {100, 40}, {330, 80}, {330, 80}, false},
        // the controls need more: they get it
        {{330, 80}, {400, 120}, {400, 120}, {400, 120}, false},
        // each side on its own
        {{330, 80}, {400, 20}, {400, 80}, {400, 80}, false},
        // a design taller than the screen opens at its size and shrinks to the screen's room
        {{1000, 700}, {100, 40}, {1000, 700}, {1000, 569}, false},
        // controls larger than the screen ask for their size (the screen's free area bounds it
        // as the window opens) and scroll below it
        {{1000, 700}, {1200, 650}, {1200, 700}, {1016, 569}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.design.width() << "x" << c.design.height());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* inner = new QWidget(&window);
        inner->setMinimumSize(c.controls);
        layout->addWidget(inner);
        design::Frame(&window, {"SomeForm", "Some Title", c.design});
        EXPECT_EQ(design::KeepWithinLeastScreen(&window), c.scrolls);
        EXPECT_EQ(window.size(), c.opens);
        EXPECT_EQ(window.minimumSize(), c.least);
        EXPECT_EQ(window.objectName(), QStringLiteral("SomeForm"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Some Title"));
    }
}

} // namespace
