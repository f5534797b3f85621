/*
 * Converts between TGridBinRecords and the bytes of the cell stream. EncodeGridBin writes the
 * records through the PutBin helpers, and DecodeGridBin reads them back through the matching
 * GetBin helpers. Both sides must handle the fields in the same order and widths, as the stream
 * holds no field names; a change to one needs the same change to the other. All reading goes
 * through one TBinReader, whose failure flag sticks, so the helpers can read on without testing
 * each field and the caller tests before it hands out a result.
 */
#include "components/grid/io/GridBinaryFormat.h"

#include "components/grid/io/GridFileSupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace gridbin {

namespace {

// Decoration types (the grid's TCellType values) that carry an object record.
constexpr qint32 kBinBitmap = 0, kBinIcon = 1, kBinRadio = 9, kBinImages = 11, kBinPicture = 12,
                 kBinFilePicture = 13, kBinBitButton = 18;
// The smallest cell record: two numbers, an empty text and a flag.
constexpr qint64 kBinMinCellBytes = 4 + 4 + 4 + 1;

void PutBinBytes(QDataStream& out, const QByteArray& bytes)
{
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
}

// The stored length is the UTF-8 size in bytes, not the number of characters: "é" is written as
// length 2 and two bytes.
void PutBinText(QDataStream& out, const QString& text)
{
    PutBinBytes(out, text.toUtf8());
}

// Reading works on the bytes themselves (numbers big-endian, as QDataStream writes them) and
// keeps its own account of what is left, so a length never asks for more than the input holds;
// the first failure makes every later read fail too.
class TBinReader {
public:
    // Only the pointer and the size are kept, so the byte array must outlive the reader.
    explicit TBinReader(const QByteArray& bytes) : FData(bytes.constData()), FSize(bytes.size()) {}
    bool Ok() const { return FOk; }
    qint64 Left() const { return FSize - FPos; }
    qint64 Pos() const { return FPos; }
    template <typename T> T Get()
    {
        // A failed read returns zero and does not move FPos. Testing FOk as well keeps a later,
        // smaller read from succeeding on the few bytes left after a larger one failed.
        if (!FOk || Left() < qint64(sizeof(T))) {
            FOk = false;
            return T{};
        }
        const char* at = FData + FPos;
        FPos += qint64(sizeof(T));
        if constexpr (std::is_same_v<T, double>) {
            // The 8 bytes are swapped as an integer, and memcpy then moves the bits into the
            // double without breaking the aliasing rules.
            const quint64 bits = qFromBigEndian<quint64>(at);
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        } else {
            return qFromBigEndian<T>(at);
        }
    }
    bool Flag() { return Get<quint8>() != 0; }
    QByteArray Bytes()
    {
        const quint32 n = Get<quint32>();
        // Compared in 64 bits before any allocation: a length of 4000000000 with 20 bytes left
        // fails here instead of asking for 4 GB.
        if (!FOk || qint64(n) > Left()) {
            FOk = false;
            return {};
        }
        QByteArray bytes(FData + FPos, qsizetype(n));
        FPos += n;
        return bytes;
    }
    QString Text()
    {
        const quint32 n = Get<quint32>();
        if (!FOk || qint64(n) > Left()) {
            FOk = false;
            return {};
        }
        QString text = QString::fromUtf8(FData + FPos, qsizetype(n));
        FPos += n;
        return text;
    }
    void Fail() { FOk = false; }

private:
    const char* FData;
    qint64 FSize;
    qint64 FPos = 0;
    bool FOk = true;
};

void PutBinProp(QDataStream& out, const TGridPropIO& p)
{
    out << p.ColCount << p.RowCount;
    PutBinText(out, p.ColWidths);
    PutBinText(out, p.RowHeights);
    out << quint8(p.FullGrid) << p.FixedCols << p.FixedRows << p.ProcessID << p.ID;
}

bool GetBinProp(TBinReader& in, TGridPropIO& p)
{
    p.ColCount = in.Get<qint32>();
    p.RowCount = in.Get<qint32>();
    p.ColWidths = in.Text();
    p.RowHeights = in.Text();
    p.FullGrid = in.Flag();
    p.FixedCols = in.Get<qint32>();
    p.FixedRows = in.Get<qint32>();
    p.ProcessID = in.Get<qint64>();
    p.ID = in.Get<quint64>();
    // The sums are formed in 64 bits, so two large counts cannot wrap around and slip under the
    // limits. For a full stream, Apply uses the same sums as the grid's new size.
    const bool sane = p.ColCount >= 0 && p.RowCount >= 0 && p.FixedCols >= 0 && p.FixedRows >= 0 &&
                      qint64(p.ColCount) + p.FixedCols <= gridfile::kMaxFileCols &&
                      qint64(p.RowCount) + p.FixedRows <= gridfile::kMaxFileRows;
    return in.Ok() && sane;
}

bool CheckMagic(TBinReader& in, QString* error)
{
    // A stream that is too short yields 0 here, which matches no letter of kMagic, so it is
    // refused just as a wrong text is.
    for (char c : kMagic)
        if (in.Get<qint8>() != c) {
            *error = QStringLiteral("not a grid cell stream");
            return false;
        }
    const quint32 version = in.Get<quint32>();
    // Tested before the version is compared, or a stream cut off here would be reported as version
    // 0.
    if (!in.Ok()) {
        *error = QStringLiteral("not a grid cell stream");
        return false;
    }
    if (version != kVersion) {
        *error = QStringLiteral("grid cell stream of version %1").arg(version);
        return false;
    }
    return true;
}

void PutBinCellProp(QDataStream& out, const TGridCellPropIO& p)
{
    out << quint8(p.IsBaseCell) << p.CellSpanX << p.CellSpanY << p.OwnerCol << p.OwnerRow << p.Alignment
        << p.BorderColor << p.BorderWidth << p.BrushColor << p.BrushColorTo << p.BrushStyle << p.FontColor;
    PutBinText(out, p.FontName);
    out << p.FontSize << p.FontStyle << p.Editor << quint8(p.ReadOnly) << p.VAlignment << quint8(p.WordWrap)
        << p.NodeLevel << quint8(p.HasGraphic);
}

void GetBinCellProp(TBinReader& in, TGridCellPropIO& p)
{
    p.IsBaseCell = in.Flag();
    p.CellSpanX = in.Get<qint32>();
    p.CellSpanY = in.Get<qint32>();
    p.OwnerCol = in.Get<qint32>();
    p.OwnerRow = in.Get<qint32>();
    p.Alignment = in.Get<qint32>();
    p.BorderColor = in.Get<quint32>();
    p.BorderWidth = in.Get<qint32>();
    p.BrushColor = in.Get<quint32>();
    p.BrushColorTo = in.Get<quint32>();
    p.BrushStyle = in.Get<qint32>();
    p.FontColor = in.Get<quint32>();
    p.FontName = in.Text();
    p.FontSize = in.Get<qint32>();
    p.FontStyle = in.Get<qint32>();
    p.Editor = in.Get<qint32>();
    p.ReadOnly = in.Flag();
    p.VAlignment = in.Get<qint32>();
    p.WordWrap = in.Flag();
    p.NodeLevel = in.Get<qint32>();
    p.HasGraphic = in.Flag();
}

void PutBinGraphic(QDataStream& out, const TGridGraphicIO& g)
{
    out << g.CellType << g.CellVAlign << g.CellHAlign << g.CellIndex << quint8(g.CellTransparent)
        << quint8(g.CellCreated) << quint8(g.CellBoolean) << g.CellAngle << g.CellValue << g.CellErrFrom
        << g.CellErrLen;
    PutBinText(out, g.CellText);
    out << g.Color << g.FontColor;
    // ObjectKindOf makes the choice here and in GetBinGraphic, so both sides agree on which object
    // follows; the kind itself is not stored.
    switch (ObjectKindOf(g.CellType)) {
    case TObjectKind::Image: PutBinBytes(out, g.Image); break;
    case TObjectKind::Strings:
        out << quint32(g.Strings.size());
        for (const QString& s : g.Strings)
            PutBinText(out, s);
        break;
    case TObjectKind::IndexText: PutBinText(out, g.IndexText); break;
    case TObjectKind::FilePicture:
        PutBinText(out, g.FileName);
        out << g.FileWidth << g.FileHeight;
        break;
    case TObjectKind::None: break;
    }
}

void GetBinGraphic(TBinReader& in, TGridGraphicIO& g)
{
    g.CellType = in.Get<qint32>();
    g.CellVAlign = in.Get<qint32>();
    g.CellHAlign = in.Get<qint32>();
    g.CellIndex = in.Get<qint32>();
    g.CellTransparent = in.Flag();
    g.CellCreated = in.Flag();
    g.CellBoolean = in.Flag();
    g.CellAngle = in.Get<qint32>();
    g.CellValue = in.Get<double>();
    g.CellErrFrom = in.Get<quint16>();
    g.CellErrLen = in.Get<quint16>();
    g.CellText = in.Text();
    g.Color = in.Get<quint32>();
    g.FontColor = in.Get<quint32>();
    // A value that is not a number never equals itself, so it could not be written back as
    // read; the grid only ever stores whole offsets here.
    if (g.CellType < 0 || g.CellType > 21 || !std::isfinite(g.CellValue))
        in.Fail();
    // After a refused type or value the reads below return empty values at once, so there is no
    // need to leave early.
    switch (ObjectKindOf(g.CellType)) {
    case TObjectKind::Image: g.Image = in.Bytes(); break;
    case TObjectKind::Strings: {
        const quint32 n = in.Get<quint32>();
        // Each text takes at least its 4-byte length, so 1000 texts need 4000 bytes. A count the
        // remaining input cannot hold is refused before the loop.
        if (qint64(n) * 4 > in.Left()) {
            in.Fail();
            break;
        }
        for (quint32 i = 0; i < n && in.Ok(); ++i)
            g.Strings.append(in.Text());
        break;
    }
    case TObjectKind::IndexText: g.IndexText = in.Text(); break;
    case TObjectKind::FilePicture:
        g.FileName = in.Text();
        g.FileWidth = in.Get<qint32>();
        g.FileHeight = in.Get<qint32>();
        break;
    case TObjectKind::None: break;
    }
}

} // namespace

// Types without an object, and unknown ones, give None, so nothing beyond the common fields is
// written or read for them.
TObjectKind ObjectKindOf(qint32 cellType)
{
    switch (cellType) {
    case kBinBitmap:
    case kBinIcon:
    case kBinPicture:
    case kBinBitButton: return TObjectKind::Image;
    case kBinRadio: return TObjectKind::Strings;
    case kBinImages: return TObjectKind::IndexText;
    case kBinFilePicture: return TObjectKind::FilePicture;
    default: return TObjectKind::None;
    }
}

QByteArray EncodeGridBin(const TGridBinRecords& records)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    // Fixes the form of the numbers whichever Qt runs; with this setting a double takes 8 bytes,
    // as TBinReader expects.
    out.setVersion(QDataStream::Qt_6_0);
    out.writeRawData(kMagic, int(sizeof kMagic));
    out << kVersion;
    PutBinProp(out, records.Prop);
    out << quint32(records.Cells.size());
    for (const TGridCellIO& cell : records.Cells) {
        out << cell.Col << cell.Row;
        PutBinText(out, cell.Cell);
        out << quint8(cell.HasProp);
        if (!cell.HasProp)
            continue;
        PutBinCellProp(out, cell.Prop.Value());
        // The flag lives in the property record, so a cell without properties cannot carry a
        // decoration.
        if (cell.Prop.Value().HasGraphic)
            PutBinGraphic(out, cell.Graphic.Value());
    }
    return bytes;
}

// *records and *consumed are written only on success, so a refusal leaves the caller's values as
// they were. *error is written only on refusal and must not be null.
bool DecodeGridBin(const QByteArray& bytes, TGridBinRecords* records, QString* error, qint64* consumed)
{
    TBinReader in(bytes);
    QString why;
    if (!CheckMagic(in, &why)) {
        *error = why;
        return false;
    }
    TGridBinRecords result;
    if (!GetBinProp(in, result.Prop)) {
        *error = QStringLiteral("corrupt grid cell stream header");
        return false;
    }
    const quint32 count = in.Get<quint32>();
    // A cell takes at least 13 bytes, so a count of 100 needs 1300 bytes left. This ties the
    // reserve below to the length of the input.
    if (!in.Ok() || qint64(count) * kBinMinCellBytes > in.Left()) {
        *error = QStringLiteral("corrupt grid cell stream: cell count beyond its size");
        return false;
    }
    result.Cells.reserve(count);
    for (quint32 i = 0; i < count && in.Ok(); ++i) {
        TGridCellIO cell;
        cell.Col = in.Get<qint32>();
        cell.Row = in.Get<qint32>();
        cell.Cell = in.Text();
        cell.HasProp = in.Flag();
        // A place beyond the file limits fails the whole stream, while one that is merely outside
        // the target grid is left for Apply to skip.
        if (cell.Col < 0 || cell.Row < 0 || cell.Col >= gridfile::kMaxFileCols || cell.Row >= gridfile::kMaxFileRows)
            in.Fail();
        if (cell.HasProp) {
            TGridCellPropIO& prop = cell.Prop.Make();
            GetBinCellProp(in, prop);
            if (prop.HasGraphic)
                GetBinGraphic(in, cell.Graphic.Make());
        }
        result.Cells.push_back(std::move(cell));
    }
    // Covers every read in the loop; without it a cut-off stream would pass with zeros and empty
    // texts in its last cell.
    if (!in.Ok()) {
        *error = QStringLiteral("truncated or corrupt grid cell stream");
        return false;
    }
    if (consumed)
        *consumed = in.Pos();
    *records = std::move(result);
    return true;
}

// Checks the same header as DecodeGridBin but not the cells, so true does not promise that the
// whole stream decodes. On false, *prop may be partly filled.
bool DecodeGridBinProp(const QByteArray& bytes, TGridPropIO* prop)
{
    TBinReader in(bytes);
    QString why;
    return CheckMagic(in, &why) && GetBinProp(in, *prop);
}

} // namespace gridbin
