// Cell decorations of TProStringGrid: the graphic store and the operations that attach, query,
// change and remove check boxes, radio groups, pictures, progress bars, comments, markers,
// buttons and rotated texts. A decoration belongs to its cell's property object: freeing the
// object, clearing the cell or replacing the decoration frees it, and with it whatever it made.
#include "components/grid/core/Progrid.h"

#include <QFontMetrics>

namespace {
bool IsCheckType(TCellType t) { return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox; }
// For these kinds the state lives in the cell's text, not in CellBoolean.
bool IsDataCheckType(TCellType t) { return t == ctDataCheckBox || t == ctVirtCheckBox; }
} // namespace

// --- graphic store ---------------------------------------------------------------------------
TCellGraphic* TProStringGrid::GetCellGraphic(int ACol, int ARow)
{
    return GetGraphicObjectEx(ACol, ARow);
}

// ctEmpty has two meanings: the cell has no graphic, or it has one that merely carries a marker
// (see AddMarker).
TCellType TProStringGrid::GetCellType(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g ? g->CellType : ctEmpty;
}

// The cell owns the new graphic. The returned pointer is for filling in its fields and dies when
// the graphic is replaced or freed. Negative coordinates give null, which callers have to test.
TCellGraphic* TProStringGrid::CreateCellGraphic(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return nullptr;
    auto graphic = std::make_unique<TCellGraphic>();
    // Taken before the move, which leaves the unique_ptr empty.
    TCellGraphic* result = graphic.get();
    SetGraphicObjectEx(ACol, ARow, std::move(graphic));
    RepaintRealCell(ACol, ARow);
    return result;
}

// The property object itself stays; just its graphic goes. A cell without a graphic is not
// repainted.
void TProStringGrid::FreeCellGraphic(int ACol, int ARow)
{
    TCellProperties* p = GetGridObject(ACol, ARow);
    if (!p || !p->GraphicObject)
        return;
    p->GraphicObject.reset();
    RepaintRealCell(ACol, ARow);
}

// The type test keeps a removal meant for one kind of decoration from taking away another that has
// since replaced it.
void TProStringGrid::RemoveCellGraphic(int ACol, int ARow, TCellType CellType)
{
    if (GetCellType(ACol, ARow) == CellType)
        FreeCellGraphic(ACol, ARow);
}

// A cell holds one graphic, so whatever stood there is replaced, its marker included. The general
// fields CellIndex, CellAngle and CellBoolean mean something different for each CellType; the Add
// methods below fix that meaning, and readers must test the type before using them.
TCellGraphic* TProStringGrid::NewGraphic(int ACol, int ARow, TCellType CellType, TCellHAlign HAlign,
                                         TCellVAlign VAlign)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (g) {
        g->CellType = CellType;
        g->CellHAlign = HAlign;
        g->CellVAlign = VAlign;
    }
    return g;
}

// Looks at the cell that BaseCell names instead of the one passed in. Queries built on this can
// therefore say yes for a cell where the getters and setters, which use GetCellGraphic directly,
// find nothing.
TCellGraphic* TProStringGrid::BaseGraphic(int ACol, int ARow)
{
    const TGridCoord b = BaseCell(ACol, ARow);
    return GetCellGraphic(b.X, b.Y);
}

// --- check boxes -----------------------------------------------------------------------------
void TProStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data)
{
    // The box takes over the grid's vertical alignment as it is now; a later change of VAlignment
    // does not reach boxes already added.
    const TCellVAlign va = VAlignment() == vtaCenter ? vaCenter : VAlignment() == vtaBottom ? vaBottom : vaTop;
    TCellGraphic* g = NewGraphic(ACol, ARow, Data ? ctDataCheckBox : ctCheckBox, haBeforeText, va);
    if (!g)
        return;
    // Matters for a plain check box. With Data set, GetCheckBoxState reads the cell text instead,
    // so State does not tick the box.
    g->CellBoolean = State;
    g->CellTransparent = true;
}

bool TProStringGrid::HasCheckBox(int ACol, int ARow)
{
    const TCellGraphic* g = BaseGraphic(ACol, ARow);
    return g && IsCheckType(g->CellType);
}

bool TProStringGrid::HasDataCheckBox(int ACol, int ARow)
{
    const TCellGraphic* g = BaseGraphic(ACol, ARow);
    return g && IsDataCheckType(g->CellType);
}

// False means there is no check box here, not that it is unchecked; State is then false as well.
bool TProStringGrid::GetCheckBoxState(int ACol, int ARow, bool& State)
{
    State = false;
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || !IsCheckType(g->CellType))
        return false;
    // A data box is checked when its text equals GetCheckTrue exactly. Every other text, even one
    // that is not GetCheckFalse either, reads as unchecked.
    if (g->CellType == ctCheckBox)
        State = g->CellBoolean;
    else
        State = GetCellEx(ACol, ARow) == GetCheckTrue(ACol, ARow);
    return true;
}

// Read-only cells are not asked about here; that test belongs to ToggleCheck with FromUser set.
bool TProStringGrid::SetCheckBoxState(int ACol, int ARow, bool State)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || !IsCheckType(g->CellType))
        return false;
    if (g->CellType == ctCheckBox) {
        g->CellBoolean = State;
        RepaintRealCell(ACol, ARow);
    } else {
        SetCellEx(ACol, ARow, State ? GetCheckTrue(ACol, ARow) : GetCheckFalse(ACol, ARow));
    }
    return true;
}

// Returns whether the state was changed. FromUser makes the toggle respect read-only cells; calls
// from code pass false to get round that.
bool TProStringGrid::ToggleCheck(int ACol, int ARow, bool FromUser)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || !IsCheckType(g->CellType))
        return false;
    if (FromUser) {
        bool canEdit = true;
        // Despite the method's name, the flag it fills means "may edit": it starts as true, and
        // false refuses the toggle.
        GetCellReadOnly(ACol, ARow, canEdit);
        if (!canEdit)
            return false;
    }
    if (g->CellType == ctCheckBox) {
        g->CellBoolean = !g->CellBoolean;
    } else {
        const QString checkTrue = GetCheckTrue(ACol, ARow);
        // A text that is neither value goes to checked first: with "Y" and "N" as the two values,
        // "?" becomes "Y", then "N", then "Y" again.
        SetCellEx(ACol, ARow, GetCellEx(ACol, ARow) != checkTrue ? checkTrue : GetCheckFalse(ACol, ARow));
    }
    RepaintRealCell(ACol, ARow);
    return true;
}

// X and Y are in the same coordinates as CellRect. Unless PreciseCheckBoxCheck is on, a hit
// anywhere in the cell counts, and the caller is expected to have found the cell already.
bool TProStringGrid::IsInCheckBox(int ACol, int ARow, int X, int Y)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || !IsCheckType(g->CellType))
        return false;
    if (!MouseActions()->PreciseCheckBoxCheck())
        return true;
    const int size = ControlLook()->CheckSize();
    // CellRect wants the displayed column, ACol is the real one.
    const QRect r = CellRect(RemapColInv(ACol), ARow);
    // The box stands two pixels from the edge it is aligned to, or in the middle. With a size of
    // 15 in a cell 25 high whose top is 100, a centred box starts at 100 + (25 - 15) / 2 = 105 and
    // covers 105 to 119.
    int top = r.top() + 2;
    if (g->CellVAlign == vaBottom)
        top = RectBottom(r) - 2 - size;
    else if (g->CellVAlign == vaCenter)
        top = r.top() + (r.height() - size) / 2;
    // The horizontal alignment is in the low byte; the mask drops whatever else the value carries.
    const TAlignment ha = TAlignment(GetCellAlignment(ACol, ARow) & 0xFF);
    int left = r.left() + 2;
    if (ha == taRightJustify)
        left = RectRight(r) - 2 - size;
    else if (ha == taCenter)
        left = r.left() + (r.width() - size) / 2;
    return X >= left && X < left + size && Y >= top && Y < top + size;
}

void TProStringGrid::RemoveCheckBox(int ACol, int ARow)
{
    // ctVirtCheckBox is not removed here, although the state methods above treat it as a check
    // box.
    const TCellType t = GetCellType(ACol, ARow);
    if (t == ctCheckBox || t == ctDataCheckBox)
        FreeCellGraphic(ACol, ARow);
}

// --- radio groups ----------------------------------------------------------------------------
void TProStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, QStringList* Options)
{
    TCellGraphic* g = NewGraphic(ACol, ARow, ctRadio, haLeft, vaTop);
    if (!g)
        return;
    // For a radio group CellAngle is the number of options at this moment, CellBoolean the
    // direction and CellIndex the choice. A negative IdxRadio means that the choice follows the
    // cell text.
    g->SetStrings(Options);
    g->CellAngle = Options ? static_cast<int>(Options->size()) : 0;
    g->CellBoolean = DirRadio != 0;
    g->CellIndex = IdxRadio;
}

// Returns the graphic's own list for the caller to fill. It is still empty here, hence the count
// of 0, and it goes away with the graphic.
QStringList* TProStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio)
{
    TCellGraphic* g = NewGraphic(ACol, ARow, ctRadio, haLeft, vaTop);
    if (!g)
        return nullptr;
    g->CellAngle = 0;
    g->CellBoolean = DirRadio != 0;
    g->CellIndex = IdxRadio;
    return g->CreateStrings();
}

bool TProStringGrid::IsRadio(int ACol, int ARow)
{
    const TCellGraphic* g = BaseGraphic(ACol, ARow);
    return g && g->CellType == ctRadio;
}

// True says that the cell is a radio group, not that something is chosen: Idx is -1 when the text
// matches none of the options. On false Idx is left untouched.
bool TProStringGrid::GetRadioIdx(int ACol, int ARow, int& Idx)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctRadio)
        return false;
    Idx = g->CellIndex;
    if (Idx < 0 && g->RadioStrings())
        Idx = static_cast<int>(g->RadioStrings()->indexOf(GetCellEx(ACol, ARow)));
    return true;
}

void TProStringGrid::SetRadioIdx(int ACol, int ARow, int Idx)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctRadio)
        return;
    // In index mode Idx is stored without a range check, and a negative value switches the group
    // to following its text. In text mode an index outside the list changes nothing.
    if (g->CellIndex >= 0)
        g->CellIndex = Idx;
    else if (g->RadioStrings() && Idx >= 0 && Idx < g->RadioStrings()->size())
        SetCellEx(ACol, ARow, g->RadioStrings()->at(Idx));
    RepaintRealCell(ACol, ARow);
}

QStringList* TProStringGrid::GetRadioStrings(int ACol, int ARow)
{
    TCellGraphic* g = BaseGraphic(ACol, ARow);
    return g && g->CellType == ctRadio ? g->RadioStrings() : nullptr;
}

// Moves on to the next option and wraps round at the end. FromUser makes it respect read-only
// cells, as in ToggleCheck.
void TProStringGrid::ToggleRadio(int ACol, int ARow, bool FromUser)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctRadio)
        return;
    if (FromUser) {
        bool canEdit = true;
        GetCellReadOnly(ACol, ARow, canEdit);
        if (!canEdit)
            return;
    }
    const QStringList* items = g->RadioStrings();
    const int count = items ? static_cast<int>(items->size()) : 0;
    if (count == 0)
        return; // nothing to choose from
    const bool data = g->CellIndex < 0;
    // An unknown text gives -1, so the step below lands on option 0. With three options, 2 steps
    // to 3, which wraps to 0.
    const int current = data ? static_cast<int>(items->indexOf(GetCellEx(ACol, ARow))) : g->CellIndex;
    int next = current + 1;
    if (next >= count)
        next = 0;
    if (!data)
        g->CellIndex = next;
    // The text is written in both modes, unlike in SetRadioIdx, which leaves it alone when the
    // index holds the choice.
    SetCellEx(ACol, ARow, items->at(next));
    RepaintRealCell(ACol, ARow);
}

// --- pictures and images ---------------------------------------------------------------------
void TProStringGrid::AddBitmap(int ACol, int ARow, QImage* ABitmap, bool Transparent, TCellHAlign HAlign,
                               TCellVAlign VAlign)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctBitmap, HAlign, VAlign)) {
        g->SetImage(ABitmap);
        g->CellTransparent = Transparent;
    }
}

// The image returned belongs to the graphic; draw into it, but do not delete it or keep the
// pointer after the decoration is replaced.
QImage* TProStringGrid::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign HAlign, TCellVAlign VAlign)
{
    TCellGraphic* g = NewGraphic(ACol, ARow, ctBitmap, HAlign, VAlign);
    if (!g)
        return nullptr;
    g->CellTransparent = Transparent;
    return g->CreateImage();
}

// Answers for ctBitmap alone; pictures and button glyphs need their own type test, although they
// are also set through SetImage.
QImage* TProStringGrid::GetBitmap(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && g->CellType == ctBitmap ? g->Bitmap() : nullptr;
}

void TProStringGrid::AddPicture(int ACol, int ARow, QImage* APicture, bool Transparent, TStretchMode StretchMode,
                                int Padding, TCellHAlign HAlign, TCellVAlign VAlign)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctPicture, HAlign, VAlign)) {
        g->SetImage(APicture);
        g->CellTransparent = Transparent;
        // Pictures keep their stretch mode in CellAngle and their padding in CellIndex;
        // AddFilePicture uses the same layout.
        g->CellAngle = StretchMode;
        g->CellIndex = Padding;
    }
}

QImage* TProStringGrid::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                      TCellHAlign HAlign, TCellVAlign VAlign)
{
    // Adding with a null image sets up the fields first; the graphic then makes an image of its
    // own, which it also frees.
    AddPicture(ACol, ARow, nullptr, Transparent, StretchMode, Padding, HAlign, VAlign);
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g ? g->CreateImage() : nullptr;
}

QImage* TProStringGrid::GetPicture(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && g->CellType == ctPicture ? g->Bitmap() : nullptr;
}

void TProStringGrid::AddFilePicture(int ACol, int ARow, TFilePicture* APicture, bool Transparent,
                                    TStretchMode StretchMode, int Padding, TCellHAlign HAlign, TCellVAlign VAlign)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctFilePicture, HAlign, VAlign)) {
        g->SetFilePicture(APicture);
        g->CellTransparent = Transparent;
        g->CellAngle = StretchMode;
        g->CellIndex = Padding;
    }
}

TFilePicture* TProStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                                int Padding, TCellHAlign HAlign, TCellVAlign VAlign)
{
    // Same order as in CreatePicture: set up the graphic with no picture, then let it make one
    // that it owns.
    AddFilePicture(ACol, ARow, nullptr, Transparent, StretchMode, Padding, HAlign, VAlign);
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g ? g->CreateFilePicture() : nullptr;
}

TFilePicture* TProStringGrid::GetFilePicture(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && g->CellType == ctFilePicture ? g->FilePicture() : nullptr;
}

void TProStringGrid::AddIcon(int ACol, int ARow, QImage* AIcon, TCellHAlign HAlign, TCellVAlign VAlign)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctIcon, HAlign, VAlign))
        g->SetIcon(AIcon);
}

QImage* TProStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign HAlign, TCellVAlign VAlign)
{
    TCellGraphic* g = NewGraphic(ACol, ARow, ctIcon, HAlign, VAlign);
    return g ? g->CreateIcon() : nullptr;
}

void TProStringGrid::AddImageIdx(int ACol, int ARow, int Idx, TCellHAlign HAlign, TCellVAlign VAlign)
{
    // Without an image list an index refers to nothing, so the cell keeps the decoration it has.
    if (!FGridImages)
        return;
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctImageList, HAlign, VAlign))
        g->CellIndex = Idx;
}

// Covers ctImageList cells; one made by AddDataImage gives false and leaves Idx as it was.
bool TProStringGrid::GetImageIdx(int ACol, int ARow, int& Idx)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctImageList)
        return false;
    Idx = g->CellIndex;
    return true;
}

void TProStringGrid::AddDataImage(int ACol, int ARow, int Idx, TCellHAlign HAlign, TCellVAlign VAlign)
{
    if (!FGridImages)
        return;
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctDataImage, HAlign, VAlign))
        g->CellIndex = Idx;
}

bool TProStringGrid::HasDataImage(int ACol, int ARow)
{
    const TCellGraphic* g = BaseGraphic(ACol, ARow);
    return g && g->CellType == ctDataImage;
}

// The caller fills the returned list with image indexes. The list belongs to the graphic, and null
// comes back when there is no image list or the coordinates are refused.
TIntList* TProStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign HAlign, TCellVAlign VAlign)
{
    if (!FGridImages)
        return nullptr;
    TCellGraphic* g = NewGraphic(ACol, ARow, ctImages, HAlign, VAlign);
    if (!g)
        return nullptr;
    auto list = std::make_unique<TIntList>(ACol, ARow);
    // The handler captures the grid, so the list must not outlive it; ownership through the cell's
    // graphic sees to that.
    list->OnChange = [this](TIntList* Sender, int c, int r) { MultiImageChanged(Sender, c, r); };
    TIntList* result = list.get();
    g->SetInts(std::move(list));
    // Note the sense: true stands for direction 0 here, while radio groups store true for a
    // non-zero direction.
    g->CellBoolean = Dir == 0;
    return result;
}

void TProStringGrid::RemoveMultiImage(int ACol, int ARow)
{
    RemoveCellGraphic(ACol, ARow, ctImages);
}

// --- progress --------------------------------------------------------------------------------
void TProStringGrid::AddProgress(int ACol, int ARow, TColor Color, TColor FontColor)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctProgress, haLeft, vaTop)) {
        g->SetColors(Color, FontColor);
        // False marks the two-colour form, where the second colour is the font's; AddProgressEx
        // sets true for its four-colour layout.
        g->CellBoolean = false;
    }
}

void TProStringGrid::AddProgressEx(int ACol, int ARow, TColor Color, TColor TextColor, TColor ColorTo,
                                   TColor TextColorTo)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctProgress, haLeft, vaTop)) {
        // The second colour slot now holds ColorTo, so the two text colours move to CellIndex and
        // CellAngle. Code reading them has to look at CellBoolean first.
        g->SetColors(Color, ColorTo);
        g->CellIndex = static_cast<int>(TextColor);
        g->CellAngle = static_cast<int>(TextColorTo);
        g->CellBoolean = true;
    }
}

void TProStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctProgressPie, haBeforeText, vaTop)) {
        g->SetColors(Color, platform::clNone);
        // The pie's value is kept in CellAngle and is not limited to a range, here or in
        // SetProgressPie.
        g->CellAngle = Value;
    }
}

void TProStringGrid::SetProgressPie(int ACol, int ARow, int Value)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctProgressPie)
        return;
    g->CellAngle = Value;
    RepaintRealCell(ACol, ARow);
}

// --- comments and markers --------------------------------------------------------------------
void TProStringGrid::AddComment(int ACol, int ARow, const QString& Comment)
{
    // A comment is a decoration like the others, so it takes the place of a check box or picture
    // in the same cell.
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctComment, haLeft, vaTop))
        g->CellText = Comment;
}

bool TProStringGrid::IsComment(int ACol, int ARow, QString& Comment)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctComment)
        return false;
    Comment = g->CellText;
    return true;
}

// A marker sits on top of whatever decoration the cell has, and a bare cell gets a ctEmpty graphic
// just to hold it. Adding a decoration afterwards loses the marker, as NewGraphic starts afresh;
// set the marker last.
void TProStringGrid::AddMarker(int ACol, int ARow, int From, int Len)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        g = NewGraphic(ACol, ARow, ctEmpty, haLeft, vaTop);
    if (!g)
        return;
    // Both values are stored in 16 bits, so they have to lie between 0 and 65535.
    g->CellErrFrom = quint16(From);
    g->CellErrLen = quint16(Len);
    RepaintRealCell(ACol, ARow);
}

// A cell without a marker gives 0 for both values.
void TProStringGrid::GetMarker(int ACol, int ARow, int& From, int& Len)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    From = g ? g->CellErrFrom : 0;
    Len = g ? g->CellErrLen : 0;
}

void TProStringGrid::RemoveMarker(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        return;
    // A ctEmpty graphic exists for the marker alone and goes with it. For other types the
    // decoration stays and just the marker is cleared.
    if (g->CellType == ctEmpty) {
        FreeCellGraphic(ACol, ARow);
        return;
    }
    g->CellErrFrom = 0;
    g->CellErrLen = 0;
    RepaintRealCell(ACol, ARow);
}

// --- buttons ---------------------------------------------------------------------------------
void TProStringGrid::AddButton(int ACol, int ARow, int BW, int BH, const QString& Caption, TCellHAlign HAlign,
                               TCellVAlign VAlign)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctButton, HAlign, VAlign)) {
        // Width in the low word, height in the high one: 80 x 22 becomes 22 * 65536 + 80 =
        // 1441872. ButtonRect takes it apart again, so both must change together.
        g->CellIndex = (BW & 0xFFFF) | (BH << 16);
        g->CellBoolean = false;
        g->CellText = Caption;
    }
}

void TProStringGrid::AddBitButton(int ACol, int ARow, int BW, int BH, const QString& Caption, QImage* Glyph,
                                  TCellHAlign HAlign, TCellVAlign VAlign)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctBitButton, HAlign, VAlign)) {
        g->CellIndex = (BW & 0xFFFF) | (BH << 16);
        g->CellBoolean = false;
        g->CellText = Caption;
        g->SetImage(Glyph);
    }
}

QImage* TProStringGrid::CreateBitButton(int ACol, int ARow, int BW, int BH, const QString& Caption,
                                        TCellHAlign HAlign, TCellVAlign VAlign)
{
    AddBitButton(ACol, ARow, BW, BH, Caption, nullptr, HAlign, VAlign);
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g ? g->CreateImage() : nullptr;
}

bool TProStringGrid::HasButton(int ACol, int ARow)
{
    const TCellGraphic* g = BaseGraphic(ACol, ARow);
    return g && (g->CellType == ctButton || g->CellType == ctBitButton);
}

// Gives the button's place in the same coordinates as CellRect, or a null rectangle when the cell
// has no button.
QRect TProStringGrid::ButtonRect(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || (g->CellType != ctButton && g->CellType != ctBitButton))
        return QRect();
    const QRect cell = CellRect(RemapColInv(ACol), ARow);
    // CellValue holds the offset from the cell's corner, packed like the size: 196612 is 3 * 65536
    // + 4, so 4 to the right and 3 down.
    const int pos = int(std::lround(g->CellValue));
    const int w = g->CellIndex & 0xFFFF;
    // The second mask removes the sign bits that the shift brings in when the height has its top
    // bit set.
    const int h = (g->CellIndex >> 16) & 0xFFFF;
    int left = cell.left() + (pos & 0xFFFF);
    int top = cell.top() + ((pos >> 16) & 0xFFFF);
    int right = left + w;
    int bottom = top + h;
    // Full alignment overrides both the offset and the size, but just along its own axis.
    if (g->CellVAlign == vaFull) {
        top = cell.top();
        bottom = RectBottom(cell);
    }
    if (g->CellHAlign == haFull) {
        left = cell.left();
        right = RectRight(cell);
    }
    return MakeRect(left, top, right, bottom);
}

void TProStringGrid::SetButtonText(int ACol, int ARow, const QString& Caption)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || (g->CellType != ctButton && g->CellType != ctBitButton))
        return;
    g->CellText = Caption;
    RepaintRealCell(ACol, ARow);
}

// Changes the look alone: the pressed state is stored and the cell repainted, and no event is
// raised from here.
void TProStringGrid::PushButton(int ACol, int ARow, bool Down)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || (g->CellType != ctButton && g->CellType != ctBitButton))
        return;
    g->CellBoolean = Down;
    RepaintRealCell(ACol, ARow);
}

void TProStringGrid::RemoveButton(int ACol, int ARow)
{
    // A cell has one graphic, so at most one of the two calls finds its type.
    RemoveCellGraphic(ACol, ARow, ctButton);
    RemoveCellGraphic(ACol, ARow, ctBitButton);
}

// --- rotated text ----------------------------------------------------------------------------
namespace {
// The remainder in C++ takes the sign of the dividend, so -90 gives -90 and is lifted to 270,
// while -360 gives 0 and stays there. Above 360 the shift by one keeps full turns at 360: 720
// gives 719 % 360 + 1 = 360, and 725 gives 5.
int NormalisedAngle(int angle)
{
    // As repeated adding or subtracting of 360 would give, without looping: 360 stays 360.
    if (angle < 0)
        angle = angle % 360 + (angle % 360 < 0 ? 360 : 0);
    else if (angle > 360)
        angle = (angle - 1) % 360 + 1;
    return angle;
}
} // namespace

void TProStringGrid::AddRotated(int ACol, int ARow, int AAngle, const QString& S)
{
    if (TCellGraphic* g = NewGraphic(ACol, ARow, ctRotated, haLeft, vaTop))
        g->CellAngle = NormalisedAngle(AAngle);
    // The graphic holds the angle; the text is the ordinary cell text and is read and changed as
    // such.
    SetCellEx(ACol, ARow, S);
}

bool TProStringGrid::IsRotated(int ACol, int ARow, int& AAngle)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctRotated)
        return false;
    AAngle = g->CellAngle;
    return true;
}

// Turns a cell of another type into a rotated one, dropping its decoration and keeping its text.
void TProStringGrid::SetRotated(int ACol, int ARow, int AAngle)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctRotated)
        g = NewGraphic(ACol, ARow, ctRotated, haLeft, vaTop);
    if (!g)
        return;
    g->CellAngle = NormalisedAngle(AAngle);
    RepaintRealCell(ACol, ARow);
}

// --- kinds of cell ---------------------------------------------------------------------------
bool TProStringGrid::HasDataCell(int ACol, int ARow)
{
    const TCellGraphic* g = BaseGraphic(ACol, ARow);
    return g && (g->CellType == ctDataCheckBox || g->CellType == ctDataImage || g->CellType == ctVirtCheckBox);
}

bool TProStringGrid::HasStaticEdit(int ACol, int ARow)
{
    const TCellGraphic* g = BaseGraphic(ACol, ARow);
    return g && (IsCheckType(g->CellType) || g->CellType == ctRadio || g->CellType == ctButton);
}

// CanAdd passes through unchanged when no handler is set, so the caller must give it the default
// answer beforehand. QueryInsertRow works the same way.
void TProStringGrid::QueryAddRow(bool& CanAdd)
{
    if (OnCanAddRow)
        OnCanAddRow(this, CanAdd);
}

void TProStringGrid::QueryInsertRow(int ARow, bool& CanInsert)
{
    if (OnCanInsertRow)
        OnCanInsertRow(this, ARow, CanInsert);
}
