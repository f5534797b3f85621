#pragma once
// The program's windows as the start-up builds them in one of the languages the program ships,
// for the tests that look at every window: their sizes, their texts, their pictures. The settings
// object runs the real language start-up in a program folder of the test's own, which holds the
// shipped default.prj set to the language's code and that language's file (or the file with every
// text made 200 characters long); then every window is built. No widget may paint outside its
// paint event meanwhile (the fixture fails on Qt's warning).
//
// The language files come from the shipped resources. TORQUIN_LANGUAGE_FILES naming a folder
// takes those it holds from there instead, so that a translation not yet shipped can be looked at
// (a translator's draft). TORQUIN_WINDOW_PICTURES naming a folder makes WindowPicture write there.
// ChooseFromLanguageMenu switches the built windows to a shipped language as the user does.
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace testsupport {

// A language the program ships a file for: its short name (the pictures' folder), its code in
// default.prj and its file in "Language file/".
struct ShippedLanguage {
    const char* name;
    quint8 langId;
    const char* file;
};

inline std::ostream& operator<<(std::ostream& out, const ShippedLanguage& language)
{
    return out << language.name;
}

// Every language the language menu enables, English first.
inline const std::vector<ShippedLanguage>& ShippedLanguages()
{
    static const std::vector<ShippedLanguage> languages = {
        {"EN", 4, "Lang_EN.txt"},
        {"CHT", 1, "Lang_CHT.txt"},
        {"CHS", 2, "Lang_CHS.txt"},
        {"RU", 9, "Lang_RU.txt"},
    };
    return languages;
}

// The folder holding the shipped files the build places beside the program (default.prj and
// "Language file/"): the program folder the test runs with, else the source tree's resources.
inline QString ShippedFolder()
{
    const QString language = QStringLiteral("Language file/Lang_EN.txt");
    const QString source = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()
                           + QStringLiteral("/../../resources");
    for (const QString& folder : {platform::ProgramFolder(), source}) {
        if (QFileInfo::exists(QDir(folder).filePath(language)))
            return QDir::cleanPath(folder);
    }
    return {};
}

// Where a language's file is read from: TORQUIN_LANGUAGE_FILES's folder where it names one that
// holds the file, else the shipped "Language file/" folder. Empty when the file is in neither.
// `shipped` is the shipped files' folder where the caller knows it (ShippedFolder() otherwise).
inline QString LanguageFilePath(const ShippedLanguage& language, QString shipped = {})
{
    if (shipped.isEmpty())
        shipped = ShippedFolder();
    const QString name = QString::fromLatin1(language.file);
    for (const QString& folder : {qEnvironmentVariable("TORQUIN_LANGUAGE_FILES"),
                                  shipped + QStringLiteral("/Language file")}) {
        const QString path = QDir(folder).filePath(name);
        if (!folder.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// The language file with every text (each value after "=", the language code's aside) made 200
// characters long.
inline QByteArray LongTexts(const QByteArray& shipped)
{
    QString text;
    for (int n = 1; text.size() < 200; ++n)
        text += QStringLiteral("Long%1 text ").arg(n);
    text.truncate(200);
    QStringList lines = QString::fromUtf8(shipped).split(QStringLiteral("\r\n"));
    if (lines.size() < 2)
        lines = QString::fromUtf8(shipped).split(QLatin1Char('\n'));
    QString section;
    for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            section = line.trimmed();
        else if (line.contains(QLatin1Char('=')) && section != QLatin1String("[Language]"))
            line = line.left(line.indexOf(QLatin1Char('=')) + 1) + text;
    }
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

enum class Texts { Shipped, Long };

namespace detail {

// Qt's warnings that a widget was painted outside its paint event (the painting is lost).
inline QStringList& PaintWarnings()
{
    static QStringList warnings;
    return warnings;
}

inline QtMessageHandler& OtherMessages()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void CatchPaintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("paintEngine")) || text.contains(QLatin1String("QPainter::begin")))
        PaintWarnings() << text;
    else if (OtherMessages() != nullptr)
        OtherMessages()(type, context, text);
}

} // namespace detail

class ProgramStart : public ::testing::Test {
protected:
    // Builds every window after the start-up has read `language`'s file (its texts, or its texts
    // made long). A language whose file is not there fails the test, naming the file.
    void Start(Texts texts, const ShippedLanguage& language = ShippedLanguages().front())
    {
        detail::PaintWarnings().clear();
        detail::OtherMessages() = qInstallMessageHandler(detail::CatchPaintWarnings);
        previousFolder = platform::ProgramFolder();
        shipped = ShippedFolder();
        ASSERT_FALSE(shipped.isEmpty()) << "no shipped language file found";
        ShipLanguage(language, texts);
        if (::testing::Test::HasFatalFailure())
            return;
        // The shipped settings file, naming the language's code.
        QFile project(shipped + QStringLiteral("/default.prj"));
        ASSERT_TRUE(project.open(QIODevice::ReadOnly));
        QString settings = QString::fromUtf8(project.readAll());
        settings.replace(QRegularExpression(QStringLiteral("LangID=\\d+")),
                         QStringLiteral("LangID=%1").arg(language.langId));
        QFile projectCopy(folder.filePath(QStringLiteral("default.prj")));
        ASSERT_TRUE(projectCopy.open(QIODevice::WriteOnly));
        projectCopy.write(settings.toUtf8());
        projectCopy.close();
        platform::SetProgramFolderForTests(folder.path());
        logo = std::make_unique<TLogoForm>(nullptr, true);
        LogoForm = logo.get();
        ASSERT_EQ(LogoForm->LangLoaded, 1) << "the start-up did not read " << language.file;
        ASSERT_EQ(LogoForm->LangID, language.langId) << language.file;
        if (texts == Texts::Long) {
            ASSERT_EQ(LogoForm->MainText.Caption.size(), 200);
        }
        forms::CreateForms();
    }
    // Puts `language`'s file (its texts, or its texts made long) into the program folder's
    // "Language file/", where the start-up or the language menu reads it.
    void ShipLanguage(const ShippedLanguage& language, Texts texts = Texts::Shipped)
    {
        const QString source = LanguageFilePath(language, shipped);
        ASSERT_FALSE(source.isEmpty()) << language.file << " is not shipped";
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Language file")));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(source);
        QByteArray bytes = file.readAll();
        if (texts == Texts::Long)
            bytes = LongTexts(bytes);
        QFile copy(folder.filePath(QStringLiteral("Language file/")
                                   + QString::fromLatin1(language.file)));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
        copy.close();
    }
    void TearDown() override
    {
        forms::DestroyForms();
        LogoForm = nullptr;
        logo.reset();
        platform::SetProgramFolderForTests(
            previousFolder == QCoreApplication::applicationDirPath() ? QString() : previousFolder);
        qInstallMessageHandler(detail::OtherMessages());
        EXPECT_EQ(detail::PaintWarnings().join(QLatin1Char('\n')).toStdString(), "");
    }

    QTemporaryDir folder;
    QString previousFolder;
    QString shipped; // the shipped files' folder, found before the test's own folder is the program's
    std::unique_ptr<TLogoForm> logo;
};

// Chooses `language` from the main window's Options > Setup Language, as a user does: the menu
// opened (it notes the item checked), then the language's item.
inline void ChooseFromLanguageMenu(const ShippedLanguage& language)
{
    TMenuItem* item = MainForm->English;
    switch (language.langId) {
    case 1: item = MainForm->ChineseT; break;
    case 2: item = MainForm->ChineseS; break;
    case 9: item = MainForm->Russian; break;
    default: break;
    }
    emit MainForm->SetupLanguage->aboutToShow();
    item->trigger();
}

// With TORQUIN_WINDOW_PICTURES naming a folder, writes the window there (in its `subfolder`,
// where one is given) as "<window>-<screen width>x<height>-<what>.png".
inline void WindowPicture(QWidget* window, const QString& what, const QString& subfolder = {})
{
    QString folder = qEnvironmentVariable("TORQUIN_WINDOW_PICTURES");
    if (folder.isEmpty())
        return;
    if (!subfolder.isEmpty())
        folder += QLatin1Char('/') + subfolder;
    QDir().mkpath(folder);
    const QSize screen = window->screen()->size();
    window->grab().save(QStringLiteral("%1/%2-%3x%4-%5.png")
                            .arg(folder, window->objectName())
                            .arg(screen.width())
                            .arg(screen.height())
                            .arg(what));
}

} // namespace testsupport
