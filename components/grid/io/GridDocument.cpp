#include "components/grid/io/GridDocument.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

namespace griddocument {

void FillDocument(TProStringGrid& grid, QTextDocument& document)
{
    const int rows = grid.RowCount();
    const int cols = grid.ColCount();
    if (rows <= 0 || cols <= 0)
        return;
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
            text.remove(QLatin1Char('\r'));
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cell.insertText(text);
        }
    }
}

} // namespace griddocument

void TProStringGrid::SaveToDOC(const QString& FileName)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestoreDocCursor {
        ~TRestoreDocCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;

    QTextDocument document;
    griddocument::FillDocument(*this, document);
    // The document writer closes its device when done, which the atomic writer must do itself;
    // so the document is made in memory and the file written from it in one go.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "ODF");
    if (!writer.write(&document))
        throw EProGridError(FileName + QStringLiteral(": cannot make the document"));
    platform::AtomicFileWriter file(FileName);
    if (!file.Open() || !file.Write(buffer.data()) || !file.Commit())
        throw EProGridError(FileName + QStringLiteral(": cannot write the document (%1)").arg(file.Reason()));
}
