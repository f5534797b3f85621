// Menu bars from the keyboard: every title of a bar gets an Alt key no other title of the bar
// has (its own where still free, else its first free letter), also for titles a language sets
// later, and F10 opens the first menu. Checked on the rule's table and on every menu bar of the
// program (main window, parameter window, trend, advanced tool), with keys delivered to the
// windows as the window system delivers them.
#include "support/ProgramWindows.h"

#include "advanced/Advance.h"
#include "app/design/MenuKeys.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "platform/DialogService.h"
#include "support/EventLoop.h"
#include "support/WindowInput.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

using testsupport::WaitUntil;

namespace {

struct KeyCase {
    QStringList titles;
    QStringList keyed;
    QString english = {}; // the key each title has in English, where the case gives one
};

TEST(MenuKeys, EachTitleGetsAKeyNoEarlierTitleHas)
{
    const KeyCase cases[] = {
        {{"File", "Drive", "Diagnostic", "Options", "Help"},
         {"&File", "&Drive", "D&iagnostic", "&Options", "&Help"}},
        {{"File", "Scope", "Tools"}, {"&File", "&Scope", "&Tools"}},
        {{"File", "Select"}, {"&File", "&Select"}},
        {{"File", "Format", "Fit"}, {"&File", "F&ormat", "F&it"}},
        // A title's own key stands while free; a taken one gives way to a free letter.
        {{"E&xit", "Edit"}, {"E&xit", "&Edit"}},
        {{"&File", "&Find"}, {"&File", "F&ind"}},
        // "&&" is a literal ampersand and names no key.
        {{"&&Tools", "Save && Load"}, {"&&&Tools", "&Save && Load"}},
        {{"A", "A"}, {"&A", "A"}},
        {{"1 Step", "Datei"}, {"&1 Step", "&Datei"}},
        // Cyrillic letters are typed by a key of their own: a Russian title keeps its letters.
        {{"Файл", "Привод", "Диагностика", "Параметры", "Справка"},
         {"&Файл", "&Привод", "&Диагностика", "П&араметры", "&Справка"}},
        {{"Αρχείο", "Έξοδος"}, {"&Αρχείο", "&Έξοδος"}},
        // Han, Kana and Hangul have no key of their own: the title takes, in parentheses at its
        // end, the key its English title has, or else the first free Latin letter; a title's
        // own key on such a character or one taken gives way the same; a Latin letter or digit
        // in the title is its key.
        {{"檔案", "驅動器", "診斷", "選項", "說明"},
         {"檔案(&F)", "驅動器(&D)", "診斷(&I)", "選項(&O)", "說明(&H)"}, "fdioh"},
        {{"文件", "驱动器", "诊断", "选项", "帮助"},
         {"文件(&F)", "驱动器(&D)", "诊断(&I)", "选项(&O)", "帮助(&H)"}, "fdioh"},
        {{"檔案", "說明"}, {"檔案(&A)", "說明(&B)"}},
        {{"&File", "檔案"}, {"&File", "檔案(&A)"}, "ff"},
        {{"&檔案", "說&明"}, {"檔案(&F)", "說明(&H)"}, "fh"},
        {{"&Find", "檔案(&F)", "說明(&H)"}, {"&Find", "檔案(&A)", "說明(&H)"}, "ffh"},
        {{"開啟舊檔...", "另存新檔…"}, {"開啟舊檔(&O)...", "另存新檔(&S)…"}, "os"},
        {{"PID控制", "自動調校"}, {"&PID控制", "自動調校(&A)"}, "pa"},
        {{"ファイル", "파일"}, {"ファイル(&F)", "파일(&E)"}, "fe"},
        {{"ＡＢ檔"}, {"ＡＢ檔(&A)"}},
        {{"１號"}, {"１號(&1)"}, "1"},
    };
    for (const KeyCase& c : cases) {
        QString taken;
        QStringList keyed;
        for (qsizetype i = 0; i < c.titles.size(); ++i)
            keyed << design::WithFreeMenuKey(c.titles[i], taken, (i < c.english.size() ? c.english[i] : QChar()));
        EXPECT_EQ(keyed.join(u'|').toStdString(), c.keyed.join(u'|').toStdString());
    }
}

class ProgramMenuBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<ScopeForm, ParameterForm, AdvanceForm>();
    }
    void TearDown() override
    {
        for (QWidget* w : {static_cast<QWidget*>(ScopeForm), static_cast<QWidget*>(ParameterForm),
                           static_cast<QWidget*>(AdvanceForm), static_cast<QWidget*>(MainForm)})
            w->hide();
        testsupport::DestroyWindows();
    }
    struct Bar {
        const char* window;
        QWidget* form;
        QMenuBar* bar;
    };
    std::vector<Bar> Bars() const
    {
        return {{"main window", MainForm, MainForm->menuBar()},
                {"parameter window", ParameterForm, ParameterForm->MainMenu1},
                {"trend", ScopeForm, ScopeForm->MainMenu1},
                {"advanced tool", AdvanceForm, AdvanceForm->MainMenu1}};
    }
    static bool Shown(QWidget* w)
    {
        w->show();
        w->activateWindow();
        return WaitUntil([w] { return w->windowHandle() && w->windowHandle()->isExposed()
                                      && w->isActiveWindow(); }, 10000);
    }
    static QMenu* OpenMenu(const QMenuBar* bar)
    {
        for (QAction* title : bar->actions())
            if (title->menu() && title->menu()->isVisible())
                return title->menu();
        return nullptr;
    }
    static void CloseMenus(QMenuBar* bar)
    {
        if (QMenu* open = OpenMenu(bar))
            open->hide();
        bar->setActiveAction(nullptr);
        WaitUntil([bar] { return OpenMenu(bar) == nullptr; }, 5000);
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
};

TEST_F(ProgramMenuBars, EveryTitleOpensWithItsOwnAltKeyAndF10OpensTheFirst)
{
    for (const Bar& b : Bars()) {
        SCOPED_TRACE(b.window);
        ASSERT_TRUE(Shown(b.form));
        QSet<QString> keys;
        QMenu* first = nullptr;
        for (QAction* title : b.bar->actions()) {
            if (!title->menu() || !title->isVisible())
                continue;
            if (!first)
                first = title->menu();
            const QKeySequence key = QKeySequence::mnemonic(title->text());
            ASSERT_FALSE(key.isEmpty()) << title->text().toStdString() << " has no Alt key";
            EXPECT_FALSE(keys.contains(key.toString())) << title->text().toStdString();
            keys.insert(key.toString());
            QTest::keySequence(b.form->windowHandle(), key);
            EXPECT_TRUE(WaitUntil([&] { return OpenMenu(b.bar) == title->menu(); }, 10000))
                << key.toString().toStdString() << " opens " << title->text().toStdString();
            CloseMenus(b.bar);
        }
        ASSERT_NE(first, nullptr);
        QTest::keyClick(b.form->windowHandle(), Qt::Key_F10);
        EXPECT_TRUE(WaitUntil([&] { return OpenMenu(b.bar) == first; }, 10000)) << "F10";
        CloseMenus(b.bar);
        b.form->hide();
    }
}

// A language sets new titles: they get keys by the same rule, and are read back as given.
TEST_F(ProgramMenuBars, TitlesALanguageSetsGetKeysAndReadBackAsGiven)
{
    QMenuBar* bar = MainForm->menuBar();
    const QStringList given = {"Datei", "Antrieb", "Diagnose", "Optionen", "&Hilfe"};
    const QStringList keyed = {"&Datei", "&Antrieb", "D&iagnose", "&Optionen", "&Hilfe"};
    QMenu* const menus[] = {MainForm->FilesMenu, MainForm->DriveMenu, MainForm->DiagnosticMenu,
                            MainForm->OptionsMenu, MainForm->HelpsMenu};
    for (int i = 0; i < 5; ++i)
        menus[i]->setTitle(given[i]);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(menus[i]->title(), keyed[i]);
        EXPECT_EQ(design::TitleAsGiven(menus[i]), given[i]);
    }
    ASSERT_TRUE(Shown(MainForm));
    QTest::keyClick(MainForm->windowHandle(), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(WaitUntil([&] { return OpenMenu(bar) == MainForm->DiagnosticMenu; }, 10000));
    CloseMenus(bar);
}

// A language written without keyboard letters (Chinese) sets every title of every bar: each
// title takes the key its English title had, in parentheses at its end, which opens it; titles
// read back as given, and a Russian language after it gives the titles their own letters again.
TEST_F(ProgramMenuBars, TitlesWithoutKeyboardLettersKeepTheirEnglishKeysInParentheses)
{
    for (const Bar& b : Bars()) {
        SCOPED_TRACE(b.window);
        QList<QMenu*> menus;
        QStringList englishKeys;
        for (QAction* title : b.bar->actions()) {
            if (!title->menu() || !title->isVisible())
                continue;
            menus << title->menu();
            englishKeys << QKeySequence::mnemonic(title->text()).toString().section(u'+', -1);
        }
        ASSERT_FALSE(menus.isEmpty());
        for (qsizetype i = 0; i < menus.size(); ++i)
            menus[i]->setTitle(QStringLiteral("選單%1").arg(QChar(u'一' + int(i))));
        ASSERT_TRUE(Shown(b.form));
        for (qsizetype i = 0; i < menus.size(); ++i) {
            const QString given = QStringLiteral("選單%1").arg(QChar(u'一' + int(i)));
            EXPECT_EQ(menus[i]->title().toStdString(),
                      (given + "(&" + englishKeys[i] + ")").toStdString());
            EXPECT_EQ(design::TitleAsGiven(menus[i]).toStdString(), given.toStdString());
            const QKeySequence key = QKeySequence::mnemonic(menus[i]->title());
            QTest::keySequence(b.form->windowHandle(), key);
            EXPECT_TRUE(WaitUntil([&] { return OpenMenu(b.bar) == menus[i]; }, 10000))
                << key.toString().toStdString() << " opens " << given.toStdString();
            CloseMenus(b.bar);
        }
        menus[0]->setTitle(QStringLiteral("Файл"));
        EXPECT_EQ(menus[0]->title().toStdString(), "&Файл");
        b.form->hide();
    }
}

} // namespace
