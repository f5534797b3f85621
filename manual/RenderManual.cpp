// The manual's build step: renders the pictures from the program's windows, then writes the PDF
// of the manual's text with them. Any failure ends the step with its reason and a non-zero code,
// so the build stops there.
//   torquin-manual <text.md> <picture folder> <pdf>
#include "manual/ManualDocument.h"
#include "manual/ManualPictures.h"
#include "platform/NumericLocale.h"

#include <QApplication>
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
    if (args.size() != 4)
        return Fail(QStringLiteral("usage: torquin-manual <text.md> <picture folder> <pdf>"));
    const QString source = args[1], pictures = args[2], pdf = args[3];

    QFile text(source);
    if (!text.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(source, text.errorString()));
    const QString markdown = QString::fromUtf8(text.readAll());
    // A picture must be one of the program's windows rendered here.
    const QStringList rendered = manual::PictureNames();
    for (const QString& name : manual::PicturesNamedIn(markdown))
        if (!rendered.contains(name))
            return Fail(QStringLiteral("%1 names the picture %2, which no window renders")
                            .arg(source, name));

    QString error;
    if (!manual::RenderPictures(pictures, &error))
        return Fail(error);
    if (!manual::WriteManualPdf(markdown, pictures, pdf, &error))
        return Fail(error);
    return 0;
}
