/*
 * Supplies the grid's helpers: sort and footer settings, column filters, the footer strip and the
 * editors placed over cells. The footer settings store a value first and then, if a grid is
 * attached, pass it on as fixed footer counts and repaints. The footer panel holds no cell data;
 * when it paints, it reads the chosen style and asks the grid for widths, colours and cell
 * drawing. The rich editor works in the other direction, growing the current row as its document
 * grows and handing arrow keys and focus back to the grid.
 */
#include "components/grid/core/ProgridSupport.h"

#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>

// --- TSortSettings ---------------------------------------------------------------------------
void TSortSettings::SetSortRow(int Value)
{
    // The check comes before the store, so a rejected value leaves the old row in place. With two
    // fixed rows, 0 and 1 pass and 2 throws. Without a grid there is nothing to compare with and
    // the value is stored as given.
    if (Grid() && Value >= Grid()->FixedRows())
        throw EProGridError(QStringLiteral("Sort row should be smaller than number of fixed rows"));
    FRow = Value;
}

// --- TFloatingFooter -------------------------------------------------------------------------
void TFloatingFooter::SetVisible(bool V)
{
    FVisible = V;
    TProStringGrid* grid = Grid();
    if (!grid)
        return;
    // The last row becomes a fixed footer just when the footer is both visible and of style
    // fsFixedLastRow. The count is overwritten with 1 or 0, so a different number set earlier does
    // not survive this call.
    grid->SetFixedFooters(V && FFooterStyle == fsFixedLastRow ? 1 : 0);
    grid->SetLastRowFooter(FFooterStyle == fsFixedLastRow && V);
    grid->UpdateFooterPanel();
    grid->InvalidateGrid();
}

void TFloatingFooter::SetHeight(int H)
{
    FHeight = H;
    if (Grid())
        Grid()->UpdateFooterPanel();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle S)
{
    FFooterStyle = S;
    if (!Grid())
        return;
    // Uses the same condition as SetVisible; the two must stay in step. Changing the style of a
    // hidden footer therefore reserves no row until it is shown.
    Grid()->SetLastRowFooter(S == fsFixedLastRow && FVisible);
    Grid()->SetFixedFooters(FVisible && S == fsFixedLastRow ? 1 : 0);
    Grid()->InvalidateGrid();
    // The panel is a widget of its own, so it gets its own repaint request besides the grid's.
    Invalidate();
}

void TFloatingFooter::Invalidate()
{
    if (Grid() && Grid()->FooterPanel())
        Grid()->FooterPanel()->update();
}

TColumnCalcType TFloatingFooter::GetColumnCalc(int ACol) const
{
    // The calculation type lives in the properties of the cell in the last row, not in this
    // object. A cell without properties, or a footer without a grid, reports acNONE.
    const TCellProperties* p = Grid() ? Grid()->GetGridObject(ACol, Grid()->RowCount() - 1) : nullptr;
    return p ? p->CalcType : acNONE;
}

void TFloatingFooter::SetColumnCalc(int ACol, TColumnCalcType Calc)
{
    TProStringGrid* grid = Grid();
    // Without rows there is no cell to hold the setting, so the request is dropped.
    if (!grid || grid->RowCount() == 0)
        return;
    // GetCellProperties is used here, not GetGridObject, whose result can be null. The row is
    // looked up on each call, so the setting is found again as long as its cell is in the last
    // row.
    grid->GetCellProperties(ACol, grid->RowCount() - 1)->CalcType = Calc;
    grid->UpdateCell(ACol, grid->RowCount() - 1);
}

// --- TFilter ---------------------------------------------------------------------------------
TFilterData* TFilter::Add()
{
    // The list owns the item and the caller must not delete the returned pointer. Items are
    // allocated separately, so growth of the list does not move them.
    FItems.push_back(std::make_unique<TFilterData>());
    return FItems.back().get();
}

TFilterData* TFilter::Insert(int)
{
    return Add();
}

// Finds or creates: asking for a column that has no filter adds an item for it, so this is no pure
// query. If several items name the same column, the first one wins.
TFilterData* TFilter::GetColFilter(int ACol)
{
    for (const auto& item : FItems)
        if (item->Column == ACol)
            return item.get();
    TFilterData* item = Add();
    // The cast keeps 16 bits, so ACol must lie between 0 and 65535 for a later call to find this
    // item.
    item->Column = quint16(ACol);
    return item;
}

// --- TFooterPanel ----------------------------------------------------------------------------
TFooterPanel::TFooterPanel(TProStringGrid* grid) : QWidget(grid), FGrid(grid)
{
    // Background filling can stay off because the paint methods cover the full width themselves,
    // footer colour up to the columns' end and grid colour beyond.
    setAutoFillBackground(false);
    resize(0, 0);
    hide();
}

// Replaces tags of the form <#n> by the text of column n in the current row: "Name: <#2>" becomes
// "Name: Ann" if that cell holds "Ann". A closed tag without a valid number disappears, and an
// unclosed one is copied as ordinary text.
QString TFooterPanel::HTMLColReplace(const QString& Template) const
{
    QString result;
    qsizetype i = 0;
    while (i < Template.size()) {
        if (Template.mid(i, 2) == QLatin1String("<#")) {
            const qsizetype close = Template.indexOf(QLatin1Char('>'), i + 2);
            if (close > 0) {
                bool ok = false;
                const int col = Template.mid(i + 2, close - i - 2).toInt(&ok);
                if (ok)
                    result += FGrid->Cells(col, FGrid->Row());
                // Scanning resumes behind the tag in the template. Inserted cell text goes
                // straight to the result, so a tag inside a cell is not expanded.
                i = close + 1;
                continue;
            }
        }
        result += Template[i++];
    }
    return result;
}

int TFooterPanel::PreviewWidth() const
{
    int width = FGrid->FixedColsWidth();
    for (int c = FGrid->LeftCol(); c < FGrid->ColCount(); ++c)
        width += FGrid->ColWidths(c);
    // The local width hides the method, hence this->. With 40 of fixed columns and 300 of scrolled
    // ones the result is 340 in a panel of 500, but 300 in a panel of 300.
    return std::min(width, this->width());
}

void TFooterPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Points to a painter on the stack and is valid just during this event; it is cleared before
    // the painter goes away.
    FCanvas = &p;
    switch (FGrid->FloatingFooter()->FooterStyle()) {
    case fsFixedLastRow: PaintLastRow(p); break;
    case fsColumnPreview: PaintColPreview(p); break;
    case fsCustomPreview: PaintCustomPreview(p); break;
    }
    FCanvas = nullptr;
}

void TFooterPanel::PaintLastRow(QPainter& p)
{
    const int area = PreviewWidth();
    p.fillRect(0, 0, area, height(), GridQColor(FGrid->FloatingFooter()->Color()));
    p.fillRect(area, 0, width() - area, height(), GridQColor(FGrid->Color()));
    const int row = FGrid->RowCount() - 1;
    if (row < 0)
        return;
    auto paintColumn = [&](int col, int x) {
        const int w = FGrid->ColWidths(col);
        // The white lines at the left and top edges belong to the soft look without the flat
        // setting. The grey right edge depends on the vertical line option alone.
        const bool soft = FGrid->Look() == glSoft && !FGrid->Flat();
        if (FGrid->HasOption(goFixedVertLine) && soft) {
            p.setPen(GridQColor(platform::clWhite));
            p.drawLine(x, 0, x, height() - 1);
        }
        if (FGrid->HasOption(goFixedHorzLine) && soft) {
            p.setPen(GridQColor(platform::clWhite));
            p.drawLine(x, 0, x + w - 1, 0);
        }
        if (FGrid->HasOption(goFixedVertLine)) {
            p.setPen(GridQColor(platform::clGray));
            p.drawLine(x + w - 1, 0, x + w - 1, height() - 1);
        }
        // A block paints once, from its first display column, over all its display columns.
        const TGridRect block = FGrid->DisplayBlock(col, row);
        // Grid lines are already drawn at this point, so they appear under later columns of a
        // block too. A block that began in a row above is not painted here.
        if (block.Left != col || block.Top != row)
            return;
        // For a block over columns 2 to 4 with widths 50, 60 and 70, column 2 paints one cell 180
        // wide, and columns 3 and 4 return above.
        int blockWidth = 0;
        for (int c = col; c <= block.Right && c < FGrid->ColCount(); ++c)
            blockWidth += FGrid->ColWidths(c);
        FGrid->PaintFooterCell(&p, col, row, QRect(x, 0, blockWidth, height()), 0);
    };
    int x = 0;
    for (int c = 0; c < FGrid->FixedCols(); ++c) {
        paintColumn(c, x);
        x += FGrid->ColWidths(c);
    }
    // Scrolled columns follow the fixed ones directly, starting at LeftCol, and stop at the
    // panel's right edge.
    for (int c = FGrid->LeftCol(); c < FGrid->ColCount() && x < width(); ++c) {
        paintColumn(c, x);
        x += FGrid->ColWidths(c);
    }
}

void TFooterPanel::PaintPreviewFrame(QPainter& p, int area)
{
    p.fillRect(0, 0, area, height(), GridQColor(FGrid->FloatingFooter()->Color()));
    // White at the top and left and grey at the bottom and right give a raised edge. Line ends are
    // inclusive, hence the - 1.
    p.setPen(GridQColor(platform::clWhite));
    p.drawLine(0, 0, area - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(GridQColor(platform::clGray));
    p.drawLine(0, height() - 1, area - 1, height() - 1);
    p.drawLine(area - 1, 0, area - 1, height() - 1);
    p.fillRect(area, 0, width() - area, height(), GridQColor(FGrid->Color()));
}

void TFooterPanel::PaintColPreview(QPainter& p)
{
    const int area = PreviewWidth();
    PaintPreviewFrame(p, area);
    // The selection text colour is grid-wide state, and the cell drawn here is in the current row.
    // Black applies to this one call, after which the old colour must be put back. The rectangle
    // is inset by 1 to spare the frame.
    const TColor saved = FGrid->SelectionTextColor();
    FGrid->SetSelectionTextColor(platform::clBlack);
    FGrid->PaintFooterCell(&p, FGrid->FloatingFooter()->Column(), FGrid->Row(), QRect(1, 1, area - 2, height() - 2), 0);
    FGrid->SetSelectionTextColor(saved);
}

void TFooterPanel::PaintCustomPreview(QPainter& p)
{
    const int area = PreviewWidth();
    PaintPreviewFrame(p, area);
    // The template is drawn with its column tags replaced; mini-HTML rendering of the result
    // comes with the grid's HTML renderer.
    p.setPen(GridQColor(platform::clBlack));
    p.drawText(QRect(2, 2, area - 4, height() - 4), Qt::AlignLeft | Qt::AlignTop,
               HTMLColReplace(FGrid->FloatingFooter()->CustomTemplate()));
}

// --- TProRichEdit ----------------------------------------------------------------------------
TProRichEdit::TProRichEdit(TProStringGrid* grid, bool editing)
    : QTextEdit(grid->viewport()), FGrid(grid), FEditing(editing)
{
    setFrameShape(QFrame::NoFrame);
    hide();
    // The layout reports a new size whenever the text needs a different one. Passing this as
    // context ends the connection when the editor is destroyed.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) { RequestResize(size.toSize()); });
}

void TProRichEdit::RequestResize(const QSize& requested)
{
    // An editor not used for editing serves to measure: it records the size its document asks for
    // and leaves the grid alone.
    if (!FEditing) {
        FRequestedSize = requested;
        return;
    }
    if (FLocked || !FGrid->SizeWhileTyping()->Height())
        return;
    const int row = FGrid->Row();
    const QRect cell = FGrid->CellRect(FGrid->Col(), row);
    // The row grows and does not shrink, and just while the text still ends above the bottom of
    // the viewport. A request for 40 sets the editor to 44 and the row to 45, so a repeat of 40
    // changes nothing.
    if (requested.height() > FGrid->RowHeights(row) && cell.top() + requested.height() < FGrid->viewport()->height()) {
        resize(width(), requested.height() + 4);
        FGrid->SetRowHeights(row, requested.height() + 5);
        if (FGrid->OnEndRowSize)
            FGrid->OnEndRowSize(FGrid, row);
    }
}

void TProRichEdit::focusOutEvent(QFocusEvent* event)
{
    // The editor hides when the focus went to the grid itself; if another widget took it, the
    // editor stays visible.
    if (FEditing && QApplication::focusWidget() == FGrid)
        hide();
    QTextEdit::focusOutEvent(event);
}

void TProRichEdit::SetSelOffset(int alignment)
{
    QTextCharFormat format;
    // Vertical alignment is the one property set, so merging leaves the font, colour and other
    // formatting of the selection as they were.
    format.setVerticalAlignment(QTextCharFormat::VerticalAlignment(alignment));
    textCursor().mergeCharFormat(format);
}

void TProRichEdit::SelNormal() { SetSelOffset(QTextCharFormat::AlignNormal); }
void TProRichEdit::SelSubscript() { SetSelOffset(QTextCharFormat::AlignSubScript); }
void TProRichEdit::SelSuperscript() { SetSelOffset(QTextCharFormat::AlignSuperScript); }
bool TProRichEdit::IsSelNormal() const
{
    // The cursor reports the format of a single character, normally the one before its position,
    // so a mixed selection is judged by that character alone.
    return textCursor().charFormat().verticalAlignment() == QTextCharFormat::AlignNormal;
}
bool TProRichEdit::IsSelSubscript() const
{
    return textCursor().charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript;
}
bool TProRichEdit::IsSelSuperscript() const
{
    return textCursor().charFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript;
}

void TProRichEdit::keyPressEvent(QKeyEvent* event)
{
    QTextEdit::keyPressEvent(event);
    // With wrapping or multiline cells, the arrows must move between lines of the text. Otherwise
    // they leave the cell: focus goes to the grid first, which lets focusOutEvent hide the editor,
    // and then the grid handles the key.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !FGrid->WordWrap() &&
        !FGrid->Multilinecells()) {
        FGrid->setFocus();
        FGrid->HandleKey(event->key(), event->modifiers());
    }
}

// --- cell controls ---------------------------------------------------------------------------
void TControlEdit::keyPressEvent(QKeyEvent* event)
{
    // The base class runs first, so handlers of returnPressed finish before the focus goes.
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        clearFocus(); // ends the edit as a focus loss does
}

void TControlCombo::keyPressEvent(QKeyEvent* event)
{
    // The combo box handles the key before the focus is given up, so its own response to Return is
    // not cut off.
    QComboBox::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        clearFocus();
}
