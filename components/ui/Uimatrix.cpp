/*
 * Shows text on simulated dot-matrix displays, each character a glyph of 7 rows by 5 columns.
 * TUiMatrix is a single line: it decodes its text into characters with parallel colour codes and
 * scrolls by moving the index of the first character shown. TUiMatrixGroup is a grid: it prepares
 * one picture of all unlit cells, formats its lines into row objects and scrolls by shifting or
 * rotating those rows. In both, a timer tick changes the scroll state and asks for a redraw, and
 * Paint lays the lit dots over the unlit cells. Size follows from the cell measures, so pictures
 * are rebuilt before bounds are set.
 */
#include "components/ui/Uimatrix.h"

#include "components/ui/Uiresources.h"
#include "components/ui/Uisysutils.h"

#include <QPainter>
#include <algorithm>

using namespace platform;

const TColor MatrixColors[16] = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
    clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

namespace {

// 1..16 for a code character, 0 for anything else (the palette's colour).
int CodeIndex(QChar Code)
{
    // Lower-case letters count as upper-case. Codes run 1 to 9 and then A to G for 10 to 16.
    const char16_t c = QChar(Code).toUpper().unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'G')
        return c - u'A' + 10;
    return 0;
}

} // namespace

TColor MatrixCodeColor(QChar Code, const TUiPalette& Palette)
{
    // Code 1 gives black, A is index 10 and gives red, and G gives white. Zero and unknown
    // characters fall back to the palette's high colour.
    const int index = CodeIndex(Code);
    return index >= 1 && index <= 16 ? MatrixColors[index - 1] : Palette.High();
}

// ---- TUiMatrix ----

TUiMatrix::TUiMatrix(QWidget* AOwner)
    : TUiGraphicImageControl(AOwner), FPalette(std::make_unique<TUiPalette>()),
      FBevel(std::make_unique<TUiBevel>()), FTimer(std::make_unique<TUiTimer>())
{
    SetControlStyle((ControlStyle() & ~csSetCaption) | csOpaque);
    TUiControl::SetColor(clBlack);
    // The bevel is styled before its OnChange is set, so these calls cannot trigger a resize
    // during construction.
    FBevel->SetInnerStyle(TUiBevelStyle::bsLowered);
    FBevel->SetInnerWidth(2);
    FBevel->SetInnerColor(clBlack);
    FPalette->OnChange = [this](QObject*) {
        LoadBitmaps();
        UpdateControlCanvas();
    };
    FBevel->OnChange = [this](QObject*) { AdjustControlSize(); };
    FTimer->SetEnabled(false);
    FTimer->SetInterval(500);
    FTimer->SetOnTimer([this](QObject*) { ScrollText(); });
    TUiControl::SetBounds(x(), y(), 245, 30);
    LoadBitmaps();
    // Comes after LoadBitmaps, since SetBounds takes the size from the cell picture.
    AdjustControlSize();
}

TUiMatrix::~TUiMatrix()
{
    FTimer.reset(); // no tick may reach a half-destroyed control
}

void TUiMatrix::LoadBitmaps()
{
    static const char* const names[] = {"VRMATRIXLED9x13", "VRMATRIXLED14x20", "VRMATRIXLED19x27"};
    // Loaded afresh each time, because the steps below replace colours in place and could not find
    // the original ones a second time.
    FLedBitmap = LoadUiBitmap(QLatin1String(names[FLedStyle])).convertToFormat(QImage::Format_RGB32);
    FPalette->ToBMP(FLedBitmap, 0x808080, 0xC0C0C0);
    // The background is painted into the cell picture, which is why SetColor has to reload it.
    ChangeBitmapColor(FLedBitmap, clBlack, Color());
}

void TUiMatrix::Decode()
{
    // FDisplayText and FColorCodes are filled together; PaintLeds reads both with the same index,
    // so neither may be changed alone.
    MatrixDecode(FText, FTextStyle, FDisplayText, FColorCodes, FCurrentCode);
}

void TUiMatrix::SetLeds(int Value)
{
    if (Value < 1 || Value == FLeds)
        return;
    FLeds = Value;
    // Decoding comes first, so the resize already works with current text.
    Decode();
    AdjustControlSize();
}

void TUiMatrix::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    AdjustControlSize();
}

void TUiMatrix::SetLedStyle(TUiMatrixLedStyle Value)
{
    if (Value == FLedStyle)
        return;
    FLedStyle = Value;
    LoadBitmaps();
    AdjustControlSize();
}

void TUiMatrix::SetLedsVisible(bool Value)
{
    if (Value == FLedsVisible)
        return;
    FLedsVisible = Value;
    UpdateControlCanvas();
}

void TUiMatrix::SetAlignment(TUiAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    UpdateControlCanvas();
}

void TUiMatrix::SetTextStyle(TUiMatrixTextStyle Value)
{
    if (Value == FTextStyle)
        return;
    FTextStyle = Value;
    Decode();
    UpdateControlCanvas();
}

void TUiMatrix::SetOrientation(TUiOrientation Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    AdjustControlSize();
}

void TUiMatrix::SetAutoScroll(bool Value)
{
    if (Value == FAutoScroll)
        return;
    FAutoScroll = Value;
    if (!Designing())
        FTimer->SetEnabled(Value);
}

void TUiMatrix::SetText(const QString& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    Decode();
    UpdateControlCanvas();
}

void TUiMatrix::SetColor(TColor Value)
{
    if (Value == Color())
        return;
    TUiControl::SetColor(Value);
    LoadBitmaps();
    UpdateControlCanvas();
}

void TUiMatrix::Loaded()
{
    TUiGraphicImageControl::Loaded();
    // While auto-scrolling, PaintLeds does not align the text, so the starting position is set
    // here.
    UpdateAlignment();
    AdjustControlSize();
}

void TUiMatrix::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The requested width and height are replaced by what the cells need; only without a bevel or
    // a cell picture do they pass through.
    if (FBevel && !FLedBitmap.isNull()) {
        TRect r{0, 0, AWidth, AHeight};
        FBevel->GetVisibleArea(r);
        // The left and top insets are counted twice, for the opposite sides too. Ten cells 20 wide
        // with spacing 2 and inset 2 give 200 + 4 + 18 = 222.
        const int lx = r.Left, ty = r.Top;
        const int cw = FLedBitmap.width(), ch = FLedBitmap.height();
        const long long gap = (long long)(FLeds - 1) * FSpacing;
        const long long w = FOrientation == voHorizontal ? (long long)cw * FLeds + 2 * lx + gap : cw + 2 * lx;
        const long long h = FOrientation == voHorizontal ? ch + 2 * ty : (long long)ch * FLeds + 2 * ty + gap;
        // A widget cannot be larger than this; a huge count is cut, never wrapped.
        constexpr long long maxSide = 16777215;
        AWidth = int(std::clamp(w, 0LL, maxSide));
        AHeight = int(std::clamp(h, 0LL, maxSide));
    }
    TUiGraphicImageControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TUiMatrix::UpdateAlignment()
{
    // FFirstIndex is the 1-based character shown in the first cell; zero or less leaves empty
    // cells in front. For 3 characters in 10 cells, right alignment gives -6, with seven empty
    // cells before the text, and centring gives 1 - 7 / 2 = -2, with three before and four after.
    const int length = int(FDisplayText.size());
    switch (FAlignment) {
    case vaLeftJustify: FFirstIndex = 1; break;
    case vaRightJustify: FFirstIndex = length - FLeds + 1; break;
    case vaCenter: FFirstIndex = 1 - (FLeds - length) / 2; break;
    }
}

void TUiMatrix::ScrollText()
{
    // The step function moves FFirstIndex and reports when a pass has ended, which is when
    // OnScrollDone fires.
    if (MatrixScrollStep(FFirstIndex, int(FDisplayText.size()), FLeds, FScrollDirection))
        DoScrollDone();
    UpdateControlCanvas();
}

void TUiMatrix::DoScrollDone()
{
    if (OnScrollDone)
        OnScrollDone(this);
}

void TUiMatrix::Paint()
{
    ClearBitmapCanvas();
    TRect r = ClientRect();
    FBevel->Paint(GetBitmapCanvas(), r);
    PaintLeds();
    TUiGraphicImageControl::Paint();
}

void TUiMatrix::PaintLeds()
{
    // While scrolling, the index belongs to ScrollText; aligning here would throw the text back at
    // each redraw.
    if (!FAutoScroll)
        UpdateAlignment();
    if (FLedBitmap.isNull())
        return;
    QPainter& canvas = GetBitmapCanvas();
    const int cw = FLedBitmap.width(), ch = FLedBitmap.height();
    const bool horizontal = FOrientation == voHorizontal;
    // Computed in 64 bits, since a large cell count could overflow an int.
    const long long total = (long long)(horizontal ? cw : ch) * FLeds + (long long)FSpacing * (FLeds - 1);
    int x = horizontal ? int((Width() - total) / 2) : (Width() - cw) / 2;
    int y = horizontal ? (Height() - ch) / 2 : int((Height() - total) / 2);
    const int length = int(FDisplayText.size());
    const int step = (horizontal ? cw : ch) + FSpacing;
    for (int i = 0; i < FLeds; ++i) {
        // Cells past the control's edge are not drawn: a huge count costs what fits.
        if ((horizontal && x >= Width()) || (!horizontal && y >= Height()))
            break;
        // The unlit cell goes down first and the lit dots over it. Without it, only the lit dots
        // show.
        if (FLedsVisible)
            canvas.drawImage(x, y, FLedBitmap);
        // Character positions outside the text leave their cell unlit.
        const long long k = (long long)FFirstIndex + i;
        if (k >= 1 && k <= length)
            PaintLed(x, y, MatrixCodeColor(FColorCodes[k - 1], *FPalette), FDisplayText[k - 1]);
        (horizontal ? x : y) += step;
    }
}

void TUiMatrix::PaintLed(int X, int Y, TColor Color, QChar Ch)
{
    // A space lights nothing, so the unlit cell stays as drawn.
    if (Ch == u' ')
        return;
    const auto& glyph = MatrixGlyph(Ch);
    const int p = DotSize();
    const int cw = FLedBitmap.width();
    const QColor colour = ToQColor(Color);
    QPainter& canvas = GetBitmapCanvas();
    // Bit 0 of each glyph row is the rightmost dot, and dots lie one pixel apart. With dots of 3
    // in a cell 19 wide, bit 0 starts at 16 and bit 4 at 0.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (glyph[size_t(r)] & (1 << c))
                canvas.fillRect(X + cw - p - (p + 1) * c, Y + (p + 1) * r, p, p, colour);
}

// ---- TUiMatrixGroup ----

TUiMatrixGroup::TUiMatrixGroup(QWidget* AOwner)
    : TUiGraphicImageControl(AOwner), FPalette(std::make_unique<TUiPalette>()),
      FBevel(std::make_unique<TUiBevel>()), FTimer(std::make_unique<TUiTimer>())
{
    SetControlStyle(ControlStyle() | csOpaque);
    TUiControl::SetColor(clBlack);
    TUiControl::SetBounds(x(), y(), 200, 100);
    FBevel->SetInnerStyle(TUiBevelStyle::bsLowered);
    FBevel->SetInnerWidth(2);
    FBevel->SetInnerColor(clBlack);
    FPalette->OnChange = [this](QObject*) {
        CreateLedImage();
        UpdateControlCanvas();
    };
    FBevel->OnChange = [this](QObject*) {
        // The bevel changes only the frame around the picture, so the size is recomputed and the
        // picture kept.
        CalcPaintParams();
        UpdateControlCanvas();
    };
    FTimer->SetEnabled(false);
    FTimer->SetInterval(500);
    FTimer->SetOnTimer([this](QObject*) { ScrollStep(); });
    CreateLedImage();
    // Blank rows stand in until lines are formatted, so UpdateRow finds one for each grid row.
    CreateDataList(FRows);
}

TUiMatrixGroup::~TUiMatrixGroup()
{
    // Stops the ticks before the rows and pictures they work on are destroyed.
    FTimer.reset();
}

void TUiMatrixGroup::Rebuild()
{
    // A change of columns or rows affects both the picture and the way lines are laid out, unlike
    // the spacing setters, which need only the picture.
    CreateLedImage();
    FormatStrings();
    UpdateControlCanvas();
}

void TUiMatrixGroup::SetCols(int Value)
{
    if (Value < 1 || Value == FCols)
        return;
    FCols = Value;
    Rebuild();
}

void TUiMatrixGroup::SetRows(int Value)
{
    if (Value < 1 || Value == FRows)
        return;
    FRows = Value;
    Rebuild();
}

void TUiMatrixGroup::SetCharSpacing(int Value)
{
    if (Value < 0 || Value == FCharSpacing)
        return;
    FCharSpacing = Value;
    CreateLedImage();
    UpdateControlCanvas();
}

void TUiMatrixGroup::SetLineSpacing(int Value)
{
    if (Value < 0 || Value == FLineSpacing)
        return;
    FLineSpacing = Value;
    CreateLedImage();
    UpdateControlCanvas();
}

void TUiMatrixGroup::SetPixelSize(int Value)
{
    if (Value < 1 || Value == FPixelSize)
        return;
    FPixelSize = Value;
    CreateLedImage();
    UpdateControlCanvas();
}

void TUiMatrixGroup::SetPixelSpacing(int Value)
{
    if (Value < 0 || Value == FPixelSpacing)
        return;
    FPixelSpacing = Value;
    CreateLedImage();
    UpdateControlCanvas();
}

void TUiMatrixGroup::SetLines(const QStringList& Value)
{
    if (Value == FLines)
        return;
    FLines = Value;
    FormatStrings();
    UpdateControlCanvas();
}

void TUiMatrixGroup::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    FormatStrings();
    // While scrolling, the next ScrollStep redraws anyway.
    if (Designing() || !FAutoScroll)
        UpdateControlCanvas();
}

void TUiMatrixGroup::SetTextStyle(TUiMatrixTextStyle Value)
{
    if (Value == FTextStyle)
        return;
    FTextStyle = Value;
    FormatStrings();
    UpdateControlCanvas();
}

void TUiMatrixGroup::SetAutoScroll(bool Value)
{
    if (Value == FAutoScroll)
        return;
    FAutoScroll = Value;
    UpdateControlCanvas();
    // During loading the timer is left alone; the first Paint starts it.
    if (!Designing() && !Loading())
        FTimer->SetEnabled(Value);
}

void TUiMatrixGroup::SetColor(TColor Value)
{
    if (Value == Color())
        return;
    TUiControl::SetColor(Value);
    CreateLedImage();
    UpdateControlCanvas();
}

void TUiMatrixGroup::Loaded()
{
    TUiGraphicImageControl::Loaded();
    // Both steps return early while the control is loading, so they are run here once its
    // properties are in place.
    CreateLedImage();
    FormatStrings();
}

void TUiMatrixGroup::CreateLedImage()
{
    if (Loading())
        return;
    // One dot plus its gap; a cell has no gap after its last dot. With dots of 2 and gaps of 1 the
    // step is 3, so a cell is 14 wide and 20 high.
    const long long step = FPixelSize + FPixelSpacing;
    const long long cw = 5 * step - FPixelSpacing, ch = 7 * step - FPixelSpacing;
    // Cells stand one pixel further apart than the spacing says. Ten such cells with spacing 2
    // give (14 + 2 + 1) * 10 - 2 = 168. The loop that draws them and GetItemRect use the same
    // pitch and must change with it.
    const long long mw = (cw + FCharSpacing + 1) * FCols - FCharSpacing;
    const long long mh = (ch + FLineSpacing + 1) * FRows - FLineSpacing;
    // A picture this large cannot be made; the group then draws nothing.
    constexpr long long maxSide = 32767, maxPixels = 64LL * 1024 * 1024;
    if (cw <= 0 || ch <= 0 || mw <= 0 || mh <= 0 || mw > maxSide || mh > maxSide || mw * mh > maxPixels) {
        // Both pictures are cleared so that an outdated one is not drawn; Paint and
        // CalcPaintParams test for this.
        FCharCell = QImage();
        FMatrixImage = QImage();
        return;
    }
    FCharCell = QImage(int(cw), int(ch), QImage::Format_RGB32);
    FCharCell.fill(ToQColor(Color()));
    {
        // The painter lives in its own block so that it has finished with the cell before the cell
        // is drawn into the large picture.
        QPainter p(&FCharCell);
        const QColor low = ToQColor(FPalette->GetColors(0));
        // With no gap between dots the loops also reach the far edge itself; that dot falls
        // outside the picture and is clipped.
        for (long long x = 0; x <= cw; x += step)
            for (long long y = 0; y <= ch; y += step)
                p.fillRect(int(x), int(y), FPixelSize, FPixelSize, low);
    }
    FMatrixImage = QImage(int(mw), int(mh), QImage::Format_RGB32);
    FMatrixImage.fill(ToQColor(Color()));
    {
        QPainter p(&FMatrixImage);
        for (long long x = 0; x <= mw; x += cw + FCharSpacing + 1)
            for (long long y = 0; y <= mh; y += ch + FLineSpacing + 1)
                p.drawImage(int(x), int(y), FCharCell);
    }
    CalcPaintParams();
}

void TUiMatrixGroup::CalcPaintParams()
{
    if (FMatrixImage.isNull())
        return;
    // A trial rectangle: only the left and top insets that the bevel leaves in it are used.
    TRect r{0, 0, 1000, 1000};
    FBevel->GetVisibleArea(r);
    TUiControl::SetBounds(x(), y(), FMatrixImage.width() + 2 * r.Left, FMatrixImage.height() + 2 * r.Top);
}

void TUiMatrixGroup::CreateDataList(int Count)
{
    FDataList.clear();
    for (int i = 0; i < Count; ++i)
        FDataList.push_back(std::make_unique<TUiMatrixData>());
}

void TUiMatrixGroup::FormatStrings()
{
    if (Loading())
        return;
    // Replaces the row objects, so any scrolling done on the old ones is lost and the text starts
    // from its aligned place.
    FDataList = FormatMatrixLines(FLines, FCols, FRows, FAlignment, FTextStyle);
}

TRect TUiMatrixGroup::GetItemRect(int Cell) const
{
    // Cells are numbered row by row: with 10 columns, cell 23 is column 3 of row 2. Positions
    // start from FViewRect, which Paint sets first.
    const int cw = FCharCell.width(), ch = FCharCell.height();
    const int left = FViewRect.Left + (Cell % FCols) * (cw + FCharSpacing + 1);
    const int top = FViewRect.Top + (Cell / FCols) * (ch + FLineSpacing + 1);
    return {left, top, left + cw, top + ch};
}

void TUiMatrixGroup::UpdateLed(int Cell, QChar Ch, TColor Color)
{
    if (Ch == u' ')
        return;
    const TRect r = GetItemRect(Cell);
    const int p = FPixelSize;
    const auto& glyph = MatrixGlyph(Ch);
    const QColor colour = ToQColor(Color);
    QPainter& canvas = GetBitmapCanvas();
    // Same bit order as in TUiMatrix::PaintLed, but the gap between dots is FPixelSpacing,
    // matching the unlit dots of the picture beneath.
    for (int row = 0; row < 7; ++row)
        for (int c = 0; c < 5; ++c)
            if (glyph[size_t(row)] & (1 << c))
                canvas.fillRect(r.Left + r.Width() - p - (p + FPixelSpacing) * c,
                                r.Top + (p + FPixelSpacing) * row, p, p, colour);
}

void TUiMatrixGroup::UpdateRow(int Row)
{
    // FRows can differ from the number of formatted rows, since SetRows during loading stores the
    // count without formatting.
    if (Row < 0 || Row >= FRows || size_t(Row) >= FDataList.size())
        return;
    const TUiMatrixData& data = *FDataList[size_t(Row)];
    // Text beyond the last column is not drawn, and a shorter row leaves its remaining cells
    // unlit.
    const int n = int(std::min<qsizetype>(data.Text.size(), FCols));
    for (int i = 0; i < n; ++i)
        UpdateLed(FCols * Row + i, data.Text[i], MatrixCodeColor(data.Codes[i], *FPalette));
}

void TUiMatrixGroup::Paint()
{
    ClearBitmapCanvas();
    if (!FMatrixImage.isNull()) {
        // FViewRect is the origin for the picture and the cells, so it has to be set and passed to
        // the bevel before either is drawn.
        FViewRect = ClientRect();
        FBevel->Paint(GetBitmapCanvas(), FViewRect);
        GetBitmapCanvas().drawImage(FViewRect.Left, FViewRect.Top, FMatrixImage);
        for (int r = 0; r < FRows; ++r)
            UpdateRow(r);
    }
    TUiGraphicImageControl::Paint();
    // Starts the scrolling that SetAutoScroll held back during loading. The flag lets this happen
    // once, so later paints leave the timer to SetAutoScroll.
    if (!FTimerStarted && FAutoScroll) {
        FTimerStarted = true;
        FTimer->SetEnabled(true);
    }
}

void TUiMatrixGroup::ScrollStep()
{
    switch (FScrollDirection) {
    case TUiScrollDirection::sdRightToLeft:
        for (auto& row : FDataList)
            row->MoveLeft();
        break;
    case TUiScrollDirection::sdLeftToRight:
        for (auto& row : FDataList)
            row->MoveRight();
        break;
    case TUiScrollDirection::sdTopToBottom:
        if (!FDataList.empty())
            std::rotate(FDataList.rbegin(), FDataList.rbegin() + 1, FDataList.rend());
        break;
    case TUiScrollDirection::sdBottomToTop:
        if (!FDataList.empty())
            std::rotate(FDataList.begin(), FDataList.begin() + 1, FDataList.end());
        break;
    }
    UpdateControlCanvas();
}

void TUiMatrixGroup::Reset()
{
    // Scrolling stops first, so that no later tick moves the rows again after they are reset.
    SetAutoScroll(false);
    for (auto& row : FDataList)
        row->Reset();
    UpdateControlCanvas();
}
