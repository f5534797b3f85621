// The legacy .xls reader: the workbook stream out of the compound file (CompoundFile), then its
// records read here with every length checked against its record and the stream, so that a
// damaged file is refused and no cell ever holds bytes the file does not. The records a cell's
// value needs are read: the globals' sheets, shared strings, number formats, cell styles and date
// system; each sheet's texts, numbers, booleans, errors and formulas' cached results. Numbers
// whose format shows a date or time read as the .xlsx reader gives them (ShapedNumberText).
// The reader walks the file once from start to end and holds no more than the file in memory,
// so a hostile file cannot keep it busy: the only bound needed is on the file's size.
#include "platform/CompoundFile.h"
#include "platform/WorkbookParts.h"

#include <QHash>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <optional>

namespace platform::workbook_parts {

namespace {

// A spreadsheet of the format's own limits (65,536 rows of 256 columns) stays far below this.
constexpr qsizetype MaxXlsBytes = 256ll * 1024 * 1024;
constexpr int MaxXlsCols = 256;

namespace rec {
constexpr quint16 Formula = 0x0006, Eof = 0x000A, FilePass = 0x002F, DateMode = 0x0022, Continue = 0x003C,
                  BoundSheet = 0x0085, MulRk = 0x00BD, Xf = 0x00E0, Sst = 0x00FC, LabelSst = 0x00FD,
                  Number = 0x0203, Label = 0x0204, BoolErr = 0x0205, String = 0x0207, Rk = 0x027E,
                  Format = 0x041E, Bof = 0x0809;
// Records that may stand between a formula and the text of its result.
constexpr quint16 SharedFormula = 0x04BC, ArrayFormula = 0x0221, DataTable = 0x0236;
} // namespace rec

constexpr quint16 Biff8 = 0x0600;
constexpr quint16 BofWorksheet = 0x0010;

struct ERecord {
    QString Why;
};

struct TRecord {
    quint16 Type = 0;
    QByteArrayView Data;
};

// The records of the workbook stream from a given offset, each checked to lie inside it.
class TRecordStream {
public:
    TRecordStream(const QByteArray& stream, qsizetype at) : Stream(stream), At(at) {}
    bool Next(TRecord& record)
    {
        if (At >= Stream.size())
            return false;
        if (At + 4 > Stream.size())
            throw ERecord{QStringLiteral("a record header is cut short")};
        record.Type = qFromLittleEndian<quint16>(Stream.constData() + At);
        const quint16 length = qFromLittleEndian<quint16>(Stream.constData() + At + 2);
        if (At + 4 + length > Stream.size())
            throw ERecord{QStringLiteral("a record runs past the end of the workbook stream")};
        record.Data = QByteArrayView(Stream).sliced(At + 4, length);
        At += 4 + length;
        return true;
    }
    // The type of the next record without taking it; 0 at the end.
    quint16 PeekType() const
    {
        return At + 2 <= Stream.size() ? qFromLittleEndian<quint16>(Stream.constData() + At) : 0;
    }

private:
    const QByteArray& Stream;
    qsizetype At;
};

// The data of a record and the continuation records after it, read as one, with the format's
// rule that a text's characters broken by a record boundary go on after a byte of flags.
class TContinuedReader {
public:
    explicit TContinuedReader(std::vector<QByteArrayView> parts) : Parts(std::move(parts)) {}

    quint8 U8()
    {
        while (Part < Parts.size() && Pos >= Parts[Part].size()) {
            ++Part;
            Pos = 0;
        }
        if (Part >= Parts.size())
            throw ERecord{QStringLiteral("a record is cut short")};
        return quint8(Parts[Part][Pos++]);
    }
    quint16 U16() { return quint16(U8() | U8() << 8); }
    quint32 U32() { return quint32(U16()) | quint32(U16()) << 16; }
    void Skip(quint64 bytes)
    {
        for (; bytes > 0; --bytes)
            U8();
    }

    // A text with its count and flags (2-byte count, or 1-byte where the record says so); rich
    // text runs and phonetic data are skipped.
    QString Text(bool shortCount = false)
    {
        const int count = shortCount ? U8() : U16();
        const quint8 flags = U8();
        const quint16 runs = (flags & 0x08) ? U16() : 0;
        const quint32 phonetic = (flags & 0x04) ? U32() : 0;
        QString text = Chars(count, flags & 0x01);
        Skip(quint64(runs) * 4 + phonetic);
        return text;
    }

private:
    QString Chars(int count, bool wide)
    {
        QString text;
        text.reserve(count);
        while (text.size() < count) {
            if (Part < Parts.size() && Pos >= Parts[Part].size()) {
                // The characters go on in the next record, which opens with their width.
                if (++Part >= Parts.size())
                    throw ERecord{QStringLiteral("a text is cut short")};
                Pos = 0;
                wide = U8() & 0x01;
                continue;
            }
            text += wide ? QChar(U16()) : QChar(U8());
        }
        return text;
    }

    std::vector<QByteArrayView> Parts;
    size_t Part = 0;
    qsizetype Pos = 0;
};

// A record's data with the following continuation records.
TContinuedReader Continued(const TRecord& first, TRecordStream& records)
{
    std::vector<QByteArrayView> parts{first.Data};
    TRecord next;
    while (records.PeekType() == rec::Continue && records.Next(next))
        parts.push_back(next.Data);
    return TContinuedReader(std::move(parts));
}

quint16 U16(QByteArrayView d, qsizetype off) { return qFromLittleEndian<quint16>(d.data() + off); }
quint32 U32(QByteArrayView d, qsizetype off) { return qFromLittleEndian<quint32>(d.data() + off); }
double F64(QByteArrayView d, qsizetype off)
{
    const quint64 bits = qFromLittleEndian<quint64>(d.data() + off);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A compact number: a 30-bit integer or the upper bits of a double, perhaps in hundredths.
double RkValue(quint32 rk)
{
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString ErrorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return {};
    }
}

struct TSheetPlace {
    QString Name;
    quint32 Offset = 0;
};

struct TGlobals {
    std::vector<TSheetPlace> Sheets;
    QStringList Strings;
    QHash<int, QString> FormatCodes;
    std::vector<TNumberShape> XfShapes; // by cell style index
    bool Date1904 = false;
};

class TXlsReader {
public:
    TXlsReader(const QByteArray& stream, QChar sep, const QString& name, const TWorkbookLimits& limits)
        : Stream(stream), Sep(sep), Name(name), Budget(limits, name) {}

    TWorkbook Read()
    {
        ReadGlobals();
        if (G.Sheets.empty())
            Fail(Name, QStringLiteral("the workbook has no sheets"));
        TWorkbook book;
        // Each sheet's records are read once: a second entry at the same place shows the same
        // cells, which count again against the book's limit.
        QHash<quint32, size_t> parsed;
        for (const auto& entry : G.Sheets) {
            TWorkbookSheet sheet;
            sheet.Name = entry.Name;
            if (const auto seen = parsed.constFind(entry.Offset); seen != parsed.constEnd()) {
                ShowSameCells(book.Sheets[*seen], sheet, Budget);
            } else {
                ReadSheet(entry, sheet);
                FinishSheet(sheet);
                parsed.insert(entry.Offset, book.Sheets.size());
            }
            book.Sheets.push_back(std::move(sheet));
        }
        return book;
    }

private:
    void Damaged(const QString& why) { Fail(Name, QStringLiteral("the .xls workbook is damaged (%1)").arg(why)); }

    static void Need(const TRecord& r, qsizetype bytes)
    {
        if (r.Data.size() < bytes)
            throw ERecord{QStringLiteral("record %1 is too short").arg(r.Type, 4, 16, QLatin1Char('0'))};
    }

    void ReadGlobals()
    {
        TRecordStream records(Stream, 0);
        TRecord r;
        try {
            if (!records.Next(r) || r.Type != rec::Bof)
                Fail(Name, QStringLiteral("neither an .xlsx archive nor a readable .xls workbook (no workbook records)"));
            Need(r, 4);
            if (U16(r.Data, 0) != Biff8)
                Fail(Name, QStringLiteral("an .xls workbook of a version older than Excel 97, which cannot be read"));
            std::vector<int> xfFormats;
            bool ended = false;
            while (!ended && records.Next(r)) {
                switch (r.Type) {
                case rec::FilePass:
                    Fail(Name, QStringLiteral("the workbook is protected with a password"));
                case rec::DateMode:
                    Need(r, 2);
                    G.Date1904 = U16(r.Data, 0) == 1;
                    break;
                case rec::Format: {
                    Need(r, 2);
                    auto data = TContinuedReader(std::vector<QByteArrayView>{r.Data});
                    const int id = data.U16();
                    G.FormatCodes.insert(id, data.Text());
                    break;
                }
                case rec::Xf:
                    Need(r, 4);
                    if (qint64(xfFormats.size()) >= MaxCellStyles)
                        Fail(Name, QStringLiteral("too large: more than %1 cell styles").arg(MaxCellStyles));
                    xfFormats.push_back(U16(r.Data, 2));
                    break;
                case rec::BoundSheet: {
                    Need(r, 8);
                    auto data = TContinuedReader(std::vector<QByteArrayView>{r.Data.sliced(6)});
                    const QString sheetName = data.Text(true);
                    // Only worksheets hold cells; charts and macro sheets are left out.
                    if (quint8(r.Data[5]) == 0) {
                        Budget.AddSheets(1);
                        G.Sheets.push_back({sheetName, U32(r.Data, 0)});
                    }
                    break;
                }
                case rec::Sst: {
                    auto data = Continued(r, records);
                    data.Skip(4);
                    const quint32 unique = data.U32();
                    for (quint32 i = 0; i < unique; ++i) {
                        Budget.AddStrings(1);
                        G.Strings << data.Text();
                        Budget.AddText(G.Strings.constLast().size());
                    }
                    break;
                }
                case rec::Eof:
                    ended = true;
                    break;
                default:
                    break;
                }
            }
            if (!ended)
                throw ERecord{QStringLiteral("the workbook's records have no end")};
            for (int id : xfFormats)
                G.XfShapes.push_back(NumberFormatShape(id, G.FormatCodes.value(id)));
        } catch (const ERecord& e) {
            Damaged(e.Why);
        }
    }

    QString Where(const TWorkbookSheet& sheet, int row, int col) const
    {
        return QStringLiteral("sheet \"%1\" cell %2").arg(sheet.Name, CellName(row, col));
    }

    [[noreturn]] void FailCell(const TWorkbookSheet& sheet, int row, int col, const QString& why) const
    {
        Fail(Name, QStringLiteral("%1 cannot be read (%2)").arg(Where(sheet, row, col), why));
    }

    TWorkbookCell NumberCell(const TWorkbookSheet& sheet, int row, int col, quint16 xf, double value) const
    {
        if (!std::isfinite(value))
            FailCell(sheet, row, col, QStringLiteral("not a number"));
        const TNumberShape shape = xf < G.XfShapes.size() ? G.XfShapes[xf] : TNumberShape::Number;
        return ShapedNumberCell(row, col, value, shape, G.Date1904, Sep);
    }

    TWorkbookCell BoolErrCell(const TWorkbookSheet& sheet, int row, int col, quint8 value, bool error) const
    {
        if (!error) {
            if (value > 1)
                FailCell(sheet, row, col, QStringLiteral("boolean %1").arg(value));
            return {row, col, TWorkbookCell::Kind::Boolean, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
        }
        const QString text = ErrorText(value);
        if (text.isEmpty())
            FailCell(sheet, row, col, QStringLiteral("error code %1").arg(value));
        return {row, col, TWorkbookCell::Kind::Error, text};
    }

    void ReadSheet(const TSheetPlace& entry, TWorkbookSheet& sheet)
    {
        if (entry.Offset >= quint64(Stream.size()))
            Damaged(QStringLiteral("sheet \"%1\" lies outside the workbook stream").arg(sheet.Name));
        TRecordStream records(Stream, entry.Offset);
        TRecord r;
        int depth = 0;
        // A formula whose text result comes in the record after it.
        std::optional<TWorkbookCell> pendingText;
        try {
            if (!records.Next(r) || r.Type != rec::Bof)
                Damaged(QStringLiteral("sheet \"%1\" does not start where the workbook says").arg(sheet.Name));
            Need(r, 4);
            const bool worksheet = U16(r.Data, 2) == BofWorksheet;
            depth = 1;
            while (depth > 0 && records.Next(r)) {
                if (r.Type == rec::Bof) {
                    ++depth; // an embedded chart's records, up to its own end
                    continue;
                }
                if (r.Type == rec::Eof) {
                    --depth;
                    continue;
                }
                if (depth != 1 || !worksheet)
                    continue;
                if (pendingText && r.Type == rec::String) {
                    pendingText->Text = Continued(r, records).Text();
                    Put(std::move(*pendingText));
                    pendingText.reset();
                    continue;
                }
                if (pendingText && r.Type != rec::SharedFormula && r.Type != rec::ArrayFormula && r.Type != rec::DataTable)
                    FailCell(sheet, pendingText->Row, pendingText->Col, QStringLiteral("the formula's text result is missing"));
                ReadCell(r, records, sheet, pendingText);
            }
            if (depth > 0)
                throw ERecord{QStringLiteral("sheet \"%1\" has no end").arg(sheet.Name)};
            if (pendingText)
                FailCell(sheet, pendingText->Row, pendingText->Col, QStringLiteral("the formula's text result is missing"));
            sheet.Cells = Collected.Take();
        } catch (const ERecord& e) {
            Damaged(e.Why);
        }
    }

    void ReadCell(const TRecord& r, TRecordStream& records, TWorkbookSheet& sheet, std::optional<TWorkbookCell>& pendingText)
    {
        switch (r.Type) {
        case rec::LabelSst: case rec::Label: case rec::Number: case rec::Rk: case rec::BoolErr: case rec::Formula: case rec::MulRk:
            break;
        default:
            return;
        }
        if (r.Data.size() < 6)
            throw ERecord{QStringLiteral("sheet \"%1\": a cell record is too short").arg(sheet.Name)};
        const int row = U16(r.Data, 0);
        const int col = U16(r.Data, 2);
        const quint16 xf = U16(r.Data, 4);
        if (col >= MaxXlsCols)
            FailCell(sheet, row, col, QStringLiteral("beyond the last column"));
        const auto need = [&](qsizetype bytes) {
            if (r.Data.size() < bytes)
                FailCell(sheet, row, col, QStringLiteral("its record is too short"));
        };
        switch (r.Type) {
        case rec::LabelSst: {
            need(10);
            const quint32 index = U32(r.Data, 6);
            if (index >= quint32(G.Strings.size()))
                FailCell(sheet, row, col, QStringLiteral("shared string %1 does not exist").arg(index));
            SharedText = true;
            Put({row, col, TWorkbookCell::Kind::Text, G.Strings[qsizetype(index)]});
            break;
        }
        case rec::Label: {
            auto data = Continued(r, records);
            data.Skip(6);
            Put({row, col, TWorkbookCell::Kind::Text, data.Text()});
            break;
        }
        case rec::Number:
            need(14);
            Put(NumberCell(sheet, row, col, xf, F64(r.Data, 6)));
            break;
        case rec::Rk:
            need(10);
            Put(NumberCell(sheet, row, col, xf, RkValue(U32(r.Data, 6))));
            break;
        case rec::MulRk: {
            // row, first column, (style, value) for each column, last column.
            const qsizetype count = (r.Data.size() - 6) / 6;
            if (r.Data.size() < 12 || (r.Data.size() - 6) % 6 != 0 || U16(r.Data, r.Data.size() - 2) != col + count - 1)
                FailCell(sheet, row, col, QStringLiteral("its record does not match its columns"));
            if (col + count > MaxXlsCols)
                FailCell(sheet, row, int(col + count - 1), QStringLiteral("beyond the last column"));
            for (qsizetype i = 0; i < count; ++i)
                Put(NumberCell(sheet, row, int(col + i), U16(r.Data, 4 + 6 * i), RkValue(U32(r.Data, 6 + 6 * i))));
            break;
        }
        case rec::BoolErr:
            need(8);
            Put(BoolErrCell(sheet, row, col, quint8(r.Data[6]), r.Data[7] != 0));
            break;
        case rec::Formula: {
            need(14);
            // The cached result: a number, or a marker in the top two bytes and its kind in the first.
            if (U16(r.Data, 12) != 0xFFFF) {
                Put(NumberCell(sheet, row, col, xf, F64(r.Data, 6)));
                break;
            }
            switch (quint8(r.Data[6])) {
            case 0:
                pendingText = TWorkbookCell{row, col, TWorkbookCell::Kind::Text, {}};
                break;
            case 1:
                Put(BoolErrCell(sheet, row, col, quint8(r.Data[8]), false));
                break;
            case 2:
                Put(BoolErrCell(sheet, row, col, quint8(r.Data[8]), true));
                break;
            case 3:
                Put({row, col, TWorkbookCell::Kind::Text, QString()});
                break;
            default:
                FailCell(sheet, row, col, QStringLiteral("unknown kind of formula result %1").arg(quint8(r.Data[6])));
            }
            break;
        }
        default:
            break;
        }
    }

    // Every cell a record stores counts against the book's limit before it is kept; a place
    // stored again replaces its cell.
    void Put(TWorkbookCell&& cell)
    {
        Budget.AddCells(1);
        // A shared string's text was counted once, with the strings.
        if (!SharedText)
            Budget.AddText(cell.Text.size());
        SharedText = false;
        Collected.Keep(std::move(cell));
    }

    const QByteArray& Stream;
    QChar Sep;
    QString Name;
    TGlobals G;
    TBookBudget Budget;
    TSheetCells Collected;
    bool SharedText = false;
};

} // namespace

TWorkbook ReadXls(const QByteArray& bytes, QChar decimalSep, const QString& name, const TWorkbookLimits& limits)
{
    if (bytes.size() > MaxXlsBytes)
        Fail(name, QStringLiteral("the .xls workbook is too large"));
    const TCompoundStream stream = ReadCompoundStream(bytes, QStringLiteral("Workbook"));
    switch (stream.Status) {
    case TCompoundStream::Status::NotCompound:
        Fail(name, QStringLiteral("neither an .xlsx archive nor a readable .xls workbook"));
    case TCompoundStream::Status::Damaged:
        Fail(name, QStringLiteral("the .xls workbook is damaged (%1)").arg(stream.Why));
    case TCompoundStream::Status::NoStream:
        if (ReadCompoundStream(bytes, QStringLiteral("Book")).Status == TCompoundStream::Status::Found)
            Fail(name, QStringLiteral("an .xls workbook of a version older than Excel 97, which cannot be read"));
        Fail(name, QStringLiteral("a compound file that holds no workbook"));
    case TCompoundStream::Status::Found:
        break;
    }
    return TXlsReader(stream.Bytes, decimalSep, name, limits).Read();
}

} // namespace platform::workbook_parts
