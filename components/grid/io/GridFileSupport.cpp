/*
 * Moves whole files between disk and memory for the grid, and turns the failures the platform
 * layer reports into EProGridError. Bytes and text are converted by a pair of functions that need
 * the same oem flag both ways for a file to read back as written. Output goes out in one call or
 * through TFileInPieces, which opens in its constructor, takes the pieces in order and needs a
 * final Commit.
 */
#include "components/grid/io/GridFileSupport.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "platform/AtomicFile.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cerrno>
#include <cmath>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace gridfile {

QByteArray ReadWholeFile(const QString& name, const QString& failure)
{
    QByteArray bytes;
    QString why;
    int error = 0;
    if (!platform::ReadRegularFile(name, &bytes, &why, kMaxFileBytes, &error)) {
        // Only these two codes pass on the platform's reason; otherwise the caller's text is
        // thrown as it stands, so it must already name the file.
        if (error == EFBIG || error == ENOMEM)
            throw EProGridError(QStringLiteral("Cannot open file ") + name + QStringLiteral(": ") + why);
        throw EProGridError(failure);
    }
    return bytes;
}

void WriteWholeFile(const QString& name, const QByteArray& bytes, const QString& errorText)
{
    if (!platform::WriteFileAtomically(name, bytes))
        throw EProGridError(errorText + name);
}

QByteArray ExistingBytes(const QString& name, const QString& errorText)
{
    const QFileInfo info(name);
    if (!info.exists())
        return {};
    return ReadWholeFile(name, errorText + name);
}

QString DecodeFileText(const QByteArray& bytes, bool oem)
{
    if (!oem)
        return platform::DecodeText(bytes, platform::TextLanguage());
    // Latin-1 gives each byte the character of the same number, so all 256 values reach
    // OemToString intact.
    QString text = QString::fromLatin1(bytes);
    OemToString(text);
    return text;
}

QByteArray EncodeFileText(const QString& text, bool oem)
{
    if (!oem)
        return text.toUtf8();
    QString bytes = text;
    StringToOem(bytes);
    return bytes.toLatin1();
}

bool LooksLikeText(const QString& text)
{
    return !text.contains(QChar(0));
}

int Percent(qint64 done, qint64 last)
{
    if (last <= 0)
        return 100;
    // Worked out in double, so done * 100 cannot overflow; 1 of 200 rounds up to 1, and 2 of 3
    // gives 67.
    return int(std::lround(double(done) * 100.0 / double(last)));
}

bool TFileProgress::Wanted() const
{
    return bool(FGrid.OnFileProgress);
}

void TFileProgress::Report(int percent)
{
    if (!FGrid.OnFileProgress || percent == FLast)
        return;
    // Stored before the call, so a handler that leads back here with the same percentage is not
    // fired again.
    FLast = percent;
    FGrid.OnFileProgress(&FGrid, qint16(percent));
}

TWaitCursor::TWaitCursor()
{
    // An override cursor needs a GUI application; without one FSet stays false and the destructor
    // restores nothing.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        FSet = true;
    }
}

TWaitCursor::~TWaitCursor()
{
    if (FSet)
        QGuiApplication::restoreOverrideCursor();
}

// --- files written in pieces ---
TFileInPieces::TFileInPieces(const QString& name, const QString& errorText)
    : FFile(std::make_unique<platform::AtomicFileWriter>(name)), FName(name), FErrorText(errorText)
{
    if (!FFile->Open())
        Fail();
}

// The temporary file goes with the writer unless it was committed.
TFileInPieces::~TFileInPieces() = default;

void TFileInPieces::Fail()
{
    throw EProGridError(FErrorText + FName);
}

void TFileInPieces::Write(QByteArrayView bytes)
{
    // A length of 0 would tell sync_file_range to go on to the end of the file.
    if (bytes.isEmpty())
        return;
    if (!FFile->Write(bytes))
        Fail();
#ifdef Q_OS_LINUX
    // Start the disk on this piece now (no waiting), so that the sync at the end, which keeps
    // the file whole across a power loss, has little left to wait for.
    ::sync_file_range(FFile->Handle(), FWritten, bytes.size(), SYNC_FILE_RANGE_WRITE);
#endif
    FWritten += bytes.size();
}

void TFileInPieces::Commit()
{
    if (!FFile->Commit())
        Fail();
}

} // namespace gridfile
