// The one-line prompt as its dialogs rely on it: the controls carry the design's names and
// texts, the edit is built last, and Return or Enter in the edit runs the confirmation and
// stops there, while every other key still edits.
#include "app/design/PromptLine.h"
#include "support/Mouse.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const design::PromptDesign kPrompt = {{"SomeForm", "Some Title", {360, 100}},
                                      QStyle::SP_MessageBoxWarning, "Type a word", "WordEdit"};

struct Prompt {
    QDialog dialog;
    QLabel* icon = nullptr;
    QLabel* text = nullptr;
    QLineEdit* line = nullptr;
    int confirmed = 0;
    Prompt()
    {
        design::PlacePrompt(&dialog, kPrompt, icon, text, line);
        design::OnEnter(line, [this] { ++confirmed; });
    }
};

TEST(PromptLine, BuildsTheNamedControlsWithTheDesignsTexts)
{
    Prompt p;
    EXPECT_EQ(p.dialog.objectName(), QStringLiteral("SomeForm"));
    EXPECT_EQ(p.dialog.windowTitle(), QStringLiteral("Some Title"));
    EXPECT_EQ(p.dialog.size(), QSize(360, 100));
    EXPECT_EQ(p.icon->objectName(), QStringLiteral("Image1"));
    EXPECT_EQ(p.icon->size(), QSize(32, 32));
    EXPECT_EQ(p.text->objectName(), QStringLiteral("Label1"));
    EXPECT_EQ(p.text->text(), QStringLiteral("Type a word"));
    EXPECT_EQ(p.line->objectName(), QStringLiteral("WordEdit"));
    EXPECT_EQ(p.text->nextInFocusChain(), p.line);
}

TEST(PromptLine, OnlyReturnAndEnterConfirmAndNeitherReachesTheEdit)
{
    struct Case { int key; const char* text; int confirmed; const char* shown; };
    const Case cases[] = {
        {Qt::Key_A, "a", 0, "a"},
        {Qt::Key_Return, "\r", 1, "a"},
        {Qt::Key_Enter, "\r", 2, "a"},
        {Qt::Key_Backspace, "", 2, ""},
        {Qt::Key_Escape, "", 2, ""},
    };
    Prompt p;
    for (const Case& c : cases) {
        testsupport::Key(p.line, QEvent::KeyPress, c.key, QString::fromLatin1(c.text));
        EXPECT_EQ(p.confirmed, c.confirmed) << c.key;
        EXPECT_EQ(p.line->text(), QString::fromLatin1(c.shown)) << c.key;
    }
}

} // namespace
