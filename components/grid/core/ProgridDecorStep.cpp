// The decoration step of the cell drawing: after a cell's text, its decoration is drawn where its
// alignments place it (DecorationOrigin), each kind its own way: pictures and images, check boxes
// and radio groups (greyed where GetCellReadOnly refuses an edit), rotated text, progress bars
// and pies, the comment corner and push buttons. The glyphs come from ProgridDecorDraw.cpp.
#include "components/grid/core/CellGraphic.h"
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proobj.h"
#include "components/grid/core/ProutilDraw.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionProgressBar>
#include <algorithm>
#include <cmath>

namespace {

// The cell's number as a progress percentage: text that is no number counts as 0.
int DecorStepPercent(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || std::isnan(v))
        return 0;
    return int(std::lround(std::clamp(v, 0.0, 100.0)));
}

// A picture of the grid's image list, or null for an index outside it.
const QImage* DecorStepListImage(const QList<QImage>* images, int index)
{
    if (!images || index < 0 || index >= images->size())
        return nullptr;
    // The pointer refers into the list itself, so it holds only while the list stays unchanged.
    return &images->at(index);
}

} // namespace

// Lays out the buttons of a radio cell, one box per radio string and in the same order, so a box's
// index is also the item's index. A cell of another kind, or one without strings, gives an empty
// result. CaptionAt may be null; otherwise one point per box is appended to it without clearing it
// first, so pass an empty vector to keep the indices equal.
std::vector<QRect> TProStringGrid::RadioButtonBoxes(int ACol, int ARow, const QRect& R, std::vector<QPoint>* CaptionAt)
{
    std::vector<QRect> boxes;
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    const QStringList* items = g && g->CellType == ctRadio ? GetRadioStrings(ACol, ARow) : nullptr;
    if (!items)
        return boxes;
    // The measurements follow CanvasFont as it stands at the call, so the layout matches the drawn
    // text only when that is the cell's font.
    const QFontMetrics fm(GridQFont(CanvasFont));
    const int size = FControlLook->RadioSize();
    const int lineHeight = fm.height();
    // One caption that is not empty is enough to lay the whole group out with captions; only a
    // group without any gets the tight spacing or the centred column.
    const bool captions = std::any_of(items->begin(), items->end(), [](const QString& t) { return !t.isEmpty(); });
    int x = R.left() + 2;
    for (int i = 0; i < items->size(); ++i) {
        QRect box;
        if (g->CellBoolean) { // side by side, each caption after its button
            // With a size of 13, a first caption 30 wide and R.left() at 100, the boxes start at
            // 102 and 102 + 13 + 30 + 4 = 149. The 4 is split into 2 pixels before the caption and
            // 2 after it. Without captions the second box starts at 117.
            box = QRect(x, R.top() + (R.height() - size) / 2, size, size);
            x += size + (captions ? fm.horizontalAdvance(items->at(i)) + 4 : 2);
        } else { // one below the other, a text line each
            // With a line height of 16 the third item's line starts at top + 2 + 32, and a button
            // of 13 sits one pixel lower to be centred in it.
            const int y = R.top() + 2 + i * lineHeight;
            const int left = captions ? R.left() + 2 : R.left() + (R.width() - size) / 2;
            box = QRect(left, y + (lineHeight - size) / 2, size, size);
        }
        boxes.push_back(box);
        // The point is the top left of the caption's text line, not its baseline. QRect::right()
        // is the last pixel inside the box, so adding 3 leaves a gap of 2.
        if (CaptionAt)
            CaptionAt->push_back(QPoint(box.right() + 3, box.top() + (size - lineHeight) / 2));
    }
    return boxes;
}

// Computes one origin for a decoration of W by H and lets the graphic's kind choose how to draw
// it. Radio groups, rotated text, linear progress bars and the comment corner ignore that origin
// and work from R. A case must leave with break and not return, or the restore at the end is
// skipped.
void TProStringGrid::DrawCellDecoration(QPainter* Canvas, int ACol, int ARow, const QRect& R, TCellGraphic* G, int W,
                                        int H, int TextWidth, TAlignment TextAlign, TGridDrawState AState)
{
    if (!G || G->CellType == ctNode)
        return;
    // The text step keeps its measured width with 2 pixels added; DecorationOrigin adds them itself.
    const QPoint at = DecorationOrigin(R, G->CellHAlign, G->CellVAlign, W, H, std::max(0, TextWidth - 2), TextAlign);
    const TColor back = CanvasBrush.Color;
    const QFont font = GridQFont(CanvasFont);
    // Despite its name, GetCellReadOnly reports through its last argument whether the cell can be
    // edited, so the value starts as true. Being a lambda, the query runs only for the kinds that
    // can be greyed.
    auto canEdit = [&] {
        bool can = true;
        GetCellReadOnly(ACol, ARow, can);
        return can;
    };
    // The cases change font, pen and brush, and rotated text also moves the coordinate system; the
    // save keeps all that from reaching whatever is painted next. The clip is intersected, so a
    // clip already set on the painter still applies.
    Canvas->save();
    Canvas->setClipRect(R, Qt::IntersectClip);
    switch (G->CellType) {
    case ctBitmap:
        if (const QImage* bmp = G->Bitmap()) {
            if (G->CellTransparent)
                DrawBitmapTransp(Canvas, *bmp, back, QRect(at, bmp->size()));
            else
                Canvas->drawImage(at, *bmp);
        }
        break;
    case ctIcon:
        if (const QImage* icon = G->Icon())
            Canvas->drawImage(at, *icon);
        break;
    case ctImageList:
        if (const QImage* img = DecorStepListImage(GridImages(), G->CellIndex))
            Canvas->drawImage(at, *img);
        break;
    case ctDataImage: {
        bool ok = false;
        // The cell's number is offset by CellIndex: the text "3" with a CellIndex of 10 draws
        // picture 13. Text that is no whole number draws nothing.
        const int n = GetCellEx(ACol, ARow).trimmed().toInt(&ok);
        if (ok)
            if (const QImage* img = DecorStepListImage(GridImages(), n + G->CellIndex))
                Canvas->drawImage(at, *img);
        break;
    }
    case ctImages:
        if (const TIntList* list = G->Images()) {
            QPoint p = at;
            for (int i = 0; i < list->Count(); ++i) {
                const QImage* img = DecorStepListImage(GridImages(), list->GetInteger(i));
                if (img)
                    Canvas->drawImage(p, *img);
                // An index without a picture still takes the room of the list's first picture, so
                // the pictures after it keep their places. CellBoolean stacks them downwards
                // instead of to the right.
                const QSize step = img ? img->size() : GridImages() && !GridImages()->isEmpty() ? GridImages()->first().size()
                                                                                                  : QSize();
                if (G->CellBoolean)
                    p.ry() += step.height();
                else
                    p.rx() += step.width();
            }
        }
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        // Only ctCheckBox keeps its state in the graphic. The other two compare the cell's text
        // with the cell's true value, and any different text shows as unchecked.
        const bool checked = G->CellType == ctCheckBox ? G->CellBoolean : GetCellEx(ACol, ARow) == GetCheckTrue(ACol, ARow);
        DrawCheckGlyph(Canvas, QRect(at, QSize(W, H)), checked, canEdit());
        break;
    }
    case ctRadio: {
        const QStringList* items = GetRadioStrings(ACol, ARow);
        if (!items)
            break;
        // The boxes, the caption points and the radio strings share one index, which the loop
        // below relies on.
        std::vector<QPoint> captionAt;
        const std::vector<QRect> boxes = RadioButtonBoxes(ACol, ARow, R, &captionAt);
        const bool enabled = canEdit();
        const QString text = GetCellEx(ACol, ARow);
        TColor captionColor = CanvasFont.Color;
        if ((AState & gdSelected) && ShowSelection() && SelectionTextColor() != platform::clNone)
            captionColor = SelectionTextColor();
        const QFontMetrics fm(font);
        Canvas->setFont(font);
        Canvas->setPen(GridQColor(captionColor));
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QString& caption = items->at(int(i));
            // CellIndex selects by position, and -1 hands the choice to the cell's text: with
            // "Yes" and "No" and the text "No", the second button is on. Equal captions would then
            // all be on, and an index past the last item leaves every button off.
            const bool on = G->CellIndex == int(i) || (G->CellIndex == -1 && caption == text);
            DrawRadioGlyph(Canvas, boxes[i], on, enabled);
            // drawText takes a baseline while the stored point is the top of the line, hence the
            // added ascent.
            if (!caption.isEmpty())
                Canvas->drawText(captionAt[i] + QPoint(0, fm.ascent()), caption);
        }
        break;
    }
    case ctRotated: {
        const QString text = GetFormattedCell(ACol, ARow);
        if (text.isEmpty())
            break;
        QRect tr = R.adjusted(2, 2, -2, -2);
        // Both alignments come packed in one number, the horizontal one in the low byte and the
        // vertical one in the next: 0x0102 splits into 2 and 1.
        const int align = GetCellAlignment(ACol, ARow);
        Canvas->setFont(font);
        // The rectangle goes in as the cell's inner area; its top left is read afterwards as the
        // start point of the turned text.
        CalcTextPos(tr, G->CellAngle, text, TAlignment(align & 0xFF), TVAlignment((align >> 8) & 0xFF));
        // The text turns about its start point, counter-clockwise by the cell's angle.
        Canvas->setPen(GridQColor(CanvasFont.Color));
        // The move must come before the turn, or the start point itself would swing round the
        // painter's old origin. QPainter turns clockwise for positive angles, so the angle is
        // negated.
        Canvas->translate(tr.topLeft());
        Canvas->rotate(-G->CellAngle);
        Canvas->drawText(QPoint(0, QFontMetrics(font).ascent()), text);
        break;
    }
    case ctPicture:
        if (const QImage* pic = G->Bitmap()) {
            if (W <= 0 || H <= 0)
                break;
            // The aspect ratio is ignored here, so any proportions to be kept must already be in W
            // and H. A picture that has the wanted size is used as it is, without the cost of
            // smooth scaling.
            const QImage shown = pic->size() == QSize(W, H) ? *pic : pic->scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (G->CellTransparent)
                DrawBitmapTransp(Canvas, shown, back, QRect(at, shown.size()));
            else
                Canvas->drawImage(at, shown);
        }
        break;
    case ctFilePicture:
        if (const TFilePicture* pic = G->FilePicture())
            if (W > 0 && H > 0)
                pic->DrawPicture(Canvas, QRect(at, QSize(W, H)));
        break;
    case ctProgress: {
        const int percent = DecorStepPercent(GetCellEx(ACol, ARow));
        const TControlStyle cs = FControlLook->ControlStyle();
        // All of these conditions must hold for the widget style to draw the bar; otherwise
        // DrawProgressLin does it with the graphic's own colours.
        if ((cs == csWinXP || cs == csTheme) && IsWinXP() && FControlLook->ProgressXP()) {
            QStyleOptionProgressBar bar;
            bar.initFrom(this);
            bar.rect = R.adjusted(FControlLook->ProgressMarginX(), FControlLook->ProgressMarginY(),
                                  -FControlLook->ProgressMarginX(), -FControlLook->ProgressMarginY());
            bar.minimum = 0;
            bar.maximum = 100;
            bar.progress = percent;
            bar.state |= QStyle::State_Horizontal;
            // Groove and contents are drawn separately so that the filled part can be inset by 2
            // pixels. No label element is drawn, so this form shows no percentage text of its own.
            style()->drawControl(QStyle::CE_ProgressBarGroove, &bar, Canvas, this);
            bar.rect = bar.rect.adjusted(2, 2, -2, -2);
            style()->drawControl(QStyle::CE_ProgressBarContents, &bar, Canvas, this);
        } else {
            // An extended bar keeps its four colours; a plain one pairs its colours with their inverses.
            const TColor fill = G->Color();
            // With CellBoolean set, CellIndex and CellAngle hold colours, not an index and an
            // angle. Otherwise the missing two are made by flipping the 24 colour bits: 0x0000FF
            // becomes 0xFFFF00.
            const TColor fillText = G->CellBoolean ? TColor(G->CellIndex) : G->FontColor();
            const TColor rest = G->CellBoolean ? G->FontColor() : (fill ^ 0xFFFFFF);
            const TColor restText = G->CellBoolean ? TColor(G->CellAngle) : (G->FontColor() ^ 0xFFFFFF);
            Canvas->setFont(font);
            DrawProgressLin(Canvas, R, fill, fillText, rest, restText, percent, FControlLook->ProgressMarginX(),
                            FControlLook->ProgressMarginY(), back);
        }
        break;
    }
    case ctProgressPie:
        // Unlike the bar, the pie takes its percentage from CellAngle and not from the cell's
        // text; 130 is drawn as 100. Its size is fixed, whatever W and H say.
        DrawProgressPie(Canvas, QRect(at, QSize(20, 20)), G->Color(), std::clamp(G->CellAngle, 0, 100), back);
        break;
    case ctComment:
        if (FCommentColor != platform::clNone) {
            const int right = RectRight(R), top = R.top();
            // With right at 100 and top at 0 the corners are (93, 1), (98, 1) and (98, 6), a
            // triangle with legs of 5 pixels.
            const QPoint corner[] = {{right - 7, top + 1}, {right - 2, top + 1}, {right - 2, top + 6}};
            Canvas->setPen(GridQColor(FCommentColor));
            Canvas->setBrush(GridQColor(FCommentColor));
            Canvas->drawPolygon(corner, 3);
        }
        break;
    case ctButton:
    case ctBitButton: {
        QRect b(at, QSize(W, H));
        // Full alignment overrides the computed origin and size in that direction and leaves one
        // pixel free at either edge of the cell.
        if (G->CellHAlign == haFull)
            b.setLeft(R.left() + 1), b.setRight(R.right() - 1);
        if (G->CellVAlign == vaFull)
            b.setTop(R.top() + 1), b.setBottom(R.bottom() - 1);
        // ButtonRect finds the button again from the position kept here.
        const QRect cell = CellRect(RemapColInv(ACol), ARow);
        // The offset from the cell's corner is packed into one number, dx in the low 16 bits and
        // dy above them: 12 and 3 give 12 + 3 * 65536 = 196620. Limiting dy to 15 bits keeps the
        // shifted value a positive int, which a double holds exactly. Painting therefore changes
        // the graphic, and CellValue is not free for other use in button cells.
        const int dx = std::clamp(b.left() - cell.left(), 0, 0xFFFF), dy = std::clamp(b.top() - cell.top(), 0, 0x7FFF);
        G->CellValue = double(dx | (dy << 16));
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = b;
        // CellBoolean is the pressed state of a button.
        option.state |= G->CellBoolean ? QStyle::State_Sunken : QStyle::State_Raised;
        if (FControlLook->FlatButton())
            option.features |= QStyleOptionButton::Flat;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, Canvas, this);
        QRect label = b.adjusted(2, 1, -2, -1);
        // The glyph takes the left end and the caption is centred in what remains: a glyph 16 wide
        // moves the label's left edge by 20, with 2 pixels on either side of it.
        if (G->CellType == ctBitButton && G->Bitmap() && !G->Bitmap()->isNull()) {
            const QImage& glyph = *G->Bitmap();
            DrawBitmapTransp(Canvas, glyph, platform::clBtnFace,
                             QRect(QPoint(label.left() + 2, label.top() + (label.height() - glyph.height()) / 2), glyph.size()));
            label.setLeft(label.left() + glyph.width() + 4);
        }
        Canvas->setFont(font);
        Canvas->setPen(option.palette.buttonText().color());
        // A narrow button or a wide glyph can make the label's width negative, so it is held at 0
        // before the caption is shortened.
        const QString caption = QFontMetrics(font).elidedText(G->CellText, Qt::ElideRight, std::max(0, label.width()));
        Canvas->drawText(label, Qt::AlignCenter | Qt::TextSingleLine, caption);
        break;
    }
    default:
        break;
    }
    Canvas->restore();
}
