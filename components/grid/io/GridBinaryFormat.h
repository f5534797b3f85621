#pragma once
// The binary cell stream as records and bytes, on Qt Core only. A stream is a magic text and a
// version, one TGridPropIO record (the rectangle's size, widths and heights, whether it is the
// whole grid, the rows and columns before it, and who wrote it), the number of cell records, and
// per cell with text or properties a TGridCellIO record, its TGridCellPropIO record when it has
// properties, and its TGridGraphicIO record (with the object the decoration carries: image
// bytes as PNG, radio items, image indexes as comma text, a file picture) exactly when
// HasGraphic is set. Numbers are QDataStream's big-endian ones; texts carry their length.
//
// What callers rely on: DecodeGridBin takes any bytes, allocates no more than the input holds
// and either returns every record or refuses the whole with a reason; what EncodeGridBin writes
// it reads back the same.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace gridbin {

inline constexpr char kMagic[8] = {'T', 'P', 'S', 'G', 'C', 'E', 'L', 'L'};
inline constexpr quint32 kVersion = 1;

struct TGridPropIO {
    qint32 ColCount = 0;
    qint32 RowCount = 0;
    QString ColWidths;   // pixel widths of the rectangle's columns, joined by ","
    QString RowHeights;
    bool FullGrid = false;
    // The grid a full stream restores has these columns and rows before the saved rectangle
    // (its fixed ones when they were left out).
    qint32 FixedCols = 0;
    qint32 FixedRows = 0;
    qint64 ProcessID = 0;  // the writing process and grid, so a paste knows its own cells
    quint64 ID = 0;
    bool operator==(const TGridPropIO&) const = default;
};

struct TGridCellPropIO {
    bool IsBaseCell = true;
    qint32 CellSpanX = -1;
    qint32 CellSpanY = -1;
    qint32 OwnerCol = 0;
    qint32 OwnerRow = 0;
    qint32 Alignment = 0;
    quint32 BorderColor = 0;
    qint32 BorderWidth = 0;
    quint32 BrushColor = 0;
    quint32 BrushColorTo = 0;
    qint32 BrushStyle = 0;
    quint32 FontColor = 0;
    QString FontName;
    qint32 FontSize = 0;
    qint32 FontStyle = 0;
    qint32 Editor = 0;
    bool ReadOnly = false;
    qint32 VAlignment = 0;
    bool WordWrap = false;
    qint32 NodeLevel = 0;
    bool HasGraphic = false;
    bool operator==(const TGridCellPropIO&) const = default;
};

// The decoration and the object it carries (which parts are used depends on CellType).
struct TGridGraphicIO {
    qint32 CellType = 0;
    qint32 CellVAlign = 0;
    qint32 CellHAlign = 0;
    qint32 CellIndex = 0;
    bool CellTransparent = false;
    bool CellCreated = false;
    bool CellBoolean = false;
    qint32 CellAngle = 0;
    double CellValue = 0;
    quint16 CellErrFrom = 0;
    quint16 CellErrLen = 0;
    QString CellText;
    quint32 Color = 0;      // progress bars keep their colours beside the published fields
    quint32 FontColor = 0;
    QByteArray Image;       // TGridBMPIO, TGridIconIO, TGridPicIO: PNG bytes (empty: none)
    QStringList Strings;    // TGridSLIO: radio items
    QString IndexText;      // TGridSLIO for ctImages: the image indexes as comma text
    QString FileName;       // TGridFilePicIO
    qint32 FileWidth = 0;
    qint32 FileHeight = 0;
    bool operator==(const TGridGraphicIO&) const = default;
};

// A record kept beside its cell record only when the cell has one: most cells are text alone, and
// a stream of a million cells should not carry a million empty decorations.
template <typename T> class TBinBox {
public:
    TBinBox() = default;
    TBinBox(const TBinBox& other) : FValue(other.FValue ? std::make_unique<T>(*other.FValue) : nullptr) {}
    TBinBox(TBinBox&&) noexcept = default;
    TBinBox& operator=(const TBinBox& other)
    {
        FValue = other.FValue ? std::make_unique<T>(*other.FValue) : nullptr;
        return *this;
    }
    TBinBox& operator=(TBinBox&&) noexcept = default;
    T& Make()
    {
        if (!FValue)
            FValue = std::make_unique<T>();
        return *FValue;
    }
    // The record, or a default one when there is none.
    const T& Value() const
    {
        static const T kNone{};
        return FValue ? *FValue : kNone;
    }
    bool operator==(const TBinBox& other) const { return Value() == other.Value(); }

private:
    std::unique_ptr<T> FValue;
};

struct TGridCellIO {
    qint32 Col = 0;
    qint32 Row = 0;
    QString Cell;
    bool HasProp = false;
    TBinBox<TGridCellPropIO> Prop;   // only when HasProp
    TBinBox<TGridGraphicIO> Graphic; // only when Prop's HasGraphic
    bool operator==(const TGridCellIO&) const = default;
};

struct TGridBinRecords {
    TGridPropIO Prop;
    std::vector<TGridCellIO> Cells;
    bool operator==(const TGridBinRecords&) const = default;
};

// Which object record a decoration type carries.
enum class TObjectKind { None, Image, Strings, IndexText, FilePicture };
TObjectKind ObjectKindOf(qint32 cellType);

QByteArray EncodeGridBin(const TGridBinRecords& records);

// Decodes a whole stream; on refusal returns false with the reason in *error. *consumed gets
// the number of bytes the stream took (what follows it is not read).
bool DecodeGridBin(const QByteArray& bytes, TGridBinRecords* records, QString* error, qint64* consumed = nullptr);

// Only the TGridPropIO record (for a paste that needs the size and the writer first).
bool DecodeGridBinProp(const QByteArray& bytes, TGridPropIO* prop);

} // namespace gridbin
