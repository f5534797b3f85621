#include "components/grid/io/GridDocument.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "platform/AtomicFile.h"
#include "platform/ZipArchive.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <limits>

namespace {

// The document writer puts a tab, and its own indentation, before every line break it writes:
// the word processor would show a tab at the end of every line of a cell but its last, and a
// copy of the cell would carry it. The break alone is what the cell holds. A tab of the cell's
// own before the break is written as a tab of its own and stays.
QByteArray DocumentContentWithBareBreaks(const QByteArray& content)
{
    static const QRegularExpression tabBeforeBreak(QStringLiteral("<text:tab/>\\s*<text:line-break/>"));
    return QString::fromUtf8(content).replace(tabBeforeBreak, QStringLiteral("<text:line-break/>")).toUtf8();
}

// The document archive with its content.xml mended as above; every other part goes over as it
// was, in its order and with its compression (the uncompressed "mimetype" first, as the format
// wants it). False when the archive cannot be read or written.
bool DocumentArchiveWithBareBreaks(const QByteArray& archive, QByteArray* mended)
{
    platform::TZipReader reader(archive);
    if (!reader.IsOpen())
        return false;
    platform::TZipWriter writer;
    const QList<platform::TZipEntry> entries = reader.Entries();
    for (int i = 0; i < entries.size(); ++i) {
        // The archive was written a moment ago by the document writer: any size it holds goes.
        QByteArray bytes;
        if (reader.Read(i, std::numeric_limits<qint64>::max(), &bytes) != platform::TZipReader::TResult::Ok)
            return false;
        if (entries[i].Name == QLatin1String("content.xml"))
            bytes = DocumentContentWithBareBreaks(bytes);
        if (!writer.Add(entries[i].Name, bytes, entries[i].Method))
            return false;
    }
    *mended = writer.Finish();
    return !mended->isEmpty();
}

} // namespace

namespace griddocument {

bool FillDocument(TProStringGrid& grid, QTextDocument& document)
{
    const int rows = grid.RowCount();
    const int cols = grid.ColCount();
    bool breaks = false;
    if (rows <= 0 || cols <= 0)
        return breaks;
    QTextCursor cursor(&document);
    QTextTableFormat format;
    format.setCellPadding(2);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QTextTable* table = cursor.insertTable(rows, cols, format);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
            // The horizontal alignment is the low byte; the vertical one above it has no place here.
            const int alignment = grid.GetCellAlignment(c, r) & 0xFF;
            if (alignment == taRightJustify || alignment == taCenter) {
                QTextBlockFormat block = cell.blockFormat();
                block.setAlignment(alignment == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter);
                cell.setBlockFormat(block);
            }
            // The document writer drops a control character without a trace and writes a lone
            // surrogate so that the document cannot be read; U+FFFD keeps the file sound and
            // shows where something stood, as the XML export does.
            QString text = XmlCarriedText(grid.SaveCell(grid.RemapCol(c), r));
            // A line break stays inside the cell's one paragraph: the document writer would
            // make every further paragraph of a cell a cell of its own.
            // CR LF, a lone LF and a lone CR are each one break.
            text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            breaks = breaks || text.contains(QLatin1Char('\n'));
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cell.insertText(text);
        }
    }
    return breaks;
}

} // namespace griddocument

void TProStringGrid::SaveToDOC(const QString& FileName)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestoreDocCursor {
        ~TRestoreDocCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;

    QTextDocument document;
    const bool breaks = griddocument::FillDocument(*this, document);
    // The document writer closes its device when done, which the atomic writer must do itself;
    // so the document is made in memory and the file written from it in one go.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "ODF");
    if (!writer.write(&document))
        throw EProGridError(FileName + QStringLiteral(": cannot make the document"));
    QByteArray bytes = buffer.data();
    if (breaks && !DocumentArchiveWithBareBreaks(buffer.data(), &bytes))
        throw EProGridError(FileName + QStringLiteral(": cannot make the document"));
    platform::AtomicFileWriter file(FileName);
    if (!file.Open() || !file.Write(bytes) || !file.Commit())
        throw EProGridError(FileName + QStringLiteral(": cannot write the document (%1)").arg(file.Reason()));
}
