// The manual's build step for one language: sees that the installed fonts draw every character
// of the text and of the language file, renders the pictures from the program's windows in that
// language, then writes the PDF of the manual's text with them. Any failure ends the step with
// its reason and a non-zero code, so the build stops there.
//   torquin-manual <language> <text.md> <picture folder> <pdf> [<language file>]
#include "manual/ManualDocument.h"
#include "manual/ManualFonts.h"
#include "manual/ManualLanguage.h"
#include "manual/ManualPictures.h"
#include "platform/Font.h"
#include "platform/FontCoverage.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

int Fail(const QString& reason)
{
    QTextStream(stderr) << "user manual not built: " << reason << Qt::endl;
    return 1;
}

// The offscreen platform says that it cannot raise or size windows as a desktop would, for every
// window shown, and a build may run without a session's runtime folder; neither says anything
// about the manual.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))
        || message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    QTextStream(stderr) << qFormatLogMessage(type, context, message) << Qt::endl;
}

// The screen the pictures are taken on: a usual laptop's, on which every window opens at its
// design size and whole, and the windows that open maximized (the trend, the monitor) are no
// larger than a page can show legibly. The offscreen platform's own screen is 800 x 600, where
// the larger windows would open squeezed, their controls in a scroll area, which is not what a
// user sees.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

// Points the offscreen platform at a configuration with that screen, at one pixel per point.
bool UseDesktopScreen(const QTemporaryDir& folder, QString* error)
{
    const QString path = folder.filePath(QStringLiteral("offscreen-screen.json"));
    QFile config(path);
    const QByteArray json = QStringLiteral(
        R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": %1, "height": %2,)"
        R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(kScreenWidth)
                                .arg(kScreenHeight)
                                .toUtf8();
    if (!folder.isValid() || !config.open(QIODevice::WriteOnly) || config.write(json) != json.size()) {
        *error = QStringLiteral("cannot write the picture screen's settings %1").arg(path);
        return false;
    }
    config.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(path).toLocal8Bit());
    return true;
}

QString ReadText(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// What the manual prints and what its pictures show must be drawn, not boxes: the text in the
// manual's own fonts, the language file's texts in the windows' font.
QString FontsMissing(const manual::ManualLanguage& language, const QString& text,
                     const QString& source, const QString& languageTexts, const QString& languageFile)
{
    QFont page;
    page.setFamilies(language.text);
    if (const QString missing = platform::CharactersNotDrawn(text, page); !missing.isEmpty())
        return manual::NotDrawnReason(missing, source);
    const QFont window(platform::MapFontName(QStringLiteral("MS Sans Serif")));
    if (const QString missing = platform::CharactersNotDrawn(languageTexts, window); !missing.isEmpty())
        return manual::NotDrawnReason(missing, languageFile);
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietOffscreenNotes);
    const QTemporaryDir screenFolder;
    QString screenError;
    if (!UseDesktopScreen(screenFolder, &screenError))
        return Fail(screenError);
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    const QStringList args = app.arguments();
    if (args.size() != 5 && args.size() != 6)
        return Fail(QStringLiteral("usage: torquin-manual <language> <text.md> <picture folder> "
                                   "<pdf> [<language file>]"));
    const manual::ManualLanguage* language = manual::FindManualLanguage(args[1]);
    if (language == nullptr)
        return Fail(QStringLiteral("the manual is not written in \"%1\" (it is in %2)")
                        .arg(args[1], manual::ManualLanguageCodes().join(QStringLiteral(", "))));
    const QString source = args[2], pictures = args[3], pdf = args[4];
    const QString languageFile = args.size() == 6 ? args[5] : QString();
    QElapsedTimer took;
    took.start();

    QString error;
    const QString markdown = ReadText(source, &error);
    if (!error.isEmpty())
        return Fail(error);
    const QString languageTexts = languageFile.isEmpty() ? QString() : ReadText(languageFile, &error);
    if (!error.isEmpty())
        return Fail(error);
    if (const QString missing = FontsMissing(*language, markdown, source, languageTexts, languageFile);
        !missing.isEmpty())
        return Fail(missing);
    // A picture must be one of the program's windows rendered here.
    const QStringList rendered = manual::PictureNames();
    for (const QString& name : manual::PicturesNamedIn(markdown))
        if (!rendered.contains(name))
            return Fail(QStringLiteral("%1 names the picture %2, which no window renders")
                            .arg(source, name));

    if (!manual::RenderPictures(pictures, languageFile, &error))
        return Fail(error);
    if (!manual::WriteManualPdf(markdown, pictures, pdf, *language, &error))
        return Fail(error);
    // The build's log shows what each manual costs.
    QTextStream(stdout) << "user manual " << language->code << " written in "
                        << QString::number(took.elapsed() / 1000.0, 'f', 1) << " s" << Qt::endl;
    return 0;
}
