// Copy, cut and paste of grid cells on QClipboard, and the smart paste (GridClipboard.h).
#include "components/grid/io/GridClipboard.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridRtf.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/io/GridBinary.h"
#include "components/grid/io/GridClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace {

// The private format carries the grid's binary cell stream.
class TBinaryCellStream final : public TGridCellStream {
public:
    QByteArray SaveRect(TProStringGrid& Grid, const TGridRect& Rect) override
    {
        // Columns arrive as display positions and are mapped to real ones, because TGridBinary
        // addresses real columns; the rows pass through as they are.
        TGridRect real = Rect;
        real.Left = Grid.RemapCol(Rect.Left);
        real.Right = Grid.RemapCol(Rect.Right);
        return TGridBinary(Grid).Format(real);
    }
    bool LoadAtPoint(TProStringGrid& Grid, QPoint At, const QByteArray& Stream, TCellStreamInfo& Info) override
    {
        // The whole stream is decoded before Apply touches the grid, so bytes that fail to decode
        // leave every cell as it was and PasteFunc can go on to the next format.
        gridbin::TGridBinRecords records;
        QString why;
        if (!gridbin::DecodeGridBin(Stream, &records, &why))
            return false;
        Info.ColCount = records.Prop.ColCount;
        Info.RowCount = records.Prop.RowCount;
        Info.FromGrid = TGridBinary::StreamFromGrid(records.Prop, Grid);
        TGridBinary(Grid).Apply(records, At);
        return true;
    }
};
TBinaryCellStream BinaryCellStream;
// The stream in use unless RegisterGridCellStream puts another in its place. Null is allowed:
// AddClipCells then writes no private format and PasteFunc skips it.
TGridCellStream* RegisteredCellStream = &BinaryCellStream;

TGridClipboard TheClipboard;
// The comma expression makes the registration run while this constant is initialised, before any
// code asks for the service. TheClipboard has to stay declared above it, since objects of one unit
// are initialised in order.
const bool ClipboardRegistered = (RegisterGridClipboardService(&TheClipboard), true);

// The rich-text formats other programs offer; ours is the first.
const char* const kRtfMimeTypes[] = {"text/rtf", "application/rtf"};

// One copied cell's text: tags or rich text made plain as the navigation settings say, then a
// multi-line text quoted so that it stays one cell.
QString ClipCellText(TProStringGrid& Grid, int ACol, int ARow)
{
    QString text = Grid.SaveCell(Grid.RemapCol(ACol), ARow);
    // Most cells hold none of the characters the rules look for: one pass tells.
    bool plain = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n' || u == u'<' || u == u'{') {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;
    // The tag test comes first and excludes the other: a text with "</" is stripped as HTML when
    // tags are not to be copied, and is looked at for rich text only when they are. A text such as
    // "a<b" has no "</" and keeps its "<".
    if (!Grid.Navigation()->CopyHTMLTagsToClipboard() && text.contains(QLatin1String("</")))
        text = HTMLStrip(text);
    else if (text.contains(QLatin1String("{\\")))
        text = RtfPlainText(text);
    // Quoting comes last, so that it sees the line breaks of the plain text and not those of the
    // markup.
    return QuoteCopiedCell(text);
}

// Whether the row's selection flag is set. Persistent flags are looked up under the index
// RemapRowInv gives, which counts hidden rows too, so the bound includes them: with 10 rows shown
// and 3 hidden, 0 to 12 are accepted.
bool ClipRowPicked(TProStringGrid& Grid, int ARow)
{
    const TMouseActions& ma = *Grid.MouseActions();
    const int flagRow = ma.RowSelectPersistent() ? Grid.RemapRowInv(ARow) : ARow;
    return flagRow >= 0 && flagRow < Grid.RowCount() + Grid.NumHiddenRows() && Grid.GetRowSelect(flagRow);
}

// The flag is looked up by display column, without RemapCol; callers map the column only to reach
// its cells.
bool ClipColPicked(TProStringGrid& Grid, int ACol)
{
    return ACol >= 0 && ACol < Grid.ColCount() && Grid.GetColSelect(ACol);
}

// Builds the tab-separated text of a rectangle of display columns. With Disjunct, unpicked rows or
// columns are left out; when both selection modes are on, only the columns are filtered.
QString ClipText(TProStringGrid& Grid, const TGridRect& Rect, bool Disjunct)
{
    const TMouseActions& ma = *Grid.MouseActions();
    const bool skipRows = ma.DisjunctRowSelect() && Disjunct && !ma.DisjunctColSelect();
    const bool skipCols = ma.DisjunctColSelect() && Disjunct;
    // Taken from the rectangle and not from the rows picked: a one-row copy gets no line end,
    // while a taller rectangle ends each written row with CR LF, even if just one row is written.
    const bool manyRows = Rect.Bottom > Rect.Top;
    QString text;
    // A guess of 8 characters a cell to spare reallocations; the cast makes the product 64-bit on
    // 64-bit systems, where int could overflow.
    text.reserve(qsizetype(Rect.Bottom - Rect.Top + 1) * (Rect.Right - Rect.Left + 1) * 8);
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        if (skipRows && !ClipRowPicked(Grid, r))
            continue;
        // A flag and not a comparison with Rect.Left, since the leftmost column may be skipped and
        // the line must not start with a TAB.
        bool first = true;
        for (int c = Rect.Left; c <= Rect.Right; ++c) {
            if (skipCols && !ClipColPicked(Grid, c))
                continue;
            if (!first)
                text += QLatin1Char('\t');
            first = false;
            text += ClipCellText(Grid, c, r);
        }
        if (manyRows)
            text += QLatin1String("\r\n");
    }
    return text;
}

// Takes the cell's raw text, not the SaveCell form the plain text uses, and adds nothing unless it
// holds "{\". Only the first MIME type is written, though PasteFunc accepts both.
void AddClipRtf(TProStringGrid& Grid, QMimeData& Mime, int ACol, int ARow)
{
    const QString text = Grid.Cells(Grid.RemapCol(ACol), ARow);
    if (text.contains(QLatin1String("{\\")))
        Mime.setData(QLatin1String(kRtfMimeTypes[0]), text.toUtf8());
}

void AddClipCells(TProStringGrid& Grid, QMimeData& Mime, const TGridRect& Rect)
{
    if (TGridCellStream* stream = GridCellStream())
        Mime.setData(QLatin1String(kGridCellsMimeType), stream->SaveRect(Grid, Rect));
}

// The clipboard's present content in a new data object, to add one format to it.
std::unique_ptr<QMimeData> ClipContentCopy()
{
    // Setting new data replaces all that the clipboard holds, and the present object belongs to
    // the clipboard, so each format has to be copied over.
    auto copy = std::make_unique<QMimeData>();
    if (const QMimeData* now = QGuiApplication::clipboard()->mimeData())
        for (const QString& f : now->formats())
            copy->setData(f, now->data(f));
    return copy;
}

TGridRect ClipSaveRange(const TProStringGrid& Grid)
{
    return {Grid.GetSaveStartCol(), Grid.GetSaveStartRow(), Grid.GetSaveEndCol(), Grid.GetSaveEndRow()};
}

bool ClipMayWrite(TProStringGrid& Grid, int ACol, int ARow)
{
    return Grid.Navigation()->AllowClipboardAlways() || Grid.IsEditable(Grid.RemapCol(ACol), ARow);
}

// Offers a value to the before-paste events; false when refused. A wide text goes to the wide
// event decoded and comes back encoded.
bool OfferPastedValue(TProStringGrid& Grid, int ACol, int ARow, QString& Value)
{
    // With no handler assigned the value is accepted unchanged. A wide text is never offered to
    // the ordinary event, even when the wide one has no handler.
    bool allow = true;
    const int real = Grid.RemapCol(ACol);
    if (Value.startsWith(kWideTextMarker)) {
        if (Grid.OnClipboardBeforePasteWideCell) {
            QString wide = DecodeWideStr(Value);
            Grid.OnClipboardBeforePasteWideCell(&Grid, real, ARow, wide, allow);
            Value = EncodeWideStr(wide);
        }
    } else if (Grid.OnClipboardBeforePasteCell) {
        Grid.OnClipboardBeforePasteCell(&Grid, real, ARow, Value, allow);
    }
    return allow;
}

// Empties the cells of a rectangle of display cells that may be written.
void ClearForCut(TProStringGrid& Grid, const TGridRect& Rect)
{
    const bool always = Grid.Navigation()->AllowClipboardAlways();
    for (int r = Rect.Top; r <= Rect.Bottom; ++r)
        for (int c = Rect.Left; c <= Rect.Right; ++c) {
            const int real = Grid.RemapCol(c);
            if (always || Grid.IsEditable(real, r))
                Grid.SetCells(real, r, QString());
        }
}

} // namespace

// Named by the library's link option (components/CMakeLists.txt), so that a program linking the
// library takes this unit and its registration though nothing calls it by name.
extern "C" const bool torquin_grid_clipboard_registered = ClipboardRegistered;

TGridCellStream* GridCellStream()
{
    return RegisteredCellStream;
}

void RegisterGridCellStream(TGridCellStream* Stream)
{
    RegisteredCellStream = Stream;
}

// --- copy ------------------------------------------------------------------------------------
void TProStringGrid::CopyFunc(const TGridRect& Rect, bool Disjunct)
{
    // Remembered for a later paste, which hands it to PasteNotify as the place the cells came
    // from.
    SetClipboardOrigin(QPoint(Rect.Left, Rect.Top));
    auto mime = std::make_unique<QMimeData>();
    mime->setText(ClipText(*this, Rect, Disjunct));
    if (Navigation()->AllowRTFClipboard())
        AddClipRtf(*this, *mime, Rect.Left, Rect.Top);
    if (Navigation()->AllowFmtClipboard())
        AddClipCells(*this, *mime, Rect);
    // The clipboard takes ownership of the data object, hence release().
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

// Adds the cell's rich text beside what the clipboard already holds; the remembered origin and
// last operation stay as they are.
void TProStringGrid::CopyRTFFunc(int ACol, int ARow)
{
    auto mime = ClipContentCopy();
    AddClipRtf(*this, *mime, ACol, ARow);
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void TProStringGrid::CopyBinFunc(const TGridRect& Rect)
{
    auto mime = ClipContentCopy();
    AddClipCells(*this, *mime, Rect);
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void TProStringGrid::CopyToClipBoard()
{
    CopyFunc(ClipSaveRange(*this), false);
    SetLastClipOperation(coCopy);
}

void TProStringGrid::CutToClipboard()
{
    // The range is read once, so that the copy, the clearing and the notification all cover the
    // same cells. The copy must come before the clearing, or it would hold empty texts.
    const TGridRect range = ClipSaveRange(*this);
    CopyFunc(range, false);
    SetLastClipOperation(coCut);
    ClearForCut(*this, range);
    CellsChanged(range);
}

void TGridClipboard::CopySelection(TProStringGrid& Grid)
{
    const TMouseActions& ma = *Grid.MouseActions();
    // The disjunct modes copy from the whole save range and let the row and column flags choose;
    // otherwise the selection rectangle is the choice.
    if (ma.DisjunctRowSelect() || ma.DisjunctColSelect())
        Grid.CopyFunc(ClipSaveRange(Grid), true);
    else
        Grid.CopyFunc(Grid.Selection(), false);
    Grid.SetLastClipOperation(coCopy);
}

void TGridClipboard::CutSelection(TProStringGrid& Grid)
{
    CopySelection(Grid);
    // Has to follow CopySelection, which sets coCopy.
    Grid.SetLastClipOperation(coCut);
    const TMouseActions& ma = *Grid.MouseActions();
    if (!ma.DisjunctRowSelect() && !ma.DisjunctColSelect()) {
        const TGridRect sel = Grid.Selection();
        ClearForCut(Grid, sel);
        // Properties are cleared one column at a time because neighbouring display columns may be
        // far apart as real ones: 2 and 3 may map to 2 and 5.
        if (Grid.Navigation()->AllowFmtClipboard())
            for (int c = sel.Left; c <= sel.Right; ++c) {
                const int real = Grid.RemapCol(c);
                Grid.ClearPropRect(real, sel.Top, real, sel.Bottom);
            }
        Grid.CellsChanged(sel);
        return;
    }
    if (ma.DisjunctColSelect())
        for (int c = Grid.FixedCols(); c < Grid.ColCount(); ++c)
            if (ClipColPicked(Grid, c))
                Grid.ClearCols(Grid.RemapCol(c), 1);
    if (ma.DisjunctRowSelect())
        for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r)
            if (ClipRowPicked(Grid, r))
                Grid.ClearRows(r, 1);
    Grid.CellsChanged(ClipSaveRange(Grid));
}

// --- paste -----------------------------------------------------------------------------------
QPoint TProStringGrid::PasteSize(const QString& Text) const
{
    return PasteTextSize(Text);
}

// Returns the number of fields read, including those refused or outside the grid. Two lines of
// three fields at column 4, row 8 of a 6 by 10 grid that may not grow return 6, though at most 4
// cells are written.
int TProStringGrid::PasteText(int ACol, int ARow, const QString& Text)
{
    if (ACol < 0 || ARow < 0)
        return 0;
    if (!HasOption(goEditing) && !Navigation()->AllowClipboardAlways() && !MouseActions()->RangeSelectAndEdit())
        return 0;
    const QList<TPasteLine> lines = SplitPasteText(Text);
    if (lines.isEmpty())
        return 0;
    // The grid grows once to what the text needs, where growth is allowed; fields that still
    // fall outside are read but not placed.
    int widest = 0;
    for (const TPasteLine& l : lines)
        widest = std::max(widest, int(l.Fields.size()));
    if (Navigation()->AllowClipboardColGrow() && ACol + widest > ColCount())
        SetColCountEx(ACol + widest);
    if (Navigation()->AllowClipboardRowGrow() && ARow + int(lines.size()) > RowCount())
        SetRowCountEx(ARow + int(lines.size()));

    int fields = 0;
    int right = ACol - 1;
    int row = ARow;
    BeginUpdate();
    for (const TPasteLine& line : lines) {
        int col = ACol;
        for (const QString& field : line.Fields) {
            ++fields;
            // The bounds are tested first, so that columns and rows outside the grid are never
            // mapped or asked whether they are editable.
            if (row < RowCount() && col < ColCount() && ClipMayWrite(*this, col, row)) {
                // A copy, because the before-paste event may change the value.
                QString value = field;
                if (OfferPastedValue(*this, col, row, value))
                    PasteInCell(col, row, value);
            }
            right = std::max(right, col);
            ++col;
        }
        ++row;
    }
    EndUpdate();
    // The touched area, cut to the grid; row is already one past the last line. In the example
    // above, right is 6 and becomes 5, and the bottom row is 9.
    const TGridRect to{ACol, ARow, std::min(right, ColCount() - 1), std::min(row - 1, RowCount() - 1)};
    PasteNotify(ClipboardOrigin(), to, LastClipOperation());
    CellsChanged(to);
    return fields;
}

// Tries the richest format first: the private cells, then rich text, then plain text. The first
// one that serves ends the search.
int TProStringGrid::PasteFunc(int ACol, int ARow)
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return 0;
    TGridCellStream* stream = GridCellStream();
    if (Navigation()->AllowFmtClipboard() && stream && mime->hasFormat(QLatin1String(kGridCellsMimeType))) {
        TCellStreamInfo info;
        // A stream that does not read (another program's, another version) leaves the text.
        if (stream->LoadAtPoint(*this, QPoint(ACol, ARow), mime->data(QLatin1String(kGridCellsMimeType)), info)) {
            // Corners are inclusive, hence the -1: 3 columns pasted at column 4 end at column 6.
            const TGridRect to{ACol, ARow, ACol + info.ColCount - 1, ARow + info.RowCount - 1};
            // The remembered origin means something only for cells of this grid; (-1, -1) says the
            // source is elsewhere.
            PasteNotify(info.FromGrid ? ClipboardOrigin() : QPoint(-1, -1), to, LastClipOperation());
            return info.ColCount * info.RowCount;
        }
    }
    if (Navigation()->AllowRTFClipboard()) {
        for (const char* type : kRtfMimeTypes) {
            if (!mime->hasFormat(QLatin1String(type)))
                continue;
            QByteArray bytes = mime->data(QLatin1String(type));
            // Rich text may come with a terminating NUL; it and whatever follows are dropped
            // before decoding.
            if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
                bytes.truncate(nul);
            if (IsEditable(RemapCol(ACol), ARow)) {
                PasteInCell(ACol, ARow, QString::fromUtf8(bytes));
                CellsChanged({ACol, ARow, ACol, ARow});
            }
            // Rich text ends the paste with a count of 0, whether or not the cell could be
            // written; the plain text is not tried.
            return 0;
        }
    }
    if (mime->hasText())
        return PasteText(ACol, ARow, mime->text());
    return 0;
}

int TProStringGrid::PasteFromClipboard()
{
    return PasteFunc(GetSaveStartCol(), GetSaveStartRow());
}

void TGridClipboard::PasteSelection(TProStringGrid& Grid)
{
    // Copied before the paste, so that SmartPaste works on the selection as the user made it,
    // whatever the paste does to the grid.
    const TGridRect sel = Grid.Selection();
    const int n = Grid.PasteFunc(sel.Left, sel.Top);
    if (Grid.Navigation()->AllowSmartClipboard())
        SmartPaste(Grid, sel, n);
}
