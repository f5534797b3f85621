// Cells on a printed page: the size a cell's content needs (the cell measure), the print row
// height, and the row painter (background, text by kind, graphic, custom drawing, grid lines).
#include "components/grid/core/Proutil.h"
#include "components/grid/core/Psghtmle.h"
#include "components/grid/print/PrintPages.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

namespace {
// Lines of a cell text as the grid splits them (URL protocols dropped when the grid shows URLs
// without them).
QStringList PrintTextLines(TProStringGrid& g, QString text)
{
    QStringList lines;
    // The loop runs at least once, so an empty text still gives one line and callers can count on
    // a list that is not empty. GetNextLine has to take its line off text, or the loop would not
    // end.
    do {
        QString line = GetNextLine(text, g.Multilinecells());
        if (g.URLShow() && !g.URLFull())
            StripURLProtocol(line);
        lines << line;
    } while (!text.isEmpty());
    return lines;
}

// A check box as the platform style draws it, or flat: a frame with a cross.
QImage PrintCheckBoxImage(const QSize& size, bool checked, bool flat)
{
    // At least 8 by 8 pixels, so that the fifths used for the strokes below stay apart in a tiny
    // cell.
    QImage img(size.expandedTo(QSize(8, 8)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    if (flat) {
        p.setPen(QPen(Qt::black, std::max(1, img.width() / 12)));
        // One pixel is taken off right and bottom because drawRect's outline lies one pixel beyond
        // the rectangle's size there.
        p.drawRect(img.rect().adjusted(0, 0, -1, -1));
        if (checked) {
            // Two strokes meet low in the box and form a tick. In a 24 pixel box they run from
            // (4,12) to (9,19) and on to (19,4), with a pen 2 wide.
            p.drawLine(img.width() / 5, img.height() / 2, img.width() * 2 / 5, img.height() * 4 / 5);
            p.drawLine(img.width() * 2 / 5, img.height() * 4 / 5, img.width() * 4 / 5, img.height() / 5);
        }
    } else {
        QStyleOptionButton opt;
        opt.rect = img.rect();
        opt.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p);
    }
    return img;
}
} // namespace

// Points to 0.1 mm, negative to mean character height and cut towards zero: size 10 gives -35 at
// PrintScale 1 and -17 at 0.5. It reads PrintScale, so whoever lays out a page has to set that
// before asking for fonts.
int TProStringGrid::MapFontHeight(int Size) const
{
    return -static_cast<int>(std::trunc(static_cast<double>(Size * 254) / 72.0 * PrintScale));
}

// The way back from a height, without PrintScale and again cut towards zero. The pair does not
// round-trip: size 10 gives a height of 35 units, and 35 gives 9. The sign of Height is kept.
int TProStringGrid::MapFontSize(int Height)
{
    return static_cast<int>(std::trunc(static_cast<double>(Height) * 72.0 / 254.0));
}

// Answers the size of the cell's content in 0.1 mm. HTML is laid out by its own routine in a
// measuring mode; every other kind is reduced to text and measured with the canvas's metrics. With
// HeightOnly the width may come back without the text in it, so only the height should be used
// then.
QSize TPrintJob::MeasureCell(int ACol, int ARow, bool HeightOnly)
{
    QString text = G.HasDataCell(ACol, ARow) ? QString() : G.GetCellEx(ACol, ARow);
    const TTextType kind = TextType(text, G.EnableHTML());
    const TPrintFont saved = C.Font();
    QSize size;

    TPrintFont pf = MappedFont(G.CellVisuals(ACol, ARow, true, false, false).Font);

    if (kind == ttHTML) {
        THTMLDrawArgs args;
        args.Text = text;
        // A rectangle this large keeps the layout from being limited by the column.
        args.Rect = QRect(0, 0, 65535, 65535);
        args.MeasureOnly = true;
        args.Images = G.GridImages();
        args.PictureCache = G.PictureCache();
        args.PictureContainer = G.PictureContainer();
        THTMLDrawResult result;
        // A counting canvas has no painter, so a one-pixel image supplies one. Its font is given
        // in the canvas's pixels, which is why the result can be converted back with ToLogical.
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&scratch);
        QFont qf(platform::MapFontName(pf.Name));
        qf.setPixelSize(std::max(1, C.ToPixels(-pf.Height)));
        p.setFont(qf);
        HTMLDrawEx(&p, args, result);
        size = QSize(C.ToLogical(result.XSize), C.ToLogical(result.YSize));
    } else {
        // Rich text goes through the grid's one RichEdit and is then measured as plain lines in
        // the cell's font, so formatting inside the text does not count. The control's content is
        // replaced on the way.
        if (kind == ttRTF) {
            G.CellToRich(ACol, ARow, G.RichEdit());
            text = G.RichEdit()->toPlainText();
        } else if (kind == ttFormula) {
            text = G.CalcCell(ACol, ARow);
        } else if (kind == ttUnicode) {
            text = G.GetWideCells(ACol, ARow);
        }
        int angle = 0;
        const bool rotated = G.IsRotated(ACol, ARow, angle);
        pf.Angle = rotated ? angle : 0;
        C.SetFont(pf);
        QSize graphic(0, 0);
        if (PS_.PrintGraphics()) {
            const QSize gs = G.GetCellGraphicSize(ACol, ARow);
            graphic = QSize(static_cast<int>(std::lround(gs.width() * K)), static_cast<int>(std::lround(gs.height() * K)));
        }
        // An empty cell is measured as "gh", so a row of empty cells still gets the height of one
        // text line.
        if (text.isEmpty())
            text = QStringLiteral("gh");
        int w = 0, h = 0;
        // Text wraps only when the grid wraps and columns are not sized automatically; rotated
        // text is not wrapped. PaintCell picks wrapping by the same condition, so the two must
        // change together.
        if (!(G.WordWrap() && PS_.NoAutoSize()) || rotated) {
            const QStringList lines = PrintTextLines(G, text);
            // Measuring widths is skipped when only the height is wanted, unless the text is
            // rotated, where its width adds to the height, or a handler is going to see the size.
            if (!HeightOnly || rotated || G.OnCustomCellSize)
                for (const QString& line : lines)
                    w = std::max(w, C.TextWidth(line) + graphic.width());
            h = C.TextHeight() * static_cast<int>(lines.size());
        } else {
            const int c = G.RemapColInv(ACol);
            // A cell merged across columns is not held to its first column's width; at 65535
            // practically only its own line breaks add height.
            w = G.IsXMergedCell(ACol, ARow) ? 65535 : ColWidth(c);
            h = C.WordWrapHeight(text, w);
        }
        if (rotated) {
            // The upright box around the turned text. Text 200 wide and 40 high needs 40 by 200 at
            // 90 degrees, and 193 by 135 at 30 degrees (173 + 20 and 100 + 35).
            const double a = angle * M_PI / 180.0;
            const int rw = std::abs(static_cast<int>(std::lround(w * std::cos(a)))) +
                           std::abs(static_cast<int>(std::lround(h * std::sin(a))));
            const int rh = std::abs(static_cast<int>(std::lround(w * std::sin(a)))) +
                           std::abs(static_cast<int>(std::lround(h * std::cos(a))));
            w = rw;
            h = rh;
        }
        size = QSize(std::max(w, graphic.width()), std::max(h, graphic.height()));
    }
    // The caller's font is back on the canvas before the handler runs. The painter the handler
    // receives is null when the canvas only measures or records.
    C.SetFont(saved);
    if (G.OnCustomCellSize)
        G.OnCustomCellSize(&G, C.Painter(), ACol, ARow, size, true);
    return size;
}

// Picks the row's height from the first source that applies: the grid's own row height, the fixed
// height, the handler, or the tallest cell. Only the last measured or fixed answer is cached, for
// one row, and the grid's own height returns before the cache is looked at.
int TPrintJob::RowHeight(int ARow)
{
    if (PS_.NoAutoSizeRow())
        return static_cast<int>(std::lround(((ARow >= 0 && ARow < G.RowCount() ? G.RowHeights(ARow) : 0) - 4) * K));
    if (ARow == FCachedRow)
        return FCachedHeight;
    int height = 0;
    if (PS_.UseFixedHeight()) {
        height = PS_.FixedHeight();
    } else if (G.OnPrintSetRowHeight) {
        // The handler starts from the fixed height, so one that leaves the value alone gets that.
        height = PS_.FixedHeight();
        G.OnPrintSetRowHeight(&G, ARow, height);
    } else if (ARow >= 0 && ARow < G.RowCount()) {
        // MapFontHeight multiplies by PrintScale, so the page's scale has to be in place while
        // cells are measured; the previous value is put back afterwards.
        const double savedScale = G.PrintScale;
        G.PrintScale = Scale;
        const TGridRect& gr = G.PrintGridRect;
        // Runs over the whole print range and not just the columns on the current page, so a row
        // split over several pages side by side has the same height on each.
        for (int c = gr.Left; c <= gr.Right; ++c) {
            const int real = G.RemapCol(c);
            // A cell merged over rows is left out, as its content has more than this row to fill
            // and would stretch it.
            if (G.IsYMergedCell(real, ARow))
                continue;
            FLastMeasured = MeasureCell(real, ARow, true).height();
            height = std::max(height, FLastMeasured);
        }
        // When every cell of the row was skipped as merged, the height of the cell measured last
        // is taken, which can belong to an earlier row.
        if (height == 0)
            height = FLastMeasured;
        G.PrintScale = savedScale;
    }
    FCachedRow = ARow;
    FCachedHeight = height;
    return height;
}

// Prints one row from column First to Last and returns how far to move down. The step is worked
// out and returned even when nothing is drawn, so a counting pass or a skipped page advances
// exactly like a printed one.
int TPrintJob::PaintRow(int AY, int First, int Last, int ARow)
{
    G.PrintScale = Scale;
    const int step = RowStep(RowHeight(ARow));
    if (Draws() && PageDrawn(P + 1))
        for (int c = First; c <= Last; ++c)
            if (PrintColTest(c))
                PaintCell(AY, c, ARow, step);
    // Reset to 1.0 rather than to the value found on entry, so a caller cannot rely on a scale of
    // its own surviving this call.
    G.PrintScale = 1.0;
    return step;
}

// Paints one cell from its top edge AY downwards: background, then text beside its graphic, then
// custom drawing, then the border lines. ACol is the column as shown and rc the grid's column
// behind it; widths and positions go by ACol, cell contents by rc.
void TPrintJob::PaintCell(int AY, int ACol, int ARow, int Step)
{
    const int rc = G.RemapCol(ACol);
    const TGridCoord ext = G.CellExt(rc, ARow);
    int wc = 0;
    // CellExt counts the extra columns and rows of a merged area, so an X of 2 adds up three
    // columns and an X of 0 just the cell's own.
    for (int k = 0; k <= ext.X; ++k)
        wc += ColWidth(ACol + k) + S;
    int hc = (ext.Y + 1) * Step;
    // By default every row of a merged area is taken to be as high as this one. When rows keep the
    // grid's heights they can differ, so each is added by itself; the shift adds an eighth, 80
    // giving 90 before the gaps.
    if (PS_.NoAutoSizeRow() && ext.Y > 0) {
        hc = 0;
        for (int r = ARow; r <= ARow + ext.Y && r < G.RowCount(); ++r) {
            const int t = static_cast<int>((G.RowHeights(r) - 4) * K);
            hc += t + (t >> 3) + 2 * Gap + PS_.RowSpacing();
        }
    }
    const int left = G.PrintColX[ACol];
    const int right = left + wc;
    const int top = AY;
    // An area running past the page bottom is cut to one row step (its lines are cut the same).
    const int bottom = AY - hc < H + PS_.FooterSize() ? AY - Step : AY - hc;

    // Only the base cell of a merged area paints background and content, over the whole area. The
    // others go straight on to their lines.
    if (G.IsBaseCell(rc, ARow)) {
        const TPrintFont savedFont = C.Font();
        const TCellVisuals look = G.CellVisuals(rc, ARow, true, false, false);
        const TGridBrush& brush = look.Brush;
        TPrintFont pf = MappedFont(look.Font);
        QString text = G.HasDataCell(rc, ARow) ? QString() : G.GetFormattedCell(rc, ARow);
        TTextType kind = TextType(text, G.EnableHTML());
        // The calculated result is printed as plain text; changing the kind keeps it out of the
        // HTML and rich text branches.
        if (kind == ttFormula) {
            text = G.CalcCell(rc, ARow);
            kind = ttText;
        }
        if (brush.Style != Qt::NoBrush)
            C.FillRect({left, top, right, bottom}, brush.Color);
        const TAlignment ha = TAlignment(G.GetCellAlignment(rc, ARow) & 0xFF);
        const TVAlignment va = look.VAlign;
        TGridDrawState state = look.State;

        // The graphic takes its place first; the text keeps what is left of the cell.
        TLogRect tr{left, top, right, bottom};
        TCellGraphic* graphic = PS_.PrintGraphics() ? G.GetCellGraphic(rc, ARow) : nullptr;
        TLogRect gr{};
        if (graphic) {
            const QSize gs0 = G.GetPrintGraphicSize(rc, ARow, C.ToPixels(wc) , C.ToPixels(hc), Scale);
            const int gw = static_cast<int>(std::lround(gs0.width() * K));
            const int gh = static_cast<int>(std::lround(gs0.height() * K));
            const int onePixel = static_cast<int>(std::lround(K));
            // Left, right, before and after text take the graphic's width away from tr. Centred
            // and full graphics leave tr alone and so share the space with the text. With left at
            // 100, onePixel 3 and gw 50 the graphic covers 103 to 153 and the text area starts at
            // 153.
            switch (graphic->CellHAlign) {
            case haLeft:
            case haBeforeText: gr.Left = left + onePixel; gr.Right = gr.Left + gw; tr.Left = gr.Right; break;
            case haRight:
            case haAfterText: gr.Right = right - onePixel; gr.Left = gr.Right - gw; tr.Right = gr.Left; break;
            case haCenter: gr.Left = left + (wc - gw) / 2; gr.Right = gr.Left + gw; break;
            case haFull: gr.Left = left; gr.Right = right; break;
            }
            // Heights are subtracted to go down, as y grows upwards: with top at -100 and gh 40, a
            // graphic above the text ends at -140 and the text area begins there. Only the above
            // and under text cases shrink tr.
            switch (graphic->CellVAlign) {
            case vaTop: gr.Top = top; gr.Bottom = top - gh; break;
            case vaBottom: gr.Bottom = bottom; gr.Top = bottom + gh; break;
            case vaCenter: gr.Top = top - (hc - gh) / 2; gr.Bottom = gr.Top - gh; break;
            case vaUnderText: gr.Bottom = bottom; gr.Top = bottom + gh; tr.Bottom = gr.Top; break;
            case vaAboveText: gr.Top = top; gr.Bottom = top - gh; tr.Top = gr.Bottom; break;
            case vaFull: gr.Top = top; gr.Bottom = bottom; break;
            }
        }

        int angle = 0;
        const bool rotated = G.IsRotated(rc, ARow, angle);
        pf.Angle = rotated ? angle : 0;
        C.SetFont(pf);
        const TLogRect cell{left, top, right, bottom};
        if (kind == ttHTML) {
            // HTML is drawn straight on the painter in device pixels, so a recording or measuring
            // canvas gets nothing from this branch. The save and restore keep the changed font,
            // pen and brush from reaching the next cell.
            if (QPainter* p = C.Painter()) {
                p->save();
                QFont qf(platform::MapFontName(pf.Name));
                qf.setPixelSize(std::max(1, C.ToPixels(-pf.Height)));
                p->setFont(qf);
                p->setPen(platform::ToQColor(pf.Color));
                p->setBrush(Qt::NoBrush);
                THTMLDrawArgs args;
                args.Text = text;
                args.Rect = C.ToDevice(tr);
                args.Images = G.GridImages();
                args.LinkColor = G.URLColor();
                args.PictureCache = G.PictureCache();
                args.PictureContainer = G.PictureContainer();
                args.ShadowColor = platform::clGray;
                args.Print = true;
                THTMLDrawResult result;
                HTMLDrawEx(p, args, result);
                p->restore();
            }
        } else if (kind == ttRTF) {
            if (QPainter* p = C.Painter())
                G.RTFPaint(rc, ARow, p, C.ToDevice(tr));
        } else {
            if (kind == ttUnicode)
                text = G.GetWideCells(rc, ARow);
            const int textH = C.TextHeight();
            const int t = textH + PS_.RowSpacing();
            // The line pitch is text height plus row spacing plus an eighth of both: 40 and 8 give
            // 48 + 6 = 54. Several lines are later set at this pitch less the spacing, 46 here.
            const int lh = t + (t >> 3);
            const bool wrap = G.WordWrap() && PS_.NoAutoSize() && !rotated;
            const int flags = ha == taRightJustify ? ptRight : ha == taCenter ? ptCenter : ptLeft;
            const QStringList lines = wrap ? QStringList{text} : PrintTextLines(G, text);
            if (wrap) {
                C.TextRect({tr.Left + I, tr.Top, tr.Right - I, tr.Bottom}, text, flags | ptWordWrap);
            } else if (lines.size() == 1) {
                const QString& line = lines.first();
                const int w = C.TextWidth(line);
                const double a = angle * M_PI / 180.0;
                // The text's height and width split into vertical (A, B) and horizontal (Cc, D)
                // shares. At 90 degrees a text 200 wide and 40 high gives 0, 200, 40 and 0;
                // unrotated, A is the full height and D the full width.
                const int A = std::abs(static_cast<int>(textH * std::cos(a)));
                const int B = std::abs(static_cast<int>(w * std::sin(a)));
                const int Cc = std::abs(static_cast<int>(textH * std::sin(a)));
                const int D = std::abs(static_cast<int>(w * std::cos(a)));
                // The placing routine works with y downwards: the rectangle goes in mirrored and
                // the top comes back mirrored, which is the routine with the vertical extents
                // negated on the upward axis.
                QRect pos = MakeRect(tr.Left, -tr.Top, tr.Right, -tr.Bottom);
                TProStringGrid::RotatedTextPos(pos, ha, va, A, B, Cc, D, angle);
                const int textTop = -pos.top();
                if (rotated) {
                    // Clipped to the whole cell rather than to tr, so turned text may reach into
                    // the graphic's place but not into a neighbouring cell.
                    C.TextOutClipped(pos.left(), textTop, line, cell);
                } else if (G.EnhTextSize() && PS_.NoAutoSize()) {
                    const QPoint off = G.XYOffset();
                    C.TextRect({tr.Left + off.x(), textTop + off.y(), tr.Right, tr.Bottom}, line, flags | ptEllipsis);
                } else {
                    int x = tr.Left + I;
                    if (ha == taRightJustify)
                        x = tr.Right - I - w;
                    else if (ha == taCenter)
                        x = tr.Left + I + (tr.Right - tr.Left - 2 * I - w) / 2;
                    C.TextOutClipped(x, textTop, line, cell);
                }
            } else {
                const int n = static_cast<int>(lines.size());
                const int d = lh - PS_.RowSpacing();
                // The block of lines is placed within one row step, even in an area merged over
                // rows. With Step 200 and three lines at 46, centring starts 31 below the top and
                // bottom alignment 62. A block higher than the step gets a negative offset for
                // both and is cut by the clip to the cell.
                const int O = va == vtaCenter ? (Step - n * d) / 2 : va == vtaBottom ? Step - n * d : 0;
                for (int k = 0; k < n; ++k) {
                    const int w = C.TextWidth(lines[k]);
                    int x = tr.Left + I;
                    if (ha == taRightJustify)
                        x = tr.Right - I - w;
                    else if (ha == taCenter)
                        x = tr.Left + (tr.Right - tr.Left - w) / 2;
                    C.TextOutClipped(x, tr.Top - O - k * d, lines[k], cell);
                }
            }
        }

        // Drawn after the text, so a centred or full graphic covers the text it shares the cell
        // with. The brush colour goes along as the ground for transparent images.
        if (graphic)
            PrintGraphic(*graphic, rc, ARow, gr, brush.Color);
        // The handler comes after all content and gets a rectangle one row step high, also for an
        // area merged over rows. It is called only when the canvas has a painter.
        if (G.OnCustomCellDraw)
            if (QPainter* p = C.Painter())
                G.OnCustomCellDraw(&G, p, rc, ARow, state, C.ToDevice({left, top, right, top - Step}), true);
        C.SetFont(savedFont);
    }
    // The bottom is handed over uncut, because CellLines has to see that an area passes the page
    // end in order to leave out its bottom line.
    CellLines(AY, ACol, ARow, Step, left, right, AY - hc);
}

void TPrintJob::PrintGraphic(TCellGraphic& g, int ACol, int ARow, const TLogRect& R, platform::TColor Back)
{
    // Puts a list image on a ground of the cell's colour, so its transparent parts print in that
    // colour. An index outside the list gives a null image, for which the painter canvas draws
    // nothing.
    auto imageOf = [&](int index) -> QImage {
        const QList<QImage>* list = G.GridImages();
        if (!list || index < 0 || index >= list->size())
            return {};
        QImage img(list->at(index).size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(platform::ToQColor(Back));
        QPainter p(&img);
        p.drawImage(0, 0, list->at(index));
        return img;
    };
    switch (g.CellType) {
    case ctBitmap:
    case ctPicture:
        if (g.Bitmap())
            C.DrawImage(R, *g.Bitmap());
        break;
    case ctIcon:
        if (g.Icon())
            C.DrawImage(R, *g.Icon());
        break;
    case ctFilePicture:
        if (g.FilePicture()) {
            // Loaded from disk each time the cell is printed; a file that cannot be read gives a
            // null image and leaves the place empty on paper.
            const QImage img(g.FilePicture()->Filename());
            C.DrawImage(R, img);
        }
        break;
    case ctImageList: C.DrawImage(R, imageOf(g.CellIndex)); break;
    case ctDataImage: C.DrawImage(R, imageOf(G.GetInts(ACol, ARow))); break;
    case ctImages:
        if (TIntList* list = g.Images()) {
            const QList<QImage>* images = G.GridImages();
            const int count = list->Count();
            int at = g.CellBoolean ? R.Left : R.Top;
            // The test for an empty list also protects the first() calls below. Each image takes
            // the size of the list's first one, side by side when CellBoolean is set and downwards
            // otherwise; a bad index leaves a gap, since the position still moves on.
            for (int i = 0; i < count && images && !images->isEmpty(); ++i) {
                const QImage img = imageOf(list->GetInteger(i));
                const int iw = static_cast<int>(std::lround(images->first().width() * K));
                const int ih = static_cast<int>(std::lround(images->first().height() * K));
                if (g.CellBoolean) {
                    C.DrawImage({at, R.Top, at + iw, R.Top - ih}, img);
                    at += iw;
                } else {
                    C.DrawImage({R.Left, at, R.Left + iw, at - ih}, img);
                    at -= ih;
                }
            }
        }
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        bool state = false;
        G.GetCheckBoxState(ACol, ARow, state);
        // The box is made at the pixel size it will cover, so it prints without being scaled
        // unless it is smaller than 8 pixels.
        const QRect px = C.ToDevice(R);
        C.DrawImage(R, PrintCheckBoxImage(px.size(), state, G.ControlLook()->ControlStyle() == csFlat));
        break;
    }
    default: break; // the other kinds print no graphic
    }
}

// Works out which sides of the cell get a line, lets the grid change sides and pen for this cell,
// then cuts the lines to the page and draws them.
void TPrintJob::CellLines(int AY, int ACol, int ARow, int Step, int Left, int Right, int Bottom)
{
    const int rc = G.RemapCol(ACol);
    const TGridCoord ext = G.CellExt(rc, ARow);
    const TPrintBorders b = PS_.Borders();
    TCellBorders sides = 0;
    if (b == pbSingle || b == pbDouble)
        sides = cbTop | cbLeft | cbRight | cbBottom;
    else if (b == pbHorizontal || b == pbAroundHorizontal)
        sides = cbTop | cbBottom;
    else if (b == pbVertical || b == pbAroundVertical)
        sides = cbLeft | cbRight;
    // Lines that would run through a merged area are taken out here. The base cell then gets its
    // top and left back when all sides are drawn, as those are the area's own edges.
    if (ext.X > 0)
        sides &= ~(cbLeft | cbRight);
    if (ext.Y > 0)
        sides &= ~(cbTop | cbBottom);
    if (G.IsYMergedCell(rc, ARow) && ext.Y == 0)
        sides &= ~cbTop;
    if (G.IsXMergedCell(rc, ARow) && ext.X == 0)
        sides &= ~cbLeft;
    if (G.IsBaseCell(rc, ARow) && (b == pbSingle || b == pbDouble))
        sides |= cbTop | cbLeft;

    const TPrintPen saved = C.Pen();
    // The Qt pen only carries the values to the grid and back: its width stays in 0.1 mm and
    // becomes pixels when the canvas draws.
    QPen pen(platform::ToQColor(saved.Color));
    pen.setStyle(QtPenStyle(saved.Style));
    pen.setWidth(saved.Width);
    G.GetCellPrintBorder(rc, ARow, pen, sides);
    TPrintPen used = saved;
    used.Color = platform::FromQColor(pen.color());
    used.Width = pen.width();
    // The style is translated back only if it was changed. Solid and inside frame are the same Qt
    // style, so translating every time would turn psInsideFrame into psSolid.
    if (pen.style() != QtPenStyle(saved.Style))
        used.Style = pen.style() == Qt::NoPen ? psClear : pen.style() == Qt::DashLine ? psDash
                   : pen.style() == Qt::DotLine ? psDot : pen.style() == Qt::DashDotLine ? psDashDot
                   : pen.style() == Qt::DashDotDotLine ? psDashDotDot : psSolid;
    C.SetPen(used);

    int bottom = Bottom;
    // An area passing the page's lower limit ends after one row step and stays open at the bottom.
    // This comes after the grid's say on the sides, so it also overrules a bottom line set there.
    // With AY -2500, Step 100 and a limit of -2700, a bottom of -2800 becomes -2600.
    if (bottom < H + PS_.FooterSize()) {
        bottom = AY - Step;
        sides &= ~cbBottom;
    }
    int right = Right;
    // An area wider than the page stops where the column after the strip's last one starts, so
    // PrintColX needs an entry one past that column.
    if (right > W)
        right = G.PrintColX[StripLast + 1];
    const int top = AY;
    if (sides & cbLeft)
        C.Line(Left, top, Left, bottom);
    if (sides & cbRight)
        C.Line(right, top, right, bottom);
    if (sides & cbTop)
        C.Line(Left, top, right, top);
    if (sides & cbBottom)
        C.Line(Left, bottom, right, bottom);
    // The pen found on entry goes back, so changes made for this cell do not reach the next one.
    C.SetPen(saved);
}
