/*
 * Turns the command file's values into text lines and back. Composing writes the sections in a
 * fixed order, with list cells quoted where a separator or marker would be misread. Parsing scans
 * for section headers, hands the lines after each one to that section's reader, and splits lists
 * with the inverse of the quoting. Writer and readers share no key names, only line positions and
 * the column where values start, so a line moved on one side must be moved on the other. A broken
 * page discards the whole result, while a broken port section is merely left out.
 */
#include "advanced/CommandFile.h"

namespace {

const QString kComSetup = QStringLiteral("[Com Setup]");
const QString kPageA = QStringLiteral("[Page A]");
const QString kPageB = QStringLiteral("[Page B]");
constexpr int kPageBValueStart = 20; // page B keys are 20 characters long
constexpr int kPageALines = 5;
constexpr int kPageBLines = 10;

// nullIsText is set for page B, where a bare null marks an empty cell, so a cell that really holds
// that word has to be quoted.
bool NeedsQuotes(const QString& cell, bool nullIsText)
{
    return cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"'))
        || (nullIsText && cell == QLatin1String("null"));
}

// Inner quotes are doubled before the outer pair is added, so a"b becomes "a""b" and
// SplitCommandList can tell them from the closing quote.
QString QuotedCell(QString cell)
{
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

// Page A lists: every entry followed by ",", empty entries empty.
QString PageAList(const QStringList& list, int rows)
{
    QString text;
    // rows counts the header, so the loop starts at 1. With rows = 3 and only "Freq" in row 1 the
    // text is "Freq,,": a row beyond the list's end still gets its comma, which keeps the entry
    // count right.
    for (int r = 1; r < rows; ++r) {
        const QString cell = TOthersMonitor::At(list, r);
        text += (NeedsQuotes(cell, false) ? QuotedCell(cell) : cell) + QLatin1Char(',');
    }
    return text;
}

// Page B lists: "," between entries, "null" for an empty cell.
QString PageBList(const QList<TCommandRow>& rows, int column)
{
    QStringList entries;
    for (const TCommandRow& row : rows) {
        const QString& cell = row.Cells[column];
        // Cells 0103, empty and a,b are written as 0103,null,"a,b".
        entries << (cell.isEmpty()              ? QStringLiteral("null")
                    : NeedsQuotes(cell, true) ? QuotedCell(cell)
                                              : cell);
    }
    return entries.join(QLatin1Char(','));
}

// The 64-bit result lets callers check ranges before they narrow the value. On failure value is 0,
// so the return value has to be tested first.
bool ParseCellInt(const QString& text, qint64& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok, 10);
    return ok;
}

bool IsModeText(const QString& text)
{
    return text == QLatin1String("ASCII") || text == QLatin1String("RTU");
}

// The six values after "[Com Setup]", each after its first "=" and trimmed; the mode and baud
// put back in order when a file has them swapped.
std::optional<QStringList> ReadComSetup(const QStringList& lines, int at)
{
    // at is the header's index and six lines must follow it; with the header at 0 at least 7 lines
    // are needed.
    if (at + 6 >= lines.size())
        return std::nullopt;
    QStringList values;
    for (int k = 1; k <= 6; ++k) {
        const QString& line = lines[at + k];
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // Giving up here sets no error text, so the pages are still read.
        if (eq < 0)
            return std::nullopt;
        values << line.mid(eq + 1).trimmed();
    }
    // The swap needs both signs, no mode text in the mode's place and one in the baud's; anything
    // else stays as it was read.
    if (!IsModeText(values[1]) && IsModeText(values[2]))
        values.swapItemsAt(1, 2);
    return values;
}

bool ReadPageA(const QStringList& lines, int at, TOthersMonitor& out, QString& why)
{
    if (at + kPageALines >= lines.size()) {
        why = QStringLiteral("[Page A] is cut short");
        return false;
    }
    const auto value = [&](int k) {
        const QString& line = lines[at + k];
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // Only the first "=" separates, so a value may contain further ones. A line without "=" is
        // taken whole, and nothing is trimmed.
        return eq < 0 ? line : line.mid(eq + 1);
    };
    out.DefaultCommand = value(1);
    qint64 rows = 0;
    // The count includes the header, so 1 is a valid table without data rows. The upper limit also
    // keeps the cast to qint32 exact.
    if (!ParseCellInt(value(2), rows) || rows < 1 || rows > 65535) {
        why = QStringLiteral("[Page A] row count \"") + value(2) + QStringLiteral("\" is not valid");
        return false;
    }
    out.RowCount = qint32(rows);
    QStringList* lists[3] = {&out.Names, &out.Units, &out.Decimals};
    for (int k = 0; k < 3; ++k) {
        const QStringList entries = SplitCommandList(value(3 + k));
        // The trailing "," of a written list yields one empty entry more; it is never read.
        if (entries.size() < rows - 1) {
            why = QStringLiteral("[Page A] has fewer entries than rows");
            return false;
        }
        // The empty first element makes the list index equal the table row, as TOthersMonitor::At
        // expects.
        QStringList list {QString()};
        for (int r = 1; r < rows; ++r)
            list << entries[r - 1];
        *lists[k] = list;
    }
    return true;
}

bool ReadPageB(const QStringList& lines, int at, TCommandFile& out, QString& why)
{
    if (at + kPageBLines >= lines.size()) {
        why = QStringLiteral("[Page B] is cut short");
        return false;
    }
    // Element 0 stays unused so that the index is the line's distance from the header.
    QString values[kPageBLines + 1];
    for (int k = 1; k <= kPageBLines; ++k) {
        const QString& line = lines[at + k];
        // A line of exactly 20 characters is an empty value. One that lost the blank after its "="
        // has 19 and is refused, so trailing blanks must survive until here.
        if (line.size() < kPageBValueStart) {
            why = QStringLiteral("[Page B] line ") + QString::number(k) + QStringLiteral(" is too short");
            return false;
        }
        values[k] = line.mid(kPageBValueStart);
    }
    qint64 rows = 0;
    if (!ParseCellInt(values[1], rows) || rows < 2 || rows > 65535) {
        why = QStringLiteral("[Page B] row count \"") + values[1] + QStringLiteral("\" is not valid");
        return false;
    }
    const QStringList ticks = SplitCommandList(values[2]);
    QStringList columns[4];
    for (int c = 0; c < 4; ++c)
        columns[c] = SplitCommandList(values[3 + c]);
    // All five lists must cover every data row before the loop below indexes them; surplus entries
    // are ignored.
    if (ticks.size() < rows - 1 || columns[0].size() < rows - 1 || columns[1].size() < rows - 1
        || columns[2].size() < rows - 1 || columns[3].size() < rows - 1) {
        why = QStringLiteral("[Page B] has fewer entries than rows");
        return false;
    }
    out.Rows.clear();
    for (int r = 0; r < rows - 1; ++r) {
        TCommandRow row;
        qint64 tick = 0;
        if (!ParseCellInt(ticks[r], tick)) {
            why = QStringLiteral("[Page B] tick \"") + ticks[r] + QStringLiteral("\" is not a number");
            return false;
        }
        // Any non-zero number counts as ticked, while an empty entry has already failed as no
        // number.
        row.Ticked = tick != 0;
        for (int c = 0; c < 4; ++c)
            row.Cells[c] = columns[c][r];
        out.Rows << row;
    }
    out.ReplyFormat = values[7];
    qint64 timeout = 0;
    // The limit is the largest quint32, so the cast below cannot wrap.
    if (!ParseCellInt(values[8], timeout) || timeout < 0 || timeout > 0xFFFFFFFFll) {
        why = QStringLiteral("[Page B] time-out \"") + values[8] + QStringLiteral("\" is not valid");
        return false;
    }
    out.FirstTimeout = quint32(timeout);
    out.TimeoutDisplay = values[9];
    // Two characters belong to each slot: "0D0A" gives "0D", "0A" and two empty strings, as mid()
    // past the end returns nothing.
    for (int i = 0; i < 4; ++i)
        out.BreakChars[i] = values[10].mid(2 * i, 2);
    return true;
}

} // namespace

QStringList SplitCommandList(const QString& value)
{
    // An unquoted "null" is an empty cell; a quoted one is the text.
    QStringList entries;
    QString entry;
    bool quoted = false, inQuotes = false;
    const qsizetype n = value.size();
    // The loop runs one step past the text to store the last entry, so an empty value yields one
    // empty entry. The i == n test must come first because value[n] does not exist; it also ends
    // an entry whose quote was never closed.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || (!inQuotes && value[i] == QLatin1Char(','))) {
            entries << (!quoted && entry == QLatin1String("null") ? QString() : entry);
            entry.clear();
            quoted = false;
            continue;
        }
        const QChar ch = value[i];
        if (ch == QLatin1Char('"') && inQuotes) {
            // Inside quotes a doubled quote is one literal character, and the extra ++i skips its
            // second half. A single one closes the quoted part.
            if (i + 1 < n && value[i + 1] == QLatin1Char('"')) {
                entry += ch;
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (ch == QLatin1Char('"') && entry.isEmpty() && !quoted) {
            // A quote opens a quoted entry only as its first character; in a"b it is plain text.
            inQuotes = quoted = true;
        } else {
            entry += ch;
        }
    }
    return entries;
}

QStringList ComposeCommandFile(const TCommandFile& f)
{
    const auto at = [&](int i) { return i < f.ComSetup.size() ? f.ComSetup[i] : QString(); };
    // The monitor table's row count is used for page A as well, so Others.RowCount is not written;
    // PageAList pads or cuts the lists to this count.
    const int rows = f.MonitorRowCount;
    QStringList lines;
    lines << kComSetup
          << QStringLiteral("Com port     = ") + at(0)
          << QStringLiteral("Modbus Mode  = ") + at(1)
          << QStringLiteral("Baud Rate    = ") + at(2)
          << QStringLiteral("Dtatabits    = ") + at(3)
          << QStringLiteral("Parity Check = ") + at(4)
          << QStringLiteral("Stopbits     = ") + at(5)
          << QString()
          << kPageA
          << QStringLiteral("Default Command    =") + f.Others.DefaultCommand
          << QStringLiteral("ProStringGrid1 Row =") + QString::number(rows)
          << QStringLiteral("ProStringGrid1 Name=") + PageAList(f.Others.Names, rows)
          << QStringLiteral("ProStringGrid1 Unit=") + PageAList(f.Others.Units, rows)
          << QStringLiteral("ProStringGrid1 Deci=") + PageAList(f.Others.Decimals, rows)
          << QString()
          << kPageB;
    QStringList ticks;
    for (const TCommandRow& row : f.Rows)
        ticks << (row.Ticked ? QStringLiteral("1") : QStringLiteral("0"));
    // The header row is counted, so three commands are written as 4, and ReadPageB subtracts it
    // again.
    lines << QStringLiteral("CmdStringGrid Row = ") + QString::number(f.Rows.size() + 1)
          << QStringLiteral("CheckBox State    = ") + ticks.join(QLatin1Char(','))
          << QStringLiteral("Command List      = ") + PageBList(f.Rows, 0)
          << QStringLiteral("Replied Message   = ") + PageBList(f.Rows, 1)
          << QStringLiteral("Replied Data      = ") + PageBList(f.Rows, 2)
          << QStringLiteral("Note List         = ") + PageBList(f.Rows, 3)
          << QStringLiteral("Replied Format    = ") + f.ReplyFormat
          << QStringLiteral("Timeout Interval  = ") + QString::number(f.FirstTimeout)
          << QStringLiteral("Timeout Display   = ") + f.TimeoutDisplay
          << QStringLiteral("Auto break char   = ") + f.BreakChars[0] + f.BreakChars[1]
                 + f.BreakChars[2] + f.BreakChars[3];
    // These lists are joined without quoting. They come after the ten lines ReadPageB takes, so
    // the parser never splits them.
    const auto plain = [](const QStringList& list) { return list.join(QLatin1Char(',')); };
    lines << QStringLiteral("StringGrid1 Row   = ") + QString::number(rows)
          << QStringLiteral("StringGrid1 Addr  = ") + plain(f.MonitorAddr)
          << QStringLiteral("StringGrid1 Name  = ") + plain(f.MonitorName)
          << QStringLiteral("StringGrid1 Unit  = ") + plain(f.MonitorUnit)
          << QStringLiteral("StringGrid1 Dot   = ") + plain(f.MonitorDot);
    return lines;
}

std::optional<TCommandFileRead> ParseCommandFile(const QStringList& lines, QString* error)
{
    TCommandFileRead read;
    QString why;
    bool any = false;
    // The index is not moved past a section once it is read, so its lines are compared with the
    // headers too, and a later section of the same name replaces the earlier one.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i] == kComSetup) {
            read.ComSetup = ReadComSetup(lines, i);
        } else if (lines[i] == kPageA) {
            any = true;
            TOthersMonitor others;
            // The first broken page ends the scan, and its reason makes the function return
            // nothing, even if another page was already read.
            if (!ReadPageA(lines, i, others, why))
                break;
            read.PageA = others;
        } else if (lines[i] == kPageB) {
            any = true;
            TCommandFile file;
            if (!ReadPageB(lines, i, file, why))
                break;
            read.PageB = file;
        }
    }
    // A port section alone is not enough; one of the two pages must be present.
    if (why.isEmpty() && !any)
        why = QStringLiteral("neither [Page A] nor [Page B] is there");
    if (!why.isEmpty()) {
        // The caller may pass nullptr for error; on success *error is left unchanged.
        if (error)
            *error = why;
        return std::nullopt;
    }
    return read;
}
