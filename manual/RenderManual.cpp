// The manual's build step: renders the pictures from the program's windows, then writes the PDF
// of the manual's text with them. Any failure ends the step with its reason and a non-zero code,
// so the build stops there.
//   torquin-manual <text.md> <picture folder> <pdf>
#include "manual/ManualDocument.h"
#include "manual/ManualPictures.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QFile>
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

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietOffscreenNotes);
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
