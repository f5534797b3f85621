// The manual names the menus as the user sees them: the program starts with the shipped English
// language file, which gives ten of the main window's menu items their tool-bar button's
// caption. Every menu path the manual's text quotes ("File" > "Open") and every item of the main
// window's menu list ("- "File": "Open", ...") is a visible item of that menu in a window with
// that menu, after the shipped file is applied.
#include "support/ProgramWindows.h"

#include "advanced/Advance.h"
#include "app/MainForm.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "platform/DialogService.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kText = QStringLiteral(TORQUIN_MANUAL_TEXT);
const QString kLanguageFile = QStringLiteral(TORQUIN_LANGUAGE_FILE);

// A menu text as shown, without the Alt key's "&" and a shortcut after a tab.
QString Shown(const QString& text)
{
    QString plain;
    const QString visible = text.section(QLatin1Char('\t'), 0, 0);
    for (qsizetype i = 0; i < visible.size(); ++i) {
        if (visible[i] == u'&' && i + 1 < visible.size())
            ++i;
        plain += visible[i];
    }
    return plain;
}

QAction* ItemOf(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* a : actions)
        if (!a->isSeparator() && a->isVisible() && Shown(a->text()) == text)
            return a;
    return nullptr;
}

// Whether `path` (a menu title, then items, then sub-items) is shown by one of the bars.
bool Shows(const std::vector<QMenuBar*>& bars, const QStringList& path)
{
    for (QMenuBar* bar : bars) {
        QList<QAction*> level = bar->actions();
        bool found = true;
        for (const QString& step : path) {
            QAction* a = ItemOf(level, step);
            if (!a) {
                found = false;
                break;
            }
            level = a->menu() ? a->menu()->actions() : QList<QAction*>();
        }
        if (found)
            return true;
    }
    return false;
}

QString ManualText()
{
    QFile file(kText);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kText.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Every quoted path "A" > "B" (> "C" ...) of the text, across line ends.
std::vector<QStringList> QuotedPaths(const QString& text)
{
    const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    static const QRegularExpression chain(QStringLiteral("\"[^\"]+\"(?:\\s*>\\s*\"[^\"]+\")+"));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    std::vector<QStringList> paths;
    for (const QRegularExpressionMatch& m : chain.globalMatch(flat)) {
        QStringList path;
        for (const QRegularExpressionMatch& q : quoted.globalMatch(m.captured(0)))
            path << q.captured(1);
        paths.push_back(path);
    }
    return paths;
}

// The main window's menu list: `- "Title": "Item", "Item" ...` lines (and their indented
// continuations) of the chapter on the main window; remarks in brackets are not items.
std::vector<QStringList> MenuList(const QString& text)
{
    std::vector<QStringList> paths;
    const QString chapter = text.section(QStringLiteral("# The main window"), 1).section(QStringLiteral("\n# "), 0, 0);
    static const QRegularExpression entry(QStringLiteral("^- \"([^\"]+)\": (.*(?:\\n  .*)*)"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression remark(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    for (const QRegularExpressionMatch& m : entry.globalMatch(chapter)) {
        const QString items = QString(m.captured(2)).remove(remark);
        for (const QRegularExpressionMatch& q : quoted.globalMatch(items))
            paths.push_back({m.captured(1), q.captured(1)});
    }
    return paths;
}

TEST(ManualMenus, EveryMenuItemTheManualQuotesIsShownWithTheShippedLanguageFile)
{
    ASSERT_TRUE(QFile::exists(kLanguageFile)) << kLanguageFile.toStdString();
    platform::ScriptedDialogs dialogs;
    TLogoForm logo;
    StoreEnglishDefaults(logo);
    logo.LoadLanguage(kLanguageFile);
    ASSERT_TRUE(logo.LangLoaded);
    LogoForm = &logo;
    testsupport::CreateWindows<ParameterForm, ScopeForm, AdvanceForm>();

    const QString text = ManualText();
    const std::vector<QStringList> list = MenuList(text);
    EXPECT_GE(list.size(), 10u) << "the main window's menu list was not found";
    for (const QStringList& path : list)
        EXPECT_TRUE(Shows({MainForm->menuBar()}, path))
            << "the main window shows no \"" << path.join(QStringLiteral("\" > \"")).toStdString() << "\"";
    const std::vector<QStringList> quoted = QuotedPaths(text);
    EXPECT_FALSE(quoted.empty());
    const std::vector<QMenuBar*> bars = {MainForm->menuBar(), ParameterForm->MainMenu1,
                                         ScopeForm->MainMenu1, AdvanceForm->MainMenu1};
    for (const QStringList& path : quoted)
        EXPECT_TRUE(Shows(bars, path))
            << "no window shows \"" << path.join(QStringLiteral("\" > \"")).toStdString() << "\"";

    testsupport::FreeWindows();
    LogoForm = nullptr;
}

} // namespace
