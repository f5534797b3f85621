#pragma once
// The grid's clipboard on QClipboard: copy, cut and paste of cells in three formats at once
// (one QMimeData per copy): tab-separated text as text/plain, the top-left cell's rich text as
// text/rtf, and the cells with their properties and decorations under kGridCellsMimeType. The
// grid's members CopyToClipBoard, CutToClipboard, PasteFromClipboard, PasteFunc, PasteText,
// PasteSize, CopyFunc, CopyRTFFunc and CopyBinFunc are defined here; the core's clipboard keys and
// the selection's resize handle reach CopySelectionToClipboard and its siblings through the
// service this unit registers (core/GridClipboardService.h).
//
// The private format carries the grid's binary cell stream, which the file feature writes and
// reads. It reaches the clipboard through TGridCellStream, registered by whoever provides the
// stream; without one the private format is neither written nor read and the text serves.
#include "components/grid/core/GridClipboardService.h"
#include "components/grid/core/GridCoords.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

class TProStringGrid;

// The private clipboard format ("TProStringGrid Cells").
inline constexpr const char* kGridCellsMimeType = "application/x-torquin-grid-cells";

// What a loaded cell stream said about itself.
struct TCellStreamInfo {
    int ColCount = 0;
    int RowCount = 0;
    bool FromGrid = false; // the stream was saved by the grid it was loaded into
};

// The binary cell stream as the clipboard needs it.
class TGridCellStream {
public:
    virtual ~TGridCellStream() = default;
    // The cells of Rect (display columns, inclusive) as a stream.
    virtual QByteArray SaveRect(TProStringGrid& Grid, const TGridRect& Rect) = 0;
    // Places the stream's cells with their top-left cell at At. False, and nothing changed, when
    // the bytes are no stream this grid can read.
    virtual bool LoadAtPoint(TProStringGrid& Grid, QPoint At, const QByteArray& Stream, TCellStreamInfo& Info) = 0;
};

// The registered cell stream, or null; the stream outlives every grid.
TGridCellStream* GridCellStream();
void RegisterGridCellStream(TGridCellStream* Stream);

// The selection actions the core calls (registered with the core when this library is linked).
class TGridClipboard : public TGridClipboardService {
public:
    void CopySelection(TProStringGrid& Grid) override;
    void CutSelection(TProStringGrid& Grid) override;
    void PasteSelection(TProStringGrid& Grid) override;
};

// The smart paste over the selection after N cells were pasted at its top-left cell: one value
// fills the selection, two or more continue a date, integer or number series down a one-column
// or along a one-row selection (integers that do not convert repeat the pasted block).
void SmartPaste(TProStringGrid& Grid, const TGridRect& Selection, int N);
