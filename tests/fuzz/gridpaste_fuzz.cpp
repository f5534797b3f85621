// Feeds random texts to the grid's clipboard text reader (what a paste from any program goes
// through), under ASan and UBSan: any text gives lines of fields whose size agrees with
// PasteTextSize. The input is also taken as cells (byte 1 ends a cell, byte 2 a row); their copy
// text reads back as the same cells, line breaks as CR LF (cells holding a TAB, and one-line cells
// that start with a double quote, are left out: the format cannot carry them).
#include "components/grid/io/GridClipboardText.h"

#include <cstdint>
#include <cstdlib>

namespace {

QString NormalisedBreaks(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

bool Carried(const QString& cell)
{
    const bool oneLine = !cell.contains(QLatin1Char('\r')) && !cell.contains(QLatin1Char('\n'));
    return !cell.contains(QLatin1Char('\t')) && !(oneLine && cell.startsWith(QLatin1Char('"')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<TPasteLine> lines = SplitPasteText(text);
    int cols = 0, rows = 0;
    for (const TPasteLine& l : lines) {
        cols = std::max(cols, int(l.Fields.size()));
        rows += l.EndedByBreak ? 1 : 0;
    }
    if (PasteTextSize(text) != QPoint(cols, rows))
        std::abort();

    // Cells in, copy text out, cells back.
    QList<QStringList> cells{{}};
    QString cell;
    for (QChar c : text) {
        if (c.unicode() == 1 || c.unicode() == 2) {
            if (Carried(cell))
                cells.last() << cell;
            cell.clear();
            if (c.unicode() == 2 && !cells.last().isEmpty())
                cells << QStringList();
        } else {
            cell += c;
        }
    }
    if (cells.last().isEmpty())
        cells.removeLast();
    QString copy;
    for (const QStringList& row : cells) {
        QStringList quoted;
        for (const QString& c : row)
            quoted << QuoteCopiedCell(c);
        copy += quoted.join(QLatin1Char('\t')) + QLatin1String("\r\n");
    }
    const QList<TPasteLine> back = SplitPasteText(copy);
    if (back.size() != cells.size())
        std::abort();
    for (qsizetype r = 0; r < cells.size(); ++r) {
        if (back[r].Fields.size() != cells[r].size())
            std::abort();
        for (qsizetype c = 0; c < cells[r].size(); ++c)
            if (back[r].Fields[c] != NormalisedBreaks(cells[r][c]))
                std::abort();
    }
    return 0;
}
