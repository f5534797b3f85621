/*
 * Builds and tears down the string grid, and answers the questions other code asks about a single
 * cell. The constructor creates the settings objects and the footer, while the destructor detaches
 * every hook and editor in a fixed order before the base class goes. The cell queries share one
 * pattern: the caller passes in a starting value, some queries adjust it from grid state or the
 * cell's property object, and the user's event handler has the last word. Measuring, saving and
 * alignment are built on those queries, so a handler or override affects them too. The rest places
 * rotated text, counts lines and characters, and paints single cells for the footer.
 */
#include "components/grid/core/Progrid.h"

#include "components/grid/core/GridColor.h"
#include "components/grid/core/ProgridEditLink.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/core/Proxpvs.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <utility>

TProStringGrid::TProStringGrid(QWidget* parent) : TBaseGrid(parent)
{
    // A plain child widget that Qt deletes with the grid, unlike the settings objects after it,
    // which are held by unique_ptr and die with the members.
    FFooterPanel = new TFooterPanel(this);
    FFloatingFooter = std::make_unique<TFloatingFooter>(this);
    FPrintSettings = std::make_unique<TPrintSettings>(this);
    FHTMLSettings = std::make_unique<THTMLSettings>(this);
    FSortSettings = std::make_unique<TSortSettings>(this);
    FDragDropSettings = std::make_unique<TDragDropSettings>(this);
    FControlLook = std::make_unique<TControlLook>(this);
    FNavigation = std::make_unique<TNavigation>(this);
    FColumnSize = std::make_unique<TColumnSize>(this);
    FCellNode = std::make_unique<TCellNode>(this);
    FBands = std::make_unique<TBands>(this);
    FSizeWhileTyping = std::make_unique<TSizeWhileTyping>(this);
    FMouseActions = std::make_unique<TMouseActions>(this);
    FGrouping = std::make_unique<TGrouping>(this);
    FFixedFont.SetName(QStringLiteral("Tahoma"));
    FFixedFont.SetStyle(platform::fsBold);
    FActiveCellFont.SetStyle(platform::fsBold);
    // Connected only after the name and style are set, so those two changes do not call
    // FixedFontChanged during construction.
    FFixedFont.OnChange = [this](QObject*) { FixedFontChanged(); };
    FBackGround = std::make_unique<TBackGround>(this);
    FFilter = std::make_unique<TFilter>(this);
    SetDefaultRowHeight(21);
    FRememberedRowHeight = 21;
    // GetCellFixed compares RowCount with this number while FixedRowAlways is set.
    FRememberedFixedRows = FixedRows();
    SetScrollWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    TGridFont font = Font();
    font.Name = QStringLiteral("Tahoma");
    SetFont(font);
    // Themed drawing stands in for the XP look; the wheel's line count is the desktop's.
    SetIsWinXP(IsThemeActive());
    SetWheelScrollLines(QApplication::wheelScrollLines());
    InitScrollBars();
}

TProStringGrid::~TProStringGrid()
{
    // Widths are saved first, while columns, settings and editors are all still intact.
    if (FColumnSize->Save())
        SaveColSizes();
    // Nothing may reach the grid's own code once this body has run: the widget base deletes the
    // editors and controls later, and takes the focus away, on what is by then only a widget.
    // The grid's hooks go first: the application's focus signal, the event filters on its
    // window, its editors, its combo lists, the link's control and its own frame.
    QObject::disconnect(FFocusConnection);
    // Here and below, std::exchange clears the member before the delete runs, so code reached from
    // the dying object's destructor finds null and not a dangling pointer. Deleting a null member
    // does nothing.
    delete std::exchange(FFormHook, nullptr);
    delete std::exchange(FEditorHook, nullptr);
    delete std::exchange(FEditLinkHook, nullptr);
    delete std::exchange(FFrameOutline, nullptr);
    // The list is emptied before the loop starts. A hook that was already destroyed elsewhere
    // reads as null through its QPointer, so nothing is deleted twice.
    for (const QPointer<QObject>& hook : std::exchange(FComboHooks, {}))
        delete hook.data();
    if (FDragDropSettings->DropTarget())
        FDragDropSettings->SetOleDropTarget(false);
    // A link outlives the grid it edited: it no longer reaches it (its popup closing later
    // finds no grid).
    if (FEditLink && FEditLink->Grid == this)
        FEditLink->Grid = nullptr;
    // Editing ends while the grid is still whole, without writing back and without a user
    // handler (OnEditingDone, validation): the window that set them may be half destroyed,
    // since a grid usually goes among its window's children. The open fixed-cell editor and
    // the in-place editor go now, not among the children the widget base deletes.
    delete std::exchange(FFixedEdit, nullptr);
    delete std::exchange(FRichEditor, nullptr); // its selection signal reaches the grid
    delete std::exchange(FRichEdit, nullptr);
    DestroyEditor();
}

// --- wide cells ------------------------------------------------------------------------------
QString TProStringGrid::GetWideCells(int ACol, int ARow) const
{
    return DecodeWideStr(GetGridCell(ACol, ARow));
}

void TProStringGrid::SetWideCells(int ACol, int ARow, const QString& Value)
{
    // The encoded text goes into the ordinary cell slot, so a plain read of the cell returns the
    // encoded form and GetWideCells is needed to get the text back.
    SetGridCell(ACol, ARow, EncodeWideStr(Value));
    RepaintRealCell(ACol, ARow);
}

// Tests only the stored prefix, so a cell counts as wide whenever its raw text begins with the
// marker.
bool TProStringGrid::IsWideCell(int ACol, int ARow) const
{
    return GetGridCell(ACol, ARow).startsWith(kWideTextMarker);
}

// --- lists and auxiliary objects -------------------------------------------------------------
TArrowWindow* TProStringGrid::ArrowWindow(TArrowDirection direction)
{
    // A reference to the slot itself, so the assignment below fills the array. FArrows has four
    // slots, so the direction's value must lie in 0 to 3.
    TArrowWindow*& arrow = FArrows[static_cast<size_t>(direction)];
    if (!arrow) {
        arrow = new TArrowWindow(this, direction);
        arrow->Color = FArrowColor;
    }
    return arrow;
}

TPopupButton* TProStringGrid::PopupButton()
{
    if (!FPopupButton) {
        FPopupButton = new TPopupButton(this);
        // The look colours are copied once, at creation, and only for glZor; later calls return
        // the button as it stands.
        if (FLook == glZor) {
            FPopupButton->ColorStart = FLookColor;
            FPopupButton->ColorEnd = FLookColorTo;
        }
    }
    return FPopupButton;
}

TProRichEdit* TProStringGrid::RichEdit()
{
    if (!FRichEdit)
        FRichEdit = new TProRichEdit(this, false);
    return FRichEdit;
}

TProRichEdit* TProStringGrid::RichEditor()
{
    if (!FRichEditor) {
        FRichEditor = new TProRichEdit(this, true);
        // The grid is the context object of this connection, but the editor is still deleted in
        // the destructor body, before the grid's members are gone.
        connect(FRichEditor, &QTextEdit::selectionChanged, this, [this] { RichSelChange(); });
    }
    return FRichEditor;
}

// --- cell queries ----------------------------------------------------------------------------
void TProStringGrid::GetCellHint(int ACol, int ARow, QString& AHint)
{
    if (OnGridHint)
        OnGridHint(this, ARow, ACol, AHint);
}

// Applies three layers, each able to override the one before: the active-cell header look, the
// cell's property object, then OnGetCellColor.
void TProStringGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, TGridBrush& ABrush, TGridFont& AFont)
{
    if (FActiveCellShow) {
        // ACol is a real column while Col() is a display column, so it is converted before
        // comparing. With the cursor at display column 3, row 5 and one fixed row and column, the
        // highlighted headers are column 0 of row 5 and column 3 of row 0.
        const int rc = RemapColInv(ACol);
        if ((ARow == Row() && rc == 0 && FixedCols() > 0) || (rc == Col() && ARow == 0 && FixedRows() >= 1)) {
            AFont = GridFontOf(FActiveCellFont);
            ABrush.Color = FActiveCellColor;
        }
    }
    if (const TCellProperties* p = GetGridObject(ACol, ARow)) {
        p->ApplyTo(ABrush, AFont);
    }
    if (OnGetCellColor)
        OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TProStringGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TGridBrush& ABrush,
                                       TGridFont& AFont)
{
    // Cell property objects are not applied here; without a handler the caller's brush and font
    // stay as passed.
    if (OnGetCellPrintColor)
        OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TProStringGrid::GetCellBorder(int ACol, int ARow, QPen& APen, TCellBorders& Borders)
{
    if (OnGetCellBorder)
        OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TProStringGrid::GetCellPrintBorder(int ACol, int ARow, QPen& APen, TCellBorders& Borders)
{
    if (OnGetCellPrintBorder)
        OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

void TProStringGrid::GetCellAlign(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    if (OnGetAlignment)
        OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TProStringGrid::GetColFormat(int ACol, TSortStyle& AStyle, QString& APrefix, QString& ASuffix)
{
    if (OnGetFormat)
        OnGetFormat(this, ACol, AStyle, APrefix, ASuffix);
}

void TProStringGrid::GetCellEditor(int ACol, int ARow, TEditorType& AEditor)
{
    if (OnGetEditorType)
        OnGetEditorType(this, ACol, ARow, AEditor);
}

void TProStringGrid::GetCellFixed(int ACol, int ARow, bool& IsFixed)
{
    // A cell the caller already marked as fixed stays fixed and the handler is not asked, so
    // OnIsFixedCell can add fixed cells but not release declared ones.
    if (IsFixed)
        return;
    // The first two terms cover a grid reduced to its headers. With one remembered fixed row and
    // RowCount 1, row 0 still counts as fixed under FixedRowAlways even when FixedRows is 0.
    IsFixed = (FixedRowAlways() && ARow <= FRememberedFixedRows && RowCount() == FRememberedFixedRows) ||
              (FixedColAlways() && ACol == 0 && ColCount() == 1) || ACol < FixedCols() || ARow < FixedRows();
    if (!IsFixed && OnIsFixedCell)
        OnIsFixedCell(this, ARow, ACol, IsFixed);
}

void TProStringGrid::GetCellReadOnly(int ACol, int ARow, bool& CanEdit)
{
    // CanEdit true means the cell may be edited, despite the method's name. A property object
    // replaces the caller's value in both directions, while a cell without one keeps what the
    // caller passed.
    if (const TCellProperties* p = GetGridObject(ACol, ARow)) {
        CanEdit = !p->ReadOnly;
        if (!HasOption(goEditing))
            CanEdit = false;
    }
    if (OnCanEditCell) {
        // The handler is asked about the base cell, so every cell of a merged block gets the same
        // answer. Its answer is final, even over goEditing.
        const TGridCoord base = BaseCell(ACol, ARow);
        OnCanEditCell(this, base.Y, base.X, CanEdit);
    }
}

void TProStringGrid::GetCellPassword(int ACol, int ARow, bool& IsPassword)
{
    if (OnIsPasswordCell)
        OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

QString TProStringGrid::GetCheckTrue(int ACol, int ARow)
{
    QString value = CheckTrue();
    if (OnGetCheckTrue)
        OnGetCheckTrue(this, ACol, ARow, value);
    return value;
}

QString TProStringGrid::GetCheckFalse(int ACol, int ARow)
{
    QString value = CheckFalse();
    if (OnGetCheckFalse)
        OnGetCheckFalse(this, ACol, ARow, value);
    return value;
}

bool TProStringGrid::GetFilter(int)
{
    return false;
}

// Settles the alignment in rising priority: number rule or grid default, property object, then
// GetCellAlign with its event.
int TProStringGrid::GetCellAlignment(int ACol, int ARow)
{
    TAlignment ha = taLeftJustify;
    TVAlignment va = FVAlignment;
    if (AutoNumAlign()) {
        QString text = GetCellEx(ACol, ARow);
        // A formula is judged by its result; its own text, starting with "=", is not what the
        // number rule should see.
        if (text.startsWith(QLatin1Char('=')))
            text = CalcCell(ACol, ARow);
        // Relies on the order of the type enum: values below atString are right-aligned.
        if (IsType(text) < atString)
            ha = taRightJustify;
    }
    if (const TCellProperties* p = GetGridObject(ACol, ARow)) {
        // A cell's own alignment wins over the number rule when one was given.
        if (p->Alignment != taLeftJustify || !AutoNumAlign())
            ha = p->Alignment;
        // vtaTop doubles as "not set", so a property object holding it leaves the grid-wide
        // VAlignment in force.
        if (p->VAlignment != vtaTop)
            va = p->VAlignment;
    }
    GetCellAlign(ACol, ARow, ha, va);
    // For example, vtaBottom (2) contributes 2 << 8 = 512 to the result.
    return int(ha) | (int(va) << 8);
}

void TProStringGrid::UpdateCell(int ACol, int ARow)
{
    RepaintCell(ACol, ARow);
    CalcFooter(ACol);
    // Only a change in the last displayed row invalidates the floating footer here.
    if (ARow == RowCount() - 1 && FFloatingFooter->Visible())
        FFloatingFooter->Invalidate();
}

QString TProStringGrid::SaveCell(int ACol, int ARow)
{
    QString text;
    if (SaveDisplayText()) {
        text = GetCellEx(ACol, ARow);
    } else {
        // Only the base cell of a merged block is read, so each covered cell saves the block's
        // text.
        const TGridCoord base = BaseCell(ACol, ARow);
        text = GetGridCell(base.X, base.Y);
    }
    // An empty check-box cell is saved as its state, "Y" or "N" by default, so the state is not
    // lost in text output.
    if (text.isEmpty() && GetCellType(ACol, ARow) == ctCheckBox) {
        bool state = false;
        GetCheckBoxState(ACol, ARow, state);
        text = state ? GetCheckTrue(ACol, ARow) : GetCheckFalse(ACol, ARow);
    }
    if (!SaveKeepsHTML())
        text = HTMLStrip(text);
    return text;
}

// --- text position and line counts -----------------------------------------------------------
void TProStringGrid::CalcTextPos(QRect& R, int Angle, const QString& Text, TAlignment HAlign, TVAlignment VAlign)
{
    // While painting, the canvas font measures the text; otherwise the grid's own font does.
    const QFontMetrics fm(Canvas() ? Canvas()->font() : GridQFont(Font()));
    const int w = fm.horizontalAdvance(Text);
    const int h = fm.height();
    R = MakeRect(R.left() + 2, R.top() + 2, RectRight(R) - 2, RectBottom(R) - 2);
    const double a = Angle * M_PI / 180.0;
    // The four projections of the text box: rotated, it is C + D wide and A + B high. A text 60
    // wide and 14 high at 90 degrees gives A = 0, B = 60, C = 14, D = 0, so a box 14 wide and 60
    // high.
    const int A = std::abs(int(std::trunc(h * std::cos(a))));
    const int B = std::abs(int(std::trunc(w * std::sin(a))));
    const int C = std::abs(int(std::trunc(h * std::sin(a))));
    const int D = std::abs(int(std::trunc(w * std::cos(a))));
    RotatedTextPos(R, HAlign, VAlign, A, B, C, D, Angle);
}

void TProStringGrid::RotatedTextPos(QRect& R, TAlignment HAlign, TVAlignment VAlign, int A, int B, int C, int D,
                                    int Angle)
{
    const int L = R.left(), T = R.top(), Rt = RectRight(R), Bm = RectBottom(R);
    // A boundary angle belongs to the lower quadrant, so 90 is still quadrant 1.
    const int quadrant = Angle <= 90 ? 1 : Angle <= 180 ? 2 : Angle <= 270 ? 3 : 4;
    // The top of the box when centred vertically. With T = 0, Bm = 100 and A + B = 60 it is 20,
    // leaving 20 free above and below.
    const int vc = T - (T - Bm + A + B) / 2;
    int left = L, top = T;
    // The text's starting corner sits at a different place on the rotated box in each quadrant,
    // hence the different offsets. Continuing the 90-degree example, centred, top becomes 20 + 60
    // = 80: the text starts at the bottom of its box and runs upwards.
    switch (quadrant) {
    case 1:
        left = HAlign == taLeftJustify ? L : HAlign == taRightJustify ? Rt - D - C : L + (Rt - L - C - D) / 2;
        top = VAlign == vtaTop ? T + B : VAlign == vtaCenter ? vc + B : Bm - A;
        break;
    case 2:
        left = HAlign == taLeftJustify ? L + D : HAlign == taRightJustify ? Rt - C : Rt - (Rt - L + C - D) / 2;
        top = VAlign == vtaTop ? T + A + B : VAlign == vtaCenter ? vc + A + B : Bm;
        break;
    case 3:
        left = HAlign == taLeftJustify ? L + C + D : HAlign == taRightJustify ? Rt : Rt - (Rt - L - C - D) / 2;
        top = VAlign == vtaTop ? T + A : VAlign == vtaCenter ? vc + A : Bm - B;
        break;
    default:
        left = HAlign == taLeftJustify ? L + C : HAlign == taRightJustify ? Rt - D : L + (Rt - L + C - D) / 2;
        top = VAlign == vtaTop ? T : VAlign == vtaCenter ? vc : Bm - A - B;
        break;
    }
    R = MakeRect(left, top, Rt, Bm);
}

int TProStringGrid::MaxLinesInRow(int ARow)
{
    if (ColCount() == 0 || !FMultilinecells)
        return 1;
    int result = 1;
    // Counts displayed columns and maps each to its real one, so hidden columns do not add to the
    // height.
    for (int c = 0; c < ColCount(); ++c)
        result = std::max(result, LinesInText(GetCellEx(RemapCol(c), ARow), true));
    return result;
}

int TProStringGrid::MaxLinesInGrid()
{
    if (ColCount() == 0 || RowCount() == 0 || !FMultilinecells)
        return 1;
    int result = 1;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            result = std::max(result, LinesInText(GetCellEx(RemapCol(c), r), true));
    return result;
}

int TProStringGrid::MaxCharsInCol(int ACol)
{
    int result = 0;
    for (int r = 0; r < RowCount(); ++r) {
        // Measures the text as it would be saved, so check-box words count, and HTML tags count
        // only while SaveKeepsHTML is set.
        QString text = SaveCell(RemapCol(ACol), r);
        // GetNextLine takes each line out of text, which is what ends the loop. An empty cell
        // passes once with length 0; a cell with lines of 2 and 4 characters gives 4.
        do {
            result = std::max(result, int(GetNextLine(text, FMultilinecells).size()));
        } while (!text.isEmpty());
    }
    return result;
}

void TProStringGrid::PaintFooterCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect, TGridDrawState State)
{
    TColor colorTo = platform::clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    // CanvasBrush and CanvasFont are members shared with the drawing code, so they are reset to
    // the grid's own look before GetVisualProperties adjusts them, and a previous cell's colours
    // cannot carry over.
    CanvasBrush = TGridBrush{Color(), Qt::SolidPattern};
    CanvasFont = Font();
    // Called for its effect on the brush and font; the gradient colour, alignments and wrapping it
    // also returns are not used further here.
    GetVisualProperties(ACol, ARow, State, false, false, true, CanvasBrush, colorTo, CanvasFont, ha, va, ww);
    DrawGridCell(Canvas, ACol, ARow, Rect, State);
}
