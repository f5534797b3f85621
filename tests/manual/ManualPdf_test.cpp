// The user manual the build writes into the program folder: a PDF whose pages, contents and
// pictures are really there, whose contents name every tool window the main window's menus open,
// whose pictures were all rendered from the windows, and which the Help menu opens from the
// program folder the build made.
#include "PdfText.h"
#include "support/ProgramWindows.h"

#include "app/MainForm.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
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

// The tool windows: what the main window's Drive and Diagnostic menus open.
QStringList ToolWindows()
{
    platform::ScriptedDialogs dialogs;
    auto logo = testsupport::BuildWindows<>();
    QStringList names;
    for (const QMenu* menu : {MainForm->DriveMenu, MainForm->DiagnosticMenu})
        for (const QAction* item : menu->actions())
            if (!item->isSeparator())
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
    ASSERT_GE(tools.size(), 10);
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
