// The user manuals the build writes into the program folder, English and Chinese (traditional):
// PDFs whose pages, contents and pictures are really there, whose contents name every tool
// window the main window's menus open, whose headings read back as written, whose pictures were
// all rendered from the windows in the manual's language, which name only menu items a user can
// see and print every menu path of their text, which name a message box's buttons as the box
// shows them in the manual's language, and which the Help menu opens from the program folder the
// build made. A manual whose characters no installed font draws is not written.
#include "PdfText.h"
#include "support/PdfWords.h"
#include "support/ProgramStart.h"
#include "support/ProgramWindows.h"

#include "advanced/Advance.h"
#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "components/gauges/controls/Galed.h"
#include "diagnostics/Scope.h"
#include "drive/OtherDrive.h"
#include "parameters/Parameter.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"
#include "platform/TextDraw.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// One manual as the build writes it, and how its text quotes the program's words.
struct Manual {
    const char* name;
    const char* pdf;
    const char* pictures;
    const char* text;
    // The language file whose texts the manual's menu paths name: the shipped file of its
    // language, as the program shows it after a start in that language.
    const char* menuLanguage;
    // The language file the pictures' windows were shown with ("": the built-in English).
    const char* pictureLanguage;
    char16_t open, close; // the quotation marks around the program's words
    const char* contents; // the contents' heading
    TMenuItem* TMainForm::*item; // its item under Help > Software user manual
};

const Manual kManuals[] = {
    {"Eng", TORQUIN_MANUAL_PDF, TORQUIN_MANUAL_PICTURES, TORQUIN_MANUAL_TEXT, TORQUIN_LANGUAGE_FILE,
     "", u'"', u'"', "Contents", &TMainForm::SoftManuEng},
    {"CHT", TORQUIN_MANUAL_CHT_PDF, TORQUIN_MANUAL_CHT_PICTURES, TORQUIN_MANUAL_CHT_TEXT,
     TORQUIN_LANGUAGE_FILE_CHT, TORQUIN_LANGUAGE_FILE_CHT, u'「', u'」', "目錄", &TMainForm::SoftManuCHT},
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ManualPdf : public ::testing::TestWithParam<Manual> {
protected:
    const Manual& M() const { return GetParam(); }
    QString Pdf() const { return QString::fromUtf8(M().pdf); }
    QString Pictures() const { return QString::fromUtf8(M().pictures); }
    QString Text() const { return QString::fromUtf8(ReadAll(QString::fromUtf8(M().text))); }

    // A settings object with the built-in English texts and then `languageFile`'s, as a start in
    // that language holds them.
    static std::unique_ptr<TLogoForm> Settings(const char* languageFile)
    {
        auto logo = std::make_unique<TLogoForm>();
        StoreEnglishDefaults(*logo);
        if (*languageFile != 0) {
            logo->LoadLanguage(QString::fromUtf8(languageFile));
            EXPECT_TRUE(logo->LangLoaded) << languageFile;
        }
        LogoForm = logo.get();
        return logo;
    }

    // Every window, with the texts the manual's pictures were taken with: built after the
    // language file was read, as at a start in that language.
    std::unique_ptr<TLogoForm> PictureWindows() const
    {
        auto logo = Settings(M().pictureLanguage);
        forms::CreateForms();
        return logo;
    }

    // The quoted names of the text, as a pattern's piece: open, name, close.
    QString Quoted() const
    {
        const QString open = QRegularExpression::escape(QString(QChar(M().open)));
        const QString close = QRegularExpression::escape(QString(QChar(M().close)));
        return QStringLiteral("%1([^%2\\n]+)%2").arg(open, close);
    }

    platform::ScriptedDialogs dialogs;
};

// The tool windows: what the main window's Drive and Diagnostic menus offer, in the language of
// the manual's menus.
QStringList ToolWindows(const char* languageFile)
{
    auto logo = std::make_unique<TLogoForm>();
    StoreEnglishDefaults(*logo);
    if (*languageFile != 0)
        logo->LoadLanguage(QString::fromUtf8(languageFile));
    LogoForm = logo.get();
    testsupport::CreateWindows<>();
    QStringList names;
    for (const QMenu* menu : {MainForm->DriveMenu, MainForm->DiagnosticMenu})
        for (const QAction* item : menu->actions())
            if (!item->isSeparator() && item->isVisible())
                names << platform::WithoutAccelKey(item->text()); // the name without its Alt key
    testsupport::DestroyWindows();
    return names;
}

// The contents: each line after the contents' heading that ends in a page number, with that
// number, on the heading's page and the pages the contents go on to.
QList<std::pair<QString, int>> Contents(const testsupport::PdfPages& pdf, const QString& heading)
{
    static const QRegularExpression numbered(QStringLiteral(R"(^(.+) (\d+)$)"));
    static const QRegularExpression footer(QStringLiteral(R"(^\d+$)"));
    QList<std::pair<QString, int>> entries;
    bool inContents = false;
    for (const testsupport::PdfPage& page : pdf.pages) {
        const QStringList lines = page.Lines();
        qsizetype i = 0;
        if (!inContents) {
            if (!lines.contains(heading))
                continue;
            inContents = true;
            i = lines.indexOf(heading) + 1;
        } else if (lines.isEmpty() || !numbered.match(lines.first()).hasMatch()) {
            break;
        }
        for (; i < lines.size(); ++i)
            if (const auto m = numbered.match(lines[i]); m.hasMatch())
                entries.append({m.captured(1), m.captured(2).toInt()});
            else if (!footer.match(lines[i]).hasMatch())
                return entries;
    }
    return entries;
}

testsupport::PdfPages ReadPdf(const QString& path)
{
    testsupport::PdfPages pages = testsupport::PdfWords(path);
    EXPECT_TRUE(pages.error.isEmpty()) << pages.error.toStdString();
    return pages;
}

TEST_P(ManualPdf, HasPagesAndContentsThatNameEveryToolWindowWithItsPage)
{
    const pdftext::PdfText pdf(ReadAll(Pdf()));
    ASSERT_TRUE(pdf.IsPdf()) << Pdf().toStdString();
    ASSERT_GT(pdf.PageCount(), 1);
    const testsupport::PdfPages pages = ReadPdf(Pdf());
    ASSERT_EQ(int(pages.pages.size()), pdf.PageCount());

    const auto contents = Contents(pages, QString::fromUtf8(M().contents));
    ASSERT_FALSE(contents.isEmpty()) << "no contents on any page";
    const QStringList tools = ToolWindows(M().menuLanguage);
    ASSERT_GE(tools.size(), 9);
    for (const QString& tool : tools) {
        SCOPED_TRACE(tool.toStdString());
        const auto entry = std::find_if(contents.begin(), contents.end(),
                                        [&](const auto& e) { return e.first.contains(tool); });
        ASSERT_NE(entry, contents.end()) << "the contents do not name it";
        // The page the contents give is the one the heading is printed on.
        ASSERT_GE(entry->second, 1);
        ASSERT_LE(entry->second, int(pages.pages.size()));
        EXPECT_TRUE(pages.pages[size_t(entry->second - 1)].Lines().contains(entry->first))
            << "not on page " << entry->second;
    }
}

// Every chapter and section title of the text reads back from the PDF as a line of its own,
// character for character: drawn (no empty boxes where a font lacks a glyph) and named as written
// (no look-alike characters in the PDF's character maps, which a viewer's search would miss).
TEST_P(ManualPdf, PrintsEveryHeadingOfItsTextAsWritten)
{
    static const QRegularExpression heading(QStringLiteral(R"(^#+ +(.+)$)"),
                                            QRegularExpression::MultilineOption);
    QStringList headings;
    bool inCode = false;
    for (const QString& line : Text().split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```")))
            inCode = !inCode;
        else if (const auto m = heading.match(line); !inCode && m.hasMatch())
            headings << m.captured(1).trimmed();
    }
    ASSERT_GE(headings.size(), 20);
    QStringList printed;
    for (const testsupport::PdfPage& page : ReadPdf(Pdf()).pages)
        printed << page.Lines();
    for (const QString& title : headings)
        EXPECT_TRUE(printed.contains(title)) << title.toStdString();
}

TEST_P(ManualPdf, EveryPictureTheTextNamesWasRenderedAndIsInThePdf)
{
    static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
    QStringList named;
    for (auto it = picture.globalMatch(Text()); it.hasNext();)
        named << it.next().captured(1);
    ASSERT_FALSE(named.isEmpty());
    for (const QString& name : named) {
        SCOPED_TRACE(name.toStdString());
        const QImage image(Pictures() + QLatin1Char('/') + name);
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
    EXPECT_GE(pdftext::PdfText(ReadAll(Pdf())).PictureCount(), named.size());
}

// What a window's controls need to be shown whole: where they moved into a scroll area (this
// test's screen may be small), what the scroll area holds asks for it.
QSize ControlsNeed(const QWidget* window)
{
    const auto* area = window->findChild<const QScrollArea*>(window->objectName()
                                                             + QStringLiteral("ScrollArea"));
    return area && area->widget() ? area->widget()->minimumSizeHint() : window->minimumSizeHint();
}

// The pictures of the program's own windows, each with its window.
QList<std::pair<const char*, QWidget*>> WindowPictures()
{
    return {
        {"main.png", MainForm},           {"comsetup.png", ComSetupForm},
        {"parameter.png", ParameterForm}, {"keypad.png", KeypadForm},
        {"trend.png", ScopeForm},         {"monitor.png", MonitorForm},
        {"quicksetup-source.png", QSsourceForm}, {"quicksetup.png", QuickSetupForm},
        {"autotuning.png", AutoTuningForm}, {"pid.png", PIDForm},
        {"advance-a.png", AdvanceForm},   {"advance-b.png", AdvanceForm},
        {"advance-monitor.png", AdvanceForm},
    };
}

// A picture of a tool window is the window as it opens on a desktop, whole: never a part of it
// or a window squeezed until its controls scroll (the auto-tuning window once came out as its
// scroll area with the speed meter cut in half). Its texts are the manual's language's, which
// may need more room than the English ones.
TEST_P(ManualPdf, EveryWindowPictureHoldsTheWholeWindow)
{
    auto logo = PictureWindows();
    for (const auto& [picture, window] : WindowPictures()) {
        SCOPED_TRACE(picture);
        ASSERT_NE(window, nullptr);
        const QImage image(Pictures() + QLatin1Char('/') + QLatin1String(picture));
        ASSERT_FALSE(image.isNull()) << "not rendered";
        const QSize need = ControlsNeed(window);
        EXPECT_GE(image.width(), need.width()) << image.width() << " x " << image.height();
        EXPECT_GE(image.height(), need.height()) << image.width() << " x " << image.height();
    }
    testsupport::DestroyProgramWindows();
}

// The pictures show the windows in the manual's language: the renderer's record names the
// language file it applied, and each window's picture carries the title the window shows in
// that language (the Chinese manual's windows are "通訊設定", "參數管理", "趨勢圖" ...).
TEST_P(ManualPdf, ThePicturesShowTheWindowsInTheManualsLanguage)
{
    const QStringList record = QString::fromUtf8(ReadAll(Pictures() + QStringLiteral("/pictures.txt")))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(record.isEmpty()) << "no record of the pictures";
    const QStringList language = record.first().split(QLatin1Char('\t'));
    ASSERT_EQ(language.size(), 2);
    EXPECT_EQ(language[0], QStringLiteral("language file"));
    EXPECT_EQ(QFileInfo(language[1]).canonicalFilePath(),
              QFileInfo(QString::fromUtf8(M().pictureLanguage)).canonicalFilePath());
    QMap<QString, QString> titles;
    for (const QString& line : record.mid(1))
        titles.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));

    auto logo = PictureWindows();
    for (const auto& [picture, window] : WindowPictures()) {
        SCOPED_TRACE(picture);
        ASSERT_TRUE(titles.contains(QLatin1String(picture))) << "not in the record";
        const QString title = titles.value(QLatin1String(picture));
        // The advanced tool's title goes on with the port's settings as it opens.
        if (window == AdvanceForm)
            EXPECT_TRUE(title.startsWith(window->windowTitle())) << title.toStdString();
        else
            EXPECT_EQ(title.toStdString(), window->windowTitle().toStdString());
    }
    testsupport::DestroyProgramWindows();
    const char* const comSetup = *M().pictureLanguage != 0 ? "通訊設定" : "Communication Setup";
    EXPECT_EQ(titles.value(QStringLiteral("comsetup.png")).toStdString(), comSetup);
}

// The menu paths of the text ("File" > "Save"), each as its list of names.
QList<QStringList> MenuPaths(const QString& text, const QString& quoted)
{
    const QRegularExpression path(QStringLiteral("%1(?:\\s*>\\s*%1)+").arg(quoted));
    const QRegularExpression name(quoted);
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
QList<QStringList> MenuLists(const QString& text, const QString& quoted)
{
    const QRegularExpression list(QStringLiteral("^- %1[:：]((?:.*)(?:\\n  .*)*)").arg(quoted),
                                  QRegularExpression::MultilineOption);
    const QRegularExpression name(quoted);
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

// A menu text as a user reads it: without the "&" of its Alt key, and without the key a title
// in a script with no letters for it shows in parentheses ("檔案(&F)" reads "檔案").
QString Plain(QString text)
{
    static const QRegularExpression key(QStringLiteral(R"(\(&?[A-Za-z0-9]\)$)"));
    if (text.contains(key) && text.size() > 3 && text[0].unicode() > 0x2000)
        text.remove(key);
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
// advanced tool, as the program shows them after a start in the manual's language: the English
// manual's with the shipped English language file, which gives ten of the main window's menu
// items their tool-bar button's caption; the Chinese manual's with the Chinese file.
TEST_P(ManualPdf, NamesOnlyMenuItemsAUserCanSee)
{
    const QString text = Text();
    auto logo = Settings(M().menuLanguage);
    ASSERT_TRUE(logo->LangLoaded) << M().menuLanguage;
    testsupport::CreateWindows<ParameterForm, AdvanceForm>();
    QList<QStringList> paths = MenuPaths(text, Quoted());
    ASSERT_FALSE(paths.isEmpty());
    QStringList mainTitles;
    for (const QAction* title : MainForm->menuBar()->actions())
        mainTitles << Plain(title->text());
    int lists = 0;
    for (const QStringList& list : MenuLists(text, Quoted()))
        if (mainTitles.contains(list.first())) {
            paths << list;
            ++lists;
        }
    EXPECT_EQ(lists, 5) << "the main window's five menus are not each listed";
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
TEST_P(ManualPdf, PrintsEveryMenuPathOfItsText)
{
    const QList<QStringList> paths = MenuPaths(Text(), Quoted());
    ASSERT_FALSE(paths.isEmpty());
    static const QRegularExpression space(QStringLiteral(R"(\s+)"));
    const QString printed = pdftext::PdfText(ReadAll(Pdf())).PageTexts().join(QString()).remove(space);
    const QString open(QChar(M().open)), close(QChar(M().close));
    // A path may stand several times in the text (the main window's "File" > "Save" and the
    // advanced tool's), or begin a longer one ("Options" > "Setup Language" > ...): each time is
    // printed.
    QMap<QString, int> written;
    for (const QStringList& path : paths)
        ++written[open + path.join(close + QLatin1Char('>') + open) + close];
    for (auto it = written.constBegin(); it != written.constEnd(); ++it) {
        int times = 0;
        for (auto other = written.constBegin(); other != written.constEnd(); ++other)
            times += other.value() * int(other.key().count(it.key()));
        EXPECT_EQ(printed.count(QString(it.key()).remove(space)), times) << it.key().toStdString();
    }
}

// ---- the buttons the text names in a message box ------------------------------------------

// A question the text tells the user how to answer, asked through the program's own handler
// (answered No, so that nothing follows): what the text calls it, and how it comes up.
struct AskedBox {
    const char* what;
    void (*ask)();
};

const AskedBox kAskedBoxes[] = {
    {"Com Setup while on line", [] {
         MainForm->ComStatusGaLED->SetCaption(QStringLiteral("On Line"));
         platform::DialogService::QueueAnswer(platform::mrNo);
         MainForm->ComSetupTransparentButtonClick(nullptr);
         MainForm->ComStatusGaLED->SetCaption(QStringLiteral("Off Line"));
     }},
    {"Accept after a successful Test", [] {
         ComSetupForm->SuccessGaLED->SetChecked(true);
         platform::DialogService::QueueAnswer(platform::mrNo);
         ComSetupForm->OKBitBtnClick(nullptr);
     }},
    {"a file of another drive written", [] {
         platform::DialogService::QueueAnswer(platform::mrNo);
         FileFitsDriveOrConfirmed({1, QStringLiteral("Harrow"), QStringLiteral("2.15")},
                                  {2, QStringLiteral("Quill"), QStringLiteral("3.01")});
     }},
};

// A button's caption as its box shows it: without the "&" of its Alt key ("&Yes" shows "Yes",
// "是(&Y)" shows "是(Y)").
QString AsShown(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// The captions of the standard buttons the program's boxes use, in every language the program
// ships, as the boxes show them: the names a text may give a box's button.
QSet<QString> ButtonNames()
{
    QSet<QString> names;
    for (const testsupport::ShippedLanguage& language : testsupport::ShippedLanguages()) {
        platform::UseQtTranslation(language.langId);
        platform::DialogService::ClearShown();
        platform::DialogService::MessageDlg(QStringLiteral("buttons"), QString(),
                                            platform::MsgDlgType::mtCustom,
                                            platform::mbYes | platform::mbNo | platform::mbOK
                                                | platform::mbCancel | platform::mbAbort
                                                | platform::mbRetry | platform::mbIgnore);
        for (const QString& caption : platform::DialogService::Shown().back().buttonTexts)
            names.insert(AsShown(caption));
    }
    platform::UseQtTranslation(0);
    platform::DialogService::ClearShown();
    return names;
}

// The text's paragraphs and list items, each on one line.
QStringList Paragraphs(const QString& text)
{
    static const QRegularExpression item(QStringLiteral(R"(^(?:- |\d+\. ))"));
    QStringList paragraphs;
    QString current;
    const auto end = [&] {
        if (!current.trimmed().isEmpty())
            paragraphs << current.simplified();
        current.clear();
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || item.match(line).hasMatch())
            end();
        current += line + QLatin1Char(' ');
    }
    end();
    return paragraphs;
}

// What the text says of a box it quotes at `from` in `paragraph`: the rest of that sentence,
// then each further sentence of the paragraph while it quotes nothing but buttons' names (a
// sentence that quotes anything else speaks of something else). The names quoted there that are
// buttons' names, in order.
QStringList ButtonsNamedAfter(const QString& paragraph, qsizetype from, const QRegularExpression& quoted,
                              const QSet<QString>& buttons)
{
    // The sentences end outside the quotes: a quoted text's own "." or "。" ends none.
    QString plain = paragraph;
    for (auto it = quoted.globalMatch(paragraph); it.hasNext();) {
        const auto m = it.next();
        plain.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), u'x'));
    }
    static const QRegularExpression end(QStringLiteral(R"(\.(?=\s|$)|。)"));
    QStringList named;
    for (bool first = true; from < paragraph.size(); first = false) {
        const auto stop = end.match(plain, from);
        const qsizetype to = stop.hasMatch() ? stop.capturedEnd() : paragraph.size();
        QStringList names;
        for (auto it = quoted.globalMatch(paragraph.left(to), from); it.hasNext();)
            names << it.next().captured(1);
        const bool onlyButtons = std::all_of(names.begin(), names.end(),
                                             [&](const QString& n) { return buttons.contains(n); });
        if (!first && !onlyButtons)
            break;
        for (const QString& name : names)
            if (buttons.contains(name))
                named << name;
        from = to;
    }
    return named;
}

// Wherever the text quotes a question the user answers (its first line as the box shows it in
// the manual's language), every button it names there is one that box shows, named as it shows
// it: a Chinese text that says 「Yes」 where the box reads 是(Y) sends the user looking for a
// button that is not there. The box comes up through the program's own handler with the
// language of the manual applied, as at a start in it (Qt's translation for its buttons
// included), and the text names at least one of its buttons somewhere.
TEST_P(ManualPdf, NamesEachQuestionsButtonsAsItsBoxShowsThem)
{
    const QSet<QString> buttons = ButtonNames();
    const QStringList paragraphs = Paragraphs(Text());
    const QRegularExpression quoted(Quoted());
    auto logo = Settings(M().menuLanguage);
    testsupport::CreateWindows<ComSetupForm>();
    for (const AskedBox& box : kAskedBoxes) {
        SCOPED_TRACE(box.what);
        platform::DialogService::ClearShown();
        box.ask();
        const auto& shown = platform::DialogService::Shown();
        ASSERT_EQ(shown.size(), 1u) << "no question, or more than one";
        const QString first = shown[0].text.section(QLatin1Char('\n'), 0, 0).trimmed();
        QStringList showsButtons;
        for (const QString& caption : shown[0].buttonTexts)
            showsButtons << AsShown(caption);
        int named = 0;
        for (const QString& paragraph : paragraphs) {
            const auto m = QRegularExpression(
                               QRegularExpression::escape(QString(QChar(M().open)) + first + QChar(M().close)))
                               .match(paragraph);
            if (!m.hasMatch())
                continue;
            for (const QString& name : ButtonsNamedAfter(paragraph, m.capturedEnd(), quoted, buttons)) {
                ++named;
                EXPECT_TRUE(showsButtons.contains(name))
                    << "the text names " << QString(QChar(M().open) + name + QChar(M().close)).toStdString()
                    << " after " << first.toStdString() << "; the box shows "
                    << showsButtons.join(QStringLiteral(", ")).toStdString();
            }
        }
        EXPECT_GT(named, 0) << "the text names none of the buttons of " << first.toStdString()
                            << " (" << showsButtons.join(QStringLiteral(", ")).toStdString() << ")";
    }
    platform::DialogService::ClearShown();
    testsupport::DestroyWindows();
}

// Help > Software user manual > the manual's language opens the manual the build put in the
// program folder.
TEST_P(ManualPdf, TheHelpMenuOpensItFromTheProgramFolder)
{
    platform::SetProgramFolderForTests(QString()); // the test program's own folder: build/bin
    QStringList opened;
    platform::SetDesktopOpenerForTests([&opened](const QString& path) {
        opened << path;
        return true;
    });
    platform::SetDesktopHandlerQueryForTests([](const QString&) {
        return QStringLiteral("org.gnome.Evince.desktop");
    });
    auto logo = testsupport::BuildWindows<>();
    (MainForm->*(M().item))->trigger();
    testsupport::DestroyWindows();
    platform::SetDesktopOpenerForTests({});
    platform::SetDesktopHandlerQueryForTests({});

    EXPECT_TRUE(platform::DialogService::Shown().empty());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).canonicalFilePath(), QFileInfo(Pdf()).canonicalFilePath());
}

void PrintTo(const Manual& manual, std::ostream* os)
{
    *os << manual.name;
}

INSTANTIATE_TEST_SUITE_P(Languages, ManualPdf, ::testing::ValuesIn(kManuals),
                         [](const auto& info) { return std::string(info.param.name); });

// Where no installed font draws Chinese (only the Latin fonts the program maps its font names
// to), the build of the Chinese manual stops with the reason and the package that draws it,
// before any picture is taken, and writes no PDF of empty boxes.
TEST(ManualBuild, RefusesAChineseManualThatNoInstalledFontDraws)
{
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"),
                                             QStringLiteral("Liberation Sans")});
    ASSERT_TRUE(match.waitForFinished(30000));
    const QFileInfo latin(QString::fromLocal8Bit(match.readAllStandardOutput()));
    ASSERT_TRUE(latin.fileName().startsWith(QLatin1String("LiberationSans"))) << latin.filePath().toStdString();

    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                              "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                   .arg(latin.absolutePath(), dir.filePath(QStringLiteral("cache")))
                   .toUtf8());
    file.close();

    const QString pictures = dir.filePath(QStringLiteral("pictures"));
    const QString pdf = dir.filePath(QStringLiteral("Torquin_CHT.pdf"));
    QProcess renderer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    renderer.setProcessEnvironment(env);
    renderer.start(QStringLiteral(TORQUIN_MANUAL_RENDERER),
                   {QStringLiteral("CHT"), QStringLiteral(TORQUIN_MANUAL_CHT_TEXT), pictures, pdf,
                    QStringLiteral(TORQUIN_LANGUAGE_FILE_CHT)});
    ASSERT_TRUE(renderer.waitForFinished(120000));
    const QString said = QString::fromUtf8(renderer.readAllStandardError());
    EXPECT_NE(renderer.exitCode(), 0);
    EXPECT_TRUE(said.contains(QStringLiteral("no installed font draws Chinese: install fonts-noto-cjk")))
        << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo::exists(pictures));
}

} // namespace
