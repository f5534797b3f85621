// Cell drawing: the colours and fonts of a cell (GetVisualProperties) and the painting of one
// cell over the background the base grid has filled (DrawGridCell): fixed-cell looks, text of
// every kind, borders, tree lines, the decoration (ProgridDecorStep.cpp), user drawing and the
// focus rectangle.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/core/ProutilDraw.h"
#include "components/grid/core/Psghtmle.h"

#include <QPainter>

namespace {

// The filter button of row 0, drawn once and kept: every cell drawn shares the same pixels.
const QImage& FilterGlyph()
{
    static const QImage glyph = [] {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x40, 0x40, 0x40));
        const QPoint funnel[] = {{3, 4}, {13, 4}, {9, 9}, {9, 13}, {7, 13}, {7, 9}};
        p.drawPolygon(funnel, 6);
        return img;
    }();
    return glyph;
}

int QtHAlign(TAlignment a)
{
    return a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

int QtVAlign(TVAlignment a)
{
    return a == vtaBottom ? Qt::AlignBottom : a == vtaCenter ? Qt::AlignVCenter : Qt::AlignTop;
}

} // namespace

// --- colours and fonts -----------------------------------------------------------------------
TCellVisuals TProStringGrid::CellVisuals(int ACol, int ARow, bool Print, bool Select, bool Remap, TCellVisuals Seed)
{
    // Seed is a copy, so filling its fields by reference leaves the caller's value alone. State is
    // an input as well: flags already set in it stay and more are added. Brush colour, ColorTo,
    // font and alignments are replaced whatever the seed held.
    GetVisualProperties(ACol, ARow, Seed.State, Print, Select, Remap, Seed.Brush, Seed.ColorTo, Seed.Font,
                        Seed.HAlign, Seed.VAlign, Seed.WordWrap);
    return Seed;
}

// The look is built in layers, and a later one overrides an earlier one: default font, the cell's
// own properties, grid or band colour, fixed-cell colours, GetCellColor or GetCellPrintColor, then
// the selection. Moving a layer changes which setting wins. The word-wrap parameter is unnamed and
// is left as it came in.
void TProStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                         bool Remap, TGridBrush& ABrush, TColor& AColorTo, TGridFont& AFont,
                                         TAlignment& HA, TVAlignment& VA, bool&)
{
    // This test covers only the left columns and top rows. Whatever else IsFixed reports as fixed
    // joins in further down, so such a cell takes the fixed font's colour on screen but not its
    // face.
    const bool fixedArea = ACol < FixedCols() || ARow < FixedRows();
    AFont = fixedArea ? GridFontOf(FFixedFont) : Font();
    if (Print && !FPrintSettings->UseDisplayFont())
        AFont = GridFontOf(fixedArea ? FPrintSettings->FixedFont() : FPrintSettings->Font());
    const int col = Remap ? RemapCol(ACol) : ACol;
    const TMouseActions& ma = *FMouseActions;
    const int selRow = ma.DisjunctRowSelect() && ma.RowSelectPersistent() ? RemapRowInv(ARow) : ARow;

    // clNone marks a colour nobody has chosen yet. Only when the cell's properties leave it so
    // does the brush fall back to the grid or band colour, so a cell's own colour beats the bands.
    ABrush.Color = platform::clNone;
    AColorTo = platform::clNone;
    if (const TCellProperties* p = GetGridObject(col, ARow)) {
        p->ApplyTo(ABrush, AFont);
        AColorTo = p->BrushColorTo;
    }
    if (ABrush.Color == platform::clNone) {
        ABrush.Color = Color();
        // On screen active bands always apply; in print they apply only when their own Print
        // setting is on. Fixed columns, fixed rows and footers keep the plain colour, and the
        // length test guards the modulo below against zero.
        if (FBands->Active() && (FBands->Print() == Print || !Print) && col >= FixedCols() &&
            col < GetAllColCount() - FixedRightCols() && ARow >= FixedRows() && ARow < RowCount() - FixedFooters() &&
            FBands->TotalLength() > 0) {
            // Banding counts from the first row below the fixed ones. With one fixed row,
            // PrimaryLength 2 and TotalLength 3, rows 1 and 2 give k 0 and 1 (primary), row 3
            // gives 2 (secondary), and row 4 starts again at 0.
            const int k = (ARow - FixedRows()) % FBands->TotalLength();
            ABrush.Color = k >= FBands->PrimaryLength() ? FBands->SecondaryColor() : FBands->PrimaryColor();
        }
    }
    const bool fixed = IsFixed(ACol, ARow) || fixedArea;
    // On screen the fixed colours replace even a colour from the cell's properties. gdFixed must
    // be set before GetCellColor, which receives the state. In print the cell keeps its colours
    // and the print font.
    if (fixed && !Print) {
        ABrush.Color = FixedColor();
        AFont.Color = FFixedFont.Color();
        AState |= gdFixed;
    }
    if (Print)
        GetCellPrintColor(col, ARow, AState, ABrush, AFont);
    else
        GetCellColor(col, ARow, AState, ABrush, AFont);

    SelectionVisuals(ACol, ARow, selRow, Print, Select, fixed, AState, ABrush, AFont);
    // Both alignments travel in one integer, the horizontal one in the low byte and the vertical
    // one in the next: 0x0102 gives horizontal 2 and vertical 1.
    const int align = GetCellAlignment(col, ARow);
    HA = TAlignment(align & 0xFF);
    VA = TVAlignment((align >> 8) & 0xFF);
}

// --- one cell --------------------------------------------------------------------------------
void TProStringGrid::DrawGridCell(QPainter* Canvas, int ACol, int ARow, QRect Rect, TGridDrawState AState)
{
    // ACol is the displayed column and real the column after RemapCol. Cell content, editor and
    // decoration are looked up by real; position, fixed area and focus go by ACol.
    const int real = RemapCol(ACol);
    int gw = 0, gh = 0;
    bool displText = true;
    TCellHAlign gha = haLeft;
    TCellVAlign gva = vaTop;
    TCellGraphic* graphic = GetGraphicDetails(real, ARow, gw, gh, displText, gha, gva);

    // With no selection colour configured, a selected cell without focus is filled with the system
    // highlight. CanvasBrush changes before its colour is saved below, so the highlight is also
    // what gets restored after the text, and it keeps the fixed gradient from being drawn.
    if ((AState & gdSelected) && !(AState & gdFocused) && FSelectionColor == platform::clNone) {
        CanvasBrush.Color = platform::clHighlight;
        Canvas->fillRect(Rect, GridQColor(CanvasBrush.Color));
    }
    QRect R = Rect;
    // A cell of the first column in an indented row starts 4 pixels further in. DrawTreeLines and
    // the node glyph call take the same 4 pixels off again, so the three values must change
    // together.
    if (ACol == 0 && NodeIndent(ARow) > 0)
        R.setLeft(R.left() + 4);
    // DrawCellText recolours CanvasBrush and CanvasFont for selection and similar states. These
    // copies let it return to the unselected colours, and they are put back before the borders are
    // drawn.
    const TColor savedBrush = CanvasBrush.Color;
    const TColor savedFont = CanvasFont.Color;
    const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();

    // The look's gradient stands in for the plain fixed colour only: a colour the windows give a
    // fixed cell (OnGetCellColor) is kept.
    if (fixed && (FLook == glZor || FLook == glXP) && !Flat() && CanvasBrush.Color == FixedColor())
        DrawGradient(Canvas, ZorGradFrom(), ZorGradTo(), 10, Rect, false);

    // The combo button, the decoration and the text narrow their own copy; the edges below
    // take the whole cell.
    const QRect cellR = R;
    DrawRowIndicator(Canvas, ACol, ARow, R);
    // The button takes the last 16 pixels and R shrinks by the same amount, so the text is laid
    // out beside it and not underneath.
    if (!fixed && FControlLook->DropDownAlwaysVisible()) {
        TEditorType editor = edNormal;
        GetCellEditor(real, ARow, editor);
        if (editor == edComboEdit || editor == edComboList) {
            DrawComboButton(Canvas, this, MakeRect(RectRight(R) - 16, R.top(), RectRight(R), RectBottom(R)),
                            IsWinXP(), false);
            R.setWidth(R.width() - 16);
        }
    }

    // DrawCellText sets this only when it has measured something; for an empty cell, a decoration
    // that replaces the text, or RTF it stays 0. DrawCellDecoration receives it to place itself
    // relative to the text.
    int textWidth = 0;
    DrawCellText(Canvas, ACol, ARow, R, AState, real, savedBrush, savedFont, gw, gh, displText, gha, gva, textWidth);
    R = cellR;
    CanvasBrush.Color = savedBrush;
    CanvasFont.Color = savedFont;
    // From here R reaches one pixel beyond the cell on every side, so borders and edges can fall
    // on the surrounding grid lines. The decoration, the custom draw handler and the focus
    // rectangle get this larger rectangle too.
    R.adjust(-1, -1, 1, 1);

    DrawCellBorders(Canvas, ACol, ARow, R);
    // The branches exclude each other: a fixed cell of a grid that is not flat gets the edges of
    // its look, while a right-hand fixed column that did not take that path gets just a black line
    // at top and bottom.
    if (fixed && !Flat())
        DrawFixedEdges(Canvas, ACol, ARow, R);
    else if (FixedRightCols() > 0 && real >= GetAllColCount() - FixedRightCols() && FLook != glClassic) {
        Canvas->setPen(QPen(Qt::black, 1));
        Canvas->drawLine(R.left(), R.top(), RectRight(R) - 1, R.top());
        Canvas->drawLine(R.left(), RectBottom(R) - 1, RectRight(R) - 1, RectBottom(R) - 1);
    }
    if (ACol == 0 && ARow >= FixedRows() && NodeIndent(ARow) > 0 && FCellNode->ShowTree())
        DrawTreeLines(Canvas, ARow, R);
    // The node glyph comes after the tree lines so that it covers them where they meet. A node in
    // another column than the first goes through the ordinary decoration path.
    if (graphic && graphic->CellType == ctNode && ACol == 0)
        DrawNodeGlyph(Canvas, ARow, cellR.adjusted(-4 - NodeIndent(ARow), 0, 0, 0), graphic); // the indented cell's own left
    else if (graphic)
        DrawCellDecoration(Canvas, real, ARow, R, graphic, gw, gh, textWidth,
                           TAlignment(GetCellAlignment(real, ARow) & 0xFF), AState);

    // The handler runs after the cell's own drawing, so what it paints lies on top; only the focus
    // rectangle follows.
    if (OnCustomCellDraw)
        OnCustomCellDraw(this, Canvas, ACol, ARow, AState, R, false);

    // In a merged cell the rectangle is drawn only by the base cell, and only when the cursor
    // stands on that base cell. With row selection on there is none.
    if (!HideFocusRect() && hasFocus() && !HasOption(goRowSelect)) {
        const TGridCoord base = BaseCell(real, ARow);
        if (RemapColInv(base.X) == Col() && base.Y == Row() && ACol == Col() && ARow == Row()) {
            const int g = GridLineWidth() - 1;
            // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, hence
            // the second adjustment. For a 10-pixel cell and grid line width 1, R is 12 wide, f is
            // 11, and the outline drawn from a width of 10 covers exactly those 11 pixels.
            QRect f = R.adjusted(-g, -g, g - 1, g - 1);
            QPen pen(Qt::black, 1, Qt::DotLine);
            Canvas->setPen(pen);
            Canvas->setBrush(Qt::NoBrush);
            Canvas->drawRect(f.adjusted(0, 0, -1, -1));
        }
    }
}

// Decides whether this title cell carries a sort mark; DrawCellText uses the answer both to
// reserve room and to draw. RowCount includes the fixed rows, so a grid of two rows or fewer shows
// no mark.
bool TProStringGrid::SortGlyphShown(int ACol, int ARow)
{
    const TSortSettings& s = *FSortSettings;
    if (!s.Show() || ARow != s.Row() || RowCount() <= 2 || FixedRows() < 1)
        return false;
    if (ACol < FixedCols() && !s.FixedCols())
        return false;
    const int real = RemapCol(ACol);
    // Once the index list has entries it replaces the single sort column. Its first column shows a
    // mark in any case, the others only when index numbers are shown, because without a number
    // their rank could not be told.
    if (FSortIndexes.Count() > 0) {
        const int at = FSortIndexes.IndexOf(real);
        return at == 0 || (at > 0 && s.IndexShow());
    }
    return real == s.Column();
}

// Draws in a set order: colours, text content, filter button, background picture, selection
// outline, then the text by its kind. R is narrowed step by step and belongs to the caller, which
// keeps its own copy of the cell rectangle.
void TProStringGrid::DrawCellText(QPainter* Canvas, int ACol, int ARow, QRect& R, TGridDrawState AState,
                                  int RealCol, TColor SavedBrush, TColor SavedFontColor, int GraphicW, int GraphicH,
                                  bool DisplText, TCellHAlign GraphicHA, TCellVAlign GraphicVA, int& TextWidth)
{
    TColor linkColor = FURLColor;
    const bool selected = (AState & gdSelected) ||
                          (HasOption(goRowSelect) && ACol >= FixedCols() && DisplayRowPicked(ARow));
    // The focused cell keeps its normal colours unless goDrawFocusSelected is on. A selection
    // colour of clNone leaves the brush or font colour as it is.
    if (selected && (!(AState & gdFocused) || HasOption(goDrawFocusSelected))) {
        if (FShowSelection) {
            if (FSelectionColor != platform::clNone)
                CanvasBrush.Color = FSelectionColor;
            if (FSelectionTextColor != platform::clNone)
                CanvasFont.Color = FSelectionTextColor;
            linkColor = FSelectionTextColor;
        } else {
            CanvasBrush.Color = SavedBrush;
            CanvasFont.Color = SavedFontColor;
        }
    }
    QString text = GetFormattedCell(RealCol, ARow);
    // The kind is settled before the text is replaced, and the branches below rely on it. A
    // formula's result is therefore drawn as plain text, even if it looks like HTML.
    const TTextType type = TextType(text, EnableHTML());
    if (type == ttFormula)
        text = CalcCell(RealCol, ARow);
    int errFrom = 0, errLen = 0;
    GetMarker(RealCol, ARow, errFrom, errLen);
    bool password = false;
    GetCellPassword(RealCol, ARow, password);
    // Masking comes before any measuring or eliding, so widths and the sort mark's position follow
    // the masked text and not the real one.
    if (password)
        StringToPassword(text, PasswordChar());
    // This takes back the selection colours set above. GetCellColor has to run again after the
    // reset, or the cell would lose the colours it supplies and show the grid's plain ones.
    if (DisjunctUnselected(ACol, ARow, IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows())) {
        CanvasBrush.Color = Color();
        CanvasFont.Color = Font().Color;
        linkColor = FURLColor;
        GetCellColor(RealCol, ARow, AState, CanvasBrush, CanvasFont);
    }

    // Right to left the filter button, the sort glyph and their room are mirrored in the cell.
    const bool rtl = RightToLeft();
    // Start and end mean the reading direction: cutEnd(16) takes 16 pixels from the right normally
    // and from the left in a right-to-left grid. mirrorX reflects a position inside R, so a point
    // 10 pixels from the left edge lands 10 from the right.
    auto cutEnd = [&R, rtl](int k) { rtl ? R.setLeft(R.left() + k) : R.setRight(R.right() - k); };
    auto cutStart = [&R, rtl](int k) { rtl ? R.setRight(R.right() - k) : R.setLeft(R.left() + k); };
    auto mirrorX = [&R, rtl](int x) { return rtl ? R.left() + RectRight(R) - x : x; };
    const bool filterButton = ARow == 0 && GetFilter(RealCol);
    // Only the picture is drawn here; its room is taken from R later, in the HTML and plain text
    // branches. Being ahead of the return for empty text, the button also appears on a title
    // without text. In a 20-pixel row it sits 2 pixels down.
    if (filterButton)
        Canvas->drawImage(rtl ? R.left() : RectRight(R) - 16, R.top() + (R.height() - 16) / 2, FilterGlyph());

    if (!FBackGround->Bitmap().isNull() && Colors(ACol, ARow) == platform::clNone)
        DrawBackGroundBitmap(Canvas, ACol, ARow, R);

    // Each cell draws only those sides that lie on the edge of the selection, and the cells
    // together make one outline. The coordinates are moved inward so the two-pixel line stays
    // within the cell.
    if (SelectionRectangle()) {
        const TGridRect s = Selection();
        if (IsInGridRect(s, ACol, ARow)) {
            QPen pen(GridQColor(SelectionRectangleColor()), 2);
            pen.setCapStyle(Qt::FlatCap);
            Canvas->setPen(pen);
            const QRect cell = CellRect(ACol, ARow);
            const int l = cell.left() + 1, t = cell.top() + 1;
            const int r = RectRight(cell) - GridLineWidth(), b = RectBottom(cell) - GridLineWidth();
            if (ACol == s.Left)
                Canvas->drawLine(l, t, l, b);
            if (ACol == s.Right)
                Canvas->drawLine(r, t, r, b);
            if (ARow == s.Top)
                Canvas->drawLine(l, t, r, t);
            if (ARow == s.Bottom)
                Canvas->drawLine(l, b, r, b);
            if (SelectionResizer() && ACol == s.Right && ARow == s.Bottom)
                Canvas->fillRect(MakeRect(r - 4, b - 4, r + 1, b + 1), GridQColor(SelectionRectangleColor()));
        }
    }
    if (text.isEmpty() || !DisplText) // a decoration that stands for the text draws it itself
        return;

    const QPoint m = CellTextMargins();
    // Two pixels keep the text off the grid lines, as the program's grids have always drawn it.
    R.adjust(2 + m.x(), 2 + m.y(), -2 - m.x(), -2);
    // Room for the decoration comes off the side it stands on, so the text never runs into it; a
    // decoration beside the text costs width, one above or under it costs height.
    if (DisplText && GraphicW > 0) {
        if (GraphicHA == haBeforeText)
            R.setLeft(R.left() + GraphicW);
        else if (GraphicHA == haAfterText)
            R.setRight(R.right() - GraphicW);
    }
    if (GraphicVA == vaAboveText)
        R.setTop(R.top() + GraphicH);
    else if (GraphicVA == vaUnderText)
        R.setBottom(R.bottom() - GraphicH);

    const int align = GetCellAlignment(RealCol, ARow);
    const TAlignment ha = TAlignment(align & 0xFF);
    const TVAlignment va = TVAlignment((align >> 8) & 0xFF);
    const bool glyph = SortGlyphShown(ACol, ARow);
    QFont font = GridQFont(CanvasFont);
    Canvas->setFont(font);
    Canvas->setPen(GridQColor(CanvasFont.Color));

    if (type == ttHTML) {
        if (filterButton)
            cutEnd(18);
        if (glyph)
            cutEnd(10);
        THTMLDrawArgs args;
        args.Text = text;
        args.Rect = R;
        args.Images = GridImages();
        args.LinkColor = linkColor;
        args.WordWrap = !EnhTextSize();
        HTMLCellArgs(RealCol, ARow, selected && FShowSelection && (!(AState & gdFocused) || HasOption(goDrawFocusSelected)),
                     args);
        THTMLDrawResult result;
        HTMLDrawEx(Canvas, args, result);
        TextWidth = result.XSize + 2;
        // R has already lost 10 pixels at its end, so a mark centred 2 pixels beyond it, reaching
        // 4 to each side, stays inside the room set aside.
        if (glyph)
            DrawSortIndicator(Canvas, rtl ? R.left() - 2 : RectRight(R) + 2, R.top() + 8, RemapCol(ACol));
        return;
    }
    // RTF is painted by its own routine, which returns no width here: no sort mark is drawn and
    // TextWidth keeps the caller's value.
    if (type == ttRTF) {
        RTFPaint(RealCol, ARow, Canvas, R);
        return;
    }
    if (type == ttUnicode)
        text = DecodeWideStr(text);

    const int glyphRoom = glyph ? 14 : 0;
    // Only the local text loses its protocol; the cell's content is untouched. The underlined font
    // is set before the metrics are taken below, so measuring and drawing use the same font.
    if (URLShow() && IsURL(text)) {
        if (!URLFull())
            StripURLProtocol(text);
        font.setUnderline(true);
        Canvas->setFont(font);
        Canvas->setPen(GridQColor(linkColor));
    }
    // Left and right swap for a grid read right to left.
    const TAlignment shownHa = !rtl ? ha : ha == taLeftJustify ? taRightJustify : ha == taRightJustify ? taLeftJustify : ha;
    int flags = QtHAlign(shownHa) | QtVAlign(va) | Qt::TextExpandTabs;
    const TCellProperties* props = GetGridObject(RealCol, ARow);
    const bool wrap = WordWrap() || (props && props->WordWrap);
    const bool singleLine = LinesInText(text, Multilinecells()) == 1 && !wrap;
    if (singleLine) {
        // Only the text before its first line break shows.
        QString rest = text;
        text = GetNextLine(rest, false);
        flags |= Qt::TextSingleLine;
    } else {
        // A carriage return is the line break that counts here, and Qt breaks on line feeds.
        // Removing line feeds first turns a CR LF pair into one break instead of two.
        text.remove(QChar(10)).replace(QChar(13), QChar(10));
        if (wrap)
            flags |= Qt::TextWordWrap;
    }
    // The sort mark's 14 pixels come off the side where the mark will stand: after the text when
    // it is left-aligned, before it otherwise. The unswapped alignment is used because cutEnd and
    // cutStart already follow the reading direction.
    if (ha == taLeftJustify)
        cutEnd(glyphRoom);
    else
        cutStart(glyphRoom);
    if (filterButton)
        cutEnd(16);
    const QFontMetrics fm(font);
    // Eliding works on the final width, after the mark and the button have taken their room. The
    // shortened text is what is measured and drawn from here on.
    if (singleLine && EnhTextSize())
        text = fm.elidedText(text, Qt::ElideRight, std::max(0, R.width()));
    if (GraphicW > 0 || GraphicH > 0) // the decoration's place follows the text
        TextWidth = fm.boundingRect(R, flags, text).width() + 2;
    Canvas->drawText(R, flags, text);
    if (errLen > 0)
        DrawErrorLines(this, Canvas, text, R, fm.height(), errFrom, errLen);
    if (glyph) {
        // The position is worked out left to right and mirrored at the end. Text 40 pixels wide
        // puts the mark's centre at 50 and its edges at 46 and 54, which ends exactly at the 14
        // pixels reserved. The width is capped at R, since longer text is clipped there.
        const int w = std::max(0, std::min(fm.horizontalAdvance(text), R.width()));
        int x = R.left() + 8;
        if (ha == taLeftJustify)
            x = R.left() + w + 10;
        else if (ha == taRightJustify)
            x = RectRight(R) - w - 10;
        const int y = va == vtaTop ? R.top() + 8 : va == vtaBottom ? RectBottom(R) - 8 : R.top() + R.height() / 2;
        DrawSortIndicator(Canvas, mirrorX(x), y, RemapCol(ACol));
    }
}

// Paints the part of the background picture that falls in this cell. The caller has checked that
// the picture is not null, which the divisions by its width and height depend on.
void TProStringGrid::DrawBackGroundBitmap(QPainter* Canvas, int ACol, int ARow, const QRect& R)
{
    const TBackGround& bg = *FBackGround;
    const bool fixed = ACol < FixedCols() || ARow < FixedRows();
    const bool wanted = fixed ? (bg.Cells() == bcFixed || bg.Cells() == bcAll)
                              : (bg.Cells() == bcNormal || bg.Cells() == bcAll);
    if (!wanted)
        return;
    const QImage& bmp = bg.Bitmap();
    const QRect cell = CellRect(ACol, ARow);
    Canvas->save();
    Canvas->setClipRect(R, Qt::IntersectClip);
    // The picture has one fixed place in the viewport and the clip lets each cell show its own
    // piece. That is why TopLeftChanged redraws the covered cells after a scroll.
    if (bg.Display() == bdFixed) {
        Canvas->drawImage(QPoint(bg.Left(), bg.Top()), bmp);
    } else {
        // Tiles start at the first cell of the area and move with the cells.
        const int startCol = bg.Cells() == bcNormal ? FixedCols() : 0;
        const int startRow = bg.Cells() == bcNormal ? FixedRows() : 0;
        int dx = 0, dy = 0;
        for (int c = startCol; c < ACol; ++c)
            dx += ColWidths(c);
        for (int r = startRow; r < ARow; ++r)
            dy += RowHeights(r);
        // The remainder tells how far into a tile the cell begins. Columns of 50 and 60 pixels
        // before it give 110; with a 32-pixel picture that leaves 14, so the first tile starts 14
        // pixels left of the cell and the pattern runs on across cells.
        const int ox = cell.left() - dx % bmp.width();
        const int oy = cell.top() - dy % bmp.height();
        for (int y = oy; y < RectBottom(cell); y += bmp.height())
            for (int x = ox; x < RectRight(cell); x += bmp.width())
                Canvas->drawImage(QPoint(x, y), bmp);
    }
    Canvas->restore();
}

void TProStringGrid::DrawCellBorders(QPainter* Canvas, int ACol, int ARow, QRect R)
{
    QPen pen(Qt::black, 1);
    TCellBorders borders = 0;
    GetCellBorder(RemapCol(ACol), ARow, pen, borders);
    QPen left = pen, top = pen, right = pen, bottom = pen;
    // The handler may give each side its own pen, but it does not receive the set of sides, so it
    // cannot switch a border on. It is called even when the cell has no borders.
    if (OnGetCellBorderProp)
        OnGetCellBorderProp(this, ARow, ACol, left, top, right, bottom);
    if (!borders)
        return;
    // Lines move inward by half the common pen's width, rounded up: 1 for widths 1 and 2, 2 for
    // width 3. This is done only in directions where grid lines are shown, and a pen changed by
    // the handler does not alter it.
    const int shift = (pen.width() + 1) / 2;
    if (HasOption(goVertLine)) {
        R.setLeft(R.left() + shift);
        R.setRight(R.right() - shift);
    }
    if (HasOption(goHorzLine)) {
        R.setTop(R.top() + shift);
        R.setBottom(R.bottom() - shift);
    }
    const int l = R.left(), t = R.top(), r = RectRight(R), b = RectBottom(R);
    auto line = [&](const QPen& p, int x1, int y1, int x2, int y2) {
        QPen q = p;
        q.setCapStyle(Qt::FlatCap);
        Canvas->setPen(q);
        Canvas->drawLine(x1, y1, x2, y2);
    };
    if (borders & cbLeft)
        line(left, l - 1, t, l - 1, b);
    if (borders & cbRight)
        line(right, r - 1, t, r - 1, b);
    if (borders & cbTop)
        line(top, l, t, r, t);
    if (borders & cbBottom)
        line(bottom, l, b - 1, r, b - 1);
}

void TProStringGrid::DrawFixedEdges(QPainter* Canvas, int, int, QRect R)
{
    // FixedColor may be a system colour, so it is turned into plain RGB before being darkened.
    const QColor dark = GridQColor(DarkenColor(platform::ColorToRGB(FixedColor())));
    const int l = R.left(), t = R.top(), r = RectRight(R) - 1, b = RectBottom(R) - 1;
    switch (FLook) {
    case glClassic:
        // Light edges at left and top against a shadow and a black line at right and bottom make
        // the cell look raised. The black lines come last so they win at the shared corners.
        Canvas->setPen(Qt::white);
        Canvas->drawLine(l, t, l, b);
        Canvas->drawLine(l, t, r, t);
        Canvas->setPen(GridQColor(platform::clBtnShadow));
        Canvas->drawLine(r - 1, t, r - 1, b - 1);
        Canvas->drawLine(l, b - 1, r - 1, b - 1);
        Canvas->setPen(Qt::black);
        Canvas->drawLine(r, t, r, b);
        Canvas->drawLine(r, b, l - 1, b);
        break;
    case glZor:
    case glXP:
        Canvas->setPen(dark);
        Canvas->drawLine(l, b - 1, r, b - 1);
        Canvas->setPen(Qt::white);
        Canvas->drawLine(r, t + 1, l + 1, t + 1);
        Canvas->drawLine(l + 1, t + 1, l + 1, b - 1);
        break;
    case glSoft:
        // Each pair of edges depends on its own option, so a grid without fixed vertical lines
        // shows only the horizontal relief.
        if (HasOption(goFixedHorzLine)) {
            Canvas->setPen(dark);
            Canvas->drawLine(l, b - 1, r, b - 1);
            Canvas->setPen(Qt::white);
            Canvas->drawLine(r, t + 1, l + 1, t + 1);
        }
        if (HasOption(goFixedVertLine)) {
            Canvas->setPen(dark);
            Canvas->drawLine(r - 1, t, r - 1, b);
            Canvas->setPen(Qt::white);
            Canvas->drawLine(l + 1, t + 1, l + 1, b - 1);
        }
        break;
    case glStandard:
        break;
    }
}

void TProStringGrid::DrawTreeLines(QPainter* Canvas, int ARow, QRect R)
{
    QPen pen(GridQColor(platform::clSilver), 1);
    Canvas->setPen(pen);
    // Takes back the 4 pixels DrawGridCell added, so the lines are measured from the indented
    // cell's real left edge.
    R.setLeft(R.left() - 4);
    const int indent = FCellNode->NodeIndent();
    const int h = indent / 2;
    const int mid = R.top() + R.height() / 2;
    const int level = GetNodeLevel(ARow);
    if (level > 0)
        Canvas->drawLine(R.left() - h, mid, R.left() + 4, mid);
    switch (GetNodeSpanType(ARow)) {
    // Span type 1 stops at the middle of the row, closing the branch; type 2 runs through and 4
    // pixels past the bottom to meet the next row's line.
    case 1: Canvas->drawLine(R.left() - h, R.top(), R.left() - h, mid); break;
    case 2: Canvas->drawLine(R.left() - h, R.top(), R.left() - h, RectBottom(R) + 4); break;
    default: break;
    }
    // One vertical line is drawn for each outer level. With an indent of 16 and level 2 they stand
    // 24 and 40 pixels left of the cell.
    for (int i = 1; i <= level; ++i) {
        const int x = R.left() - h - indent * i;
        Canvas->drawLine(x, R.top(), x, RectBottom(R) + 4);
    }
}

// X and Y are the centre of the mark, and ACol is the column after RemapCol, as stored in
// FSortIndexes. Pen and font are put back before returning.
void TProStringGrid::DrawSortIndicator(QPainter* Canvas, int X, int Y, int ACol)
{
    const TSortSettings& s = *FSortSettings;
    const QPen savedPen = Canvas->pen();
    if (!s.IndexShow()) {
        const bool down = s.Direction() == sdDescending;
        const QImage& glyph = down ? s.DownGlyph() : s.UpGlyph();
        // The custom pictures are used only when both directions have one; otherwise the arrow is
        // drawn from lines, white on one side and grey on the others.
        if (!s.UpGlyph().isNull() && !s.DownGlyph().isNull()) {
            DrawBitmapTransp(Canvas, glyph, FixedColor(), QRect(X - 4, Y - 4, glyph.width(), glyph.height()));
        } else if (down) {
            Canvas->setPen(Qt::white);
            Canvas->drawLine(X + 4, Y - 4, X, Y + 4);
            Canvas->setPen(GridQColor(platform::clGray));
            Canvas->drawLine(X, Y + 4, X - 4, Y - 4);
            Canvas->drawLine(X - 4, Y - 4, X + 4, Y - 4);
        } else {
            Canvas->setPen(Qt::white);
            Canvas->drawLine(X + 4, Y + 4, X, Y - 4);
            Canvas->setPen(GridQColor(platform::clGray));
            Canvas->drawLine(X, Y - 4, X - 4, Y + 4);
            Canvas->drawLine(X - 4, Y + 4, X + 4, Y + 4);
        }
        Canvas->setPen(savedPen);
        return;
    }
    const int at = FSortIndexes.IndexOf(ACol);
    if (at < 0)
        return;
    // One direction is shared by all sorted columns; only the number, counted from 1, differs
    // between them.
    const bool down = s.Direction() == sdDescending;
    const QString number = QString::number(at + 1);
    QFont font = Canvas->font();
    const QFont savedFont = font;
    font.setPointSize(6);
    Canvas->setFont(font);
    if (s.IndexUpGlyph().isNull() && s.IndexDownGlyph().isNull()) {
        Canvas->setPen(Qt::NoPen);
        Canvas->setBrush(GridQColor(s.IndexColor()));
        if (down) {
            const QPoint tri[] = {{X - 7, Y - 5}, {X + 7, Y - 5}, {X, Y + 8}};
            Canvas->drawPolygon(tri, 3);
        } else {
            const QPoint tri[] = {{X - 6, Y + 8}, {X + 6, Y + 8}, {X, Y - 4}};
            Canvas->drawPolygon(tri, 3);
        }
        Canvas->setBrush(Qt::NoBrush);
        Canvas->setPen(Qt::black);
        // drawText with a point expects the baseline, so the font's ascent is added to place the
        // number by its top.
        Canvas->drawText(QPoint(X - 2, (down ? Y - 4 : Y - 2) + QFontMetrics(font).ascent()), number);
    } else {
        const QImage& glyph = down ? s.IndexDownGlyph() : s.IndexUpGlyph();
        DrawBitmapTransp(Canvas, glyph, FixedColor(), QRect(X - 7, Y - 7, glyph.width(), glyph.height()));
        Canvas->setPen(Qt::black);
        Canvas->drawText(QPoint(X - 2, Y - 4 + QFontMetrics(font).ascent()), number);
    }
    Canvas->setFont(savedFont);
    Canvas->setPen(savedPen);
}

void TProStringGrid::DrawSizingLine(QPainter* Canvas, int X)
{
    const QPen saved = Canvas->pen();
    const auto mode = Canvas->compositionMode();
    // XOR with white inverts what is underneath, so drawing the same line a second time removes
    // it: 0x40 becomes 0xBF and then 0x40 again. The caller must repeat the same X with the
    // picture below unchanged.
    Canvas->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    Canvas->setPen(QPen(Qt::white, 1, Qt::DotLine));
    int bottom = height();
    if (RowCount() > 0)
        bottom = std::max(bottom, RectBottom(CellRect(0, RowCount() - 1)));
    Canvas->drawLine(X, 0, X, bottom);
    Canvas->setCompositionMode(mode);
    Canvas->setPen(saved);
}
