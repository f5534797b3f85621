// The user manual the build writes into the program folder: a PDF whose pages, contents and
// pictures are really there, whose contents name every tool window the main window's menus open,
// whose pictures were all rendered from the windows, which names only menu items a user can see
// and prints every menu path of its text, and which the Help menu opens from the program folder
// the build made.
#include "PdfText.h"
#include "support/ProgramWindows.h"

#include "advanced/Advance.h"
#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString kPdf = QStringLiteral(TORQUIN_MANUAL_PDF);
const QString kPictures = QStringLiteral(TORQUIN_MANUAL_PICTURES);
const QString kText = QStringLiteral(TORQUIN_MANUAL_TEXT);

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tool windows: what the main window's Drive and Diagnostic menus offer.
QStringList ToolWindows()
{
    platform::ScriptedDialogs dialogs;
    auto logo = testsupport::BuildWindows<>();
    QStringList names;
    for (const QMenu* menu : {MainForm->DriveMenu, MainForm->DiagnosticMenu})
        for (const QAction* item : menu->actions())
            if (!item->isSeparator() && item->isVisible())
                names << item->text().remove(QLatin1Char('&'));
    testsupport::DestroyWindows();
    return names;
}

// The contents: each line of the contents page that a page number follows, with that number.
QList<std::pair<QString, int>> Contents(const QStringList& pages)
{
    QList<std::pair<QString, int>> entries;
    for (const QString& page : pages) {
        const QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!lines.contains(QStringLiteral("Contents")))
            continue;
        for (qsizetype i = lines.indexOf(QStringLiteral("Contents")) + 1; i + 1 < lines.size(); ++i) {
            bool number = false;
            const int page = lines[i + 1].toInt(&number);
            if (number)
                entries.append({lines[i], page});
        }
        break;
    }
    return entries;
}

TEST(ManualPdf, HasPagesAndContentsThatNameEveryToolWindowWithItsPage)
{
    const pdftext::PdfText pdf(ReadAll(kPdf));
    ASSERT_TRUE(pdf.IsPdf()) << kPdf.toStdString();
    const QStringList pages = pdf.PageTexts();
    ASSERT_GT(pdf.PageCount(), 1);
    ASSERT_EQ(pages.size(), pdf.PageCount());

    const auto contents = Contents(pages);
    ASSERT_FALSE(contents.isEmpty()) << "no contents on any page";
    const QStringList tools = ToolWindows();
    ASSERT_GE(tools.size(), 9);
    for (const QString& tool : tools) {
        SCOPED_TRACE(tool.toStdString());
        const auto entry = std::find_if(contents.begin(), contents.end(),
                                        [&](const auto& e) { return e.first.contains(tool); });
        ASSERT_NE(entry, contents.end()) << "the contents do not name it";
        // The page the contents give is the one the heading is printed on.
        ASSERT_GE(entry->second, 1);
        ASSERT_LE(entry->second, pages.size());
        EXPECT_TRUE(pages[entry->second - 1].split(QLatin1Char('\n')).contains(entry->first))
            << "not on page " << entry->second;
    }
}

TEST(ManualPdf, EveryPictureTheTextNamesWasRenderedAndIsInThePdf)
{
    static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
    QStringList named;
    for (auto it = picture.globalMatch(QString::fromUtf8(ReadAll(kText))); it.hasNext();)
        named << it.next().captured(1);
    ASSERT_FALSE(named.isEmpty());
    for (const QString& name : named) {
        SCOPED_TRACE(name.toStdString());
        const QImage image(kPictures + QLatin1Char('/') + name);
        ASSERT_FALSE(image.isNull()) << "not rendered";
        EXPECT_GE(image.width(), 100);
        EXPECT_GE(image.height(), 60);
        // A window, not an empty or one-coloured area: it has texts, frames and controls.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
            for (int x = 0; x < image.width() && colours.size() < 16; x += 3)
                colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 16) << "blank";
    }
    EXPECT_GE(pdftext::PdfText(ReadAll(kPdf)).PictureCount(), named.size());
}

// What a window's controls need to be shown whole: where they moved into a scroll area (this
// test's screen may be small), what the scroll area holds asks for it.
QSize ControlsNeed(const QWidget* window)
{
    const auto* area = window->findChild<const QScrollArea*>(window->objectName()
                                                             + QStringLiteral("ScrollArea"));
    return area && area->widget() ? area->widget()->minimumSizeHint() : window->minimumSizeHint();
}

// A picture of a tool window is the window as it opens on a desktop, whole: never a part of it
// or a window squeezed until its controls scroll (the auto-tuning window once came out as its
// scroll area with the speed meter cut in half).
TEST(ManualPdf, EveryWindowPictureHoldsTheWholeWindow)
{
    platform::ScriptedDialogs dialogs;
    auto logo = testsupport::BuildProgramWindows();
    const std::pair<const char*, QWidget*> cases[] = {
        {"main.png", MainForm},           {"comsetup.png", ComSetupForm},
        {"parameter.png", ParameterForm}, {"keypad.png", KeypadForm},
        {"trend.png", ScopeForm},         {"monitor.png", MonitorForm},
        {"quicksetup-source.png", QSsourceForm}, {"quicksetup.png", QuickSetupForm},
        {"autotuning.png", AutoTuningForm}, {"pid.png", PIDForm},
        {"advance-a.png", AdvanceForm},   {"advance-b.png", AdvanceForm},
        {"advance-monitor.png", AdvanceForm},
    };
    for (const auto& [picture, window] : cases) {
        SCOPED_TRACE(picture);
        ASSERT_NE(window, nullptr);
        const QImage image(kPictures + QLatin1Char('/') + QLatin1String(picture));
        ASSERT_FALSE(image.isNull()) << "not rendered";
        const QSize need = ControlsNeed(window);
        EXPECT_GE(image.width(), need.width()) << image.width() << " x " << image.height();
        EXPECT_GE(image.height(), need.height()) << image.width() << " x " << image.height();
    }
    testsupport::DestroyProgramWindows();
}

// The menu paths of the text ("File" > "Save"), each as its list of names.
QList<QStringList> MenuPaths(const QString& text)
{
    static const QRegularExpression path(QStringLiteral(R"re("[^"\n]+"(?:\s*>\s*"[^"\n]+")+)re"));
    static const QRegularExpression name(QStringLiteral(R"re("([^"\n]+)")re"));
    QList<QStringList> paths;
    for (auto it = path.globalMatch(text); it.hasNext();) {
        QStringList names;
        for (auto n = name.globalMatch(it.next().captured(0)); n.hasNext();)
            names << n.next().captured(1);
        paths << names;
    }
    return paths;
}

// The lists of items `- "Title": "item", "item" ...` (with the lines that continue them), as the
// title and every name quoted after it. The messages chapter has lines of that shape too; their
// titles are no menu's.
QList<QStringList> MenuLists(const QString& text)
{
    static const QRegularExpression list(QStringLiteral(R"re(^- "([^"]+)":((?:.*)(?:\n  .*)*))re"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression name(QStringLiteral(R"re("([^"\n]+)")re"));
    QList<QStringList> lists;
    for (auto it = list.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QStringList names {m.captured(1)};
        for (auto n = name.globalMatch(m.captured(2)); n.hasNext();)
            names << n.next().captured(1);
        lists << names;
    }
    return lists;
}

QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Whether `name` is a visible item of `menu` or of a visible submenu of it.
bool VisibleIn(const QMenu* menu, const QString& name)
{
    for (const QAction* item : menu->actions()) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        if (Plain(item->text()) == name || (item->menu() && VisibleIn(item->menu(), name)))
            return true;
    }
    return false;
}

// The visible menus of the windows' menu bars with the title `title`.
QList<const QMenu*> VisibleMenus(const QString& title)
{
    QList<const QMenu*> menus;
    for (const QWidget* window : {static_cast<QWidget*>(MainForm), static_cast<QWidget*>(ParameterForm),
                                  static_cast<QWidget*>(AdvanceForm)})
        for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
            for (const QAction* item : bar->actions())
                if (item->menu() && item->isVisible() && Plain(item->text()) == title)
                    menus << item->menu();
    return menus;
}

// Every item the text names, in a menu path or in the main window's menu lists, is an item a
// user can see in a menu of that title, in the main window, the parameter window or the
// advanced tool, as the program shows them: it starts with the shipped English language file,
// which gives ten of the main window's menu items their tool-bar button's caption.
TEST(ManualPdf, NamesOnlyMenuItemsAUserCanSee)
{
    const QString text = QString::fromUtf8(ReadAll(kText));
    platform::ScriptedDialogs dialogs;
    TLogoForm settings;
    StoreEnglishDefaults(settings);
    settings.LoadLanguage(QStringLiteral(TORQUIN_LANGUAGE_FILE));
    ASSERT_TRUE(settings.LangLoaded) << TORQUIN_LANGUAGE_FILE;
    LogoForm = &settings;
    testsupport::CreateWindows<ParameterForm, AdvanceForm>();
    QList<QStringList> paths = MenuPaths(text);
    ASSERT_FALSE(paths.isEmpty());
    QStringList mainTitles;
    for (const QAction* title : MainForm->menuBar()->actions())
        mainTitles << Plain(title->text());
    for (const QStringList& list : MenuLists(text))
        if (mainTitles.contains(list.first()))
            paths << list;
    for (const QStringList& path : paths) {
        SCOPED_TRACE(path.join(QStringLiteral(" > ")).toStdString());
        const QList<const QMenu*> menus = VisibleMenus(path.first());
        ASSERT_FALSE(menus.isEmpty()) << "no visible menu of that title";
        for (const QString& item : path.mid(1))
            EXPECT_TRUE(std::any_of(menus.begin(), menus.end(),
                                    [&](const QMenu* m) { return VisibleIn(m, item); }))
                << item.toStdString() << " is not a visible item";
    }
    testsupport::DestroyWindows();
}

// A menu path of the text, however its lines wrap, is printed whole: no line of it is laid out
// as something else (a line that starts with ">" would be a quotation and lose its ">").
TEST(ManualPdf, PrintsEveryMenuPathOfItsText)
{
    const QList<QStringList> paths = MenuPaths(QString::fromUtf8(ReadAll(kText)));
    ASSERT_FALSE(paths.isEmpty());
    static const QRegularExpression space(QStringLiteral(R"(\s+)"));
    const QString printed = pdftext::PdfText(ReadAll(kPdf)).PageTexts().join(QString()).remove(space);
    // A path may stand several times in the text (the main window's "File" > "Save" and the
    // advanced tool's): each time is printed.
    QMap<QString, int> written;
    for (const QStringList& path : paths)
        ++written[QLatin1Char('"') + path.join(QStringLiteral("\">\"")) + QLatin1Char('"')];
    for (auto it = written.constBegin(); it != written.constEnd(); ++it)
        EXPECT_EQ(printed.count(QString(it.key()).remove(space)), it.value()) << it.key().toStdString();
}

// Help > Software user manual > English opens the manual the build put in the program folder.
TEST(ManualPdf, TheHelpMenuOpensItFromTheProgramFolder)
{
    platform::SetProgramFolderForTests(QString()); // the test program's own folder: build/bin
    platform::ScriptedDialogs dialogs;
    QStringList opened;
    platform::SetDesktopOpenerForTests([&opened](const QString& path) {
        opened << path;
        return true;
    });
    platform::SetDesktopHandlerQueryForTests([](const QString&) {
        return QStringLiteral("org.gnome.Evince.desktop");
    });
    auto logo = testsupport::BuildWindows<>();
    MainForm->SoftManuEng->trigger();
    testsupport::DestroyWindows();
    platform::SetDesktopOpenerForTests({});
    platform::SetDesktopHandlerQueryForTests({});

    EXPECT_TRUE(platform::DialogService::Shown().empty());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).canonicalFilePath(), QFileInfo(kPdf).canonicalFilePath());
}

} // namespace
