/*
 * Implements small helper objects: integer lists that report edits through a callback, a sort list
 * built on them, a lookup of widgets by cell, a picture kept by file name, and two frameless popup
 * widgets. The sort list packs a column and its direction into one integer and edits through Add
 * and SetInteger, so its changes reach the same OnChange callback. Integer lists can be written as
 * comma text and read back, which refills them value by value. The picture reads its file once to
 * learn the size and again at each draw. Both popups start hidden and paint themselves once shown.
 */
#include "components/grid/core/Proobj.h"

#include "components/grid/core/GridColor.h"
#include "components/grid/core/ProutilDraw.h"
#include "platform/NumberFormat.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegion>
#include <QPolygon>
#include <algorithm>

// --- TIntList --------------------------------------------------------------------------------
void TIntList::Changed()
{
    if (OnChange)
        OnChange(this, FCol, FRow);
}

int TIntList::Add(int Value)
{
    FItems.push_back(Value);
    Changed();
    return Count() - 1;
}

// Index must name an existing entry, as erase does not check it; SetInteger goes through at(),
// which throws when out of range.
void TIntList::Delete(int Index)
{
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TIntList::Insert(int Index, int Value)
{
    // The index is clamped, so one past the end appends and a negative one inserts at the front.
    FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), Value);
}

void TIntList::SetInteger(int Index, int Value)
{
    FItems.at(static_cast<size_t>(Index)) = Value;
    Changed();
}

int TIntList::IndexOf(int Value) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Value);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// ToIndex is the final position of the value, counted after its removal: moving 0 to 2 in 1,2,3,4
// gives 2,3,1,4. Indexes outside the list leave it unchanged.
void TIntList::Move(int FromIndex, int ToIndex)
{
    if (FromIndex < 0 || FromIndex >= Count() || ToIndex < 0 || ToIndex >= Count() || FromIndex == ToIndex)
        return;
    const int v = FItems[static_cast<size_t>(FromIndex)];
    FItems.erase(FItems.begin() + FromIndex);
    FItems.insert(FItems.begin() + ToIndex, v);
}

QString TIntList::GetStrValue() const
{
    QStringList parts;
    for (int v : FItems)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

namespace {
// Comma text: parts separated by commas (or blanks outside quotes), a part may be quoted.
QStringList SplitCommaText(const QString& text)
{
    QStringList parts;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] { while (i < n && text[i] <= QLatin1Char(' ')) ++i; };
    skipBlanks();
    while (i < n) {
        QString part;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    // A doubled quote inside a quoted part stands for one quote character and does
                    // not end the part.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) { part += QLatin1Char('"'); i += 2; continue; }
                    ++i;
                    break;
                }
                part += text[i++];
            }
        } else {
            while (i < n && text[i] > QLatin1Char(' ') && text[i] != QLatin1Char(','))
                part += text[i++];
        }
        parts << part;
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            // A trailing comma announces one more part: "1," gives "1" and an empty part. The loop
            // would end here without adding it.
            if (i >= n)
                parts << QString();
        }
    }
    return parts;
}
} // namespace

// The old values are dropped first, then each number goes through Add, so OnChange fires once per
// value while the list is still filling.
void TIntList::SetStrValue(const QString& Text)
{
    const QStringList parts = SplitCommaText(Text);
    FItems.clear();
    for (const QString& part : parts) {
        const qint64 v = platform::StrToInt(part);
        // StrToInt gives 64 bits, so the range is checked before narrowing. INT_MIN itself must
        // pass: it is how a sort list stores column 0 descending.
        if (v < INT_MIN || v > INT_MAX)
            throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(part));
        Add(int(v));
    }
}

// --- TSortIndexList --------------------------------------------------------------------------
namespace {
// The top bit marks a descending column and the lower 31 bits hold the column number. Column 3
// descending is 0x80000003, which is negative when read as an int.
constexpr quint32 kDescending = 0x80000000u;
}

void TSortIndexList::AddIndex(int ACol, bool Ascending)
{
    quint32 v = quint32(ACol) & ~kDescending;
    if (!Ascending)
        v |= kDescending;
    Add(int(v));
}

// The direction bit is masked off, so a column is found whichever way it sorts. If a column was
// added twice, the first entry is returned.
int TSortIndexList::FindIndex(int ACol) const
{
    for (int i = 0; i < Count(); ++i)
        if (int(quint32(FItems[size_t(i)]) & ~kDescending) == ACol)
            return i;
    return -1;
}

int TSortIndexList::GetSortColumns(int Index) const
{
    return int(quint32(GetInteger(Index)) & ~kDescending);
}

void TSortIndexList::SetSortColumns(int Index, int ACol)
{
    // Keeps the direction bit of the entry and replaces only the column.
    const quint32 v = (quint32(GetInteger(Index)) & kDescending) | (quint32(ACol) & ~kDescending);
    SetInteger(Index, int(v));
}

bool TSortIndexList::GetSortDirections(int Index) const
{
    return (quint32(GetInteger(Index)) & kDescending) == 0;
}

void TSortIndexList::SetSortDirections(int Index, bool Ascending)
{
    quint32 v = quint32(GetInteger(Index));
    v = Ascending ? (v & ~kDescending) : (v | kDescending);
    SetInteger(Index, int(v));
}

// Flips only the direction bit, so a second toggle restores the entry. A column not in the list is
// ignored.
void TSortIndexList::ToggleIndex(int ACol)
{
    const int i = FindIndex(ACol);
    if (i >= 0)
        SetInteger(i, int(quint32(GetInteger(i)) ^ kDescending));
}

// --- TControlList ----------------------------------------------------------------------------
void TControlList::AddControl(int ACol, int ARow, QWidget* Control)
{
    FItems.push_back(std::make_unique<TControlItem>(TControlItem{ACol, ARow, Control}));
}

int TControlList::ControlIndex(int ACol, int ARow) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->Col == ACol && FItems[size_t(i)]->Row == ARow)
            return i;
    return -1;
}

// Entries after the removed one move down by one, so an index from ControlIndex must be looked up
// again after a removal.
void TControlList::RemoveControl(int Index)
{
    FItems.erase(FItems.begin() + Index);
}

// --- TFilePicture ----------------------------------------------------------------------------
void TFilePicture::SetFileName(const QString& Name)
{
    FFilename = Name;
    // The size is cleared before reading, so an empty name or an unreadable file leaves 0 by 0 and
    // not the size of the previous picture. The new name stays stored even when the exception is
    // raised.
    FWidth = 0;
    FHeight = 0;
    if (Name.isEmpty())
        return;
    const QImage picture(Name);
    if (picture.isNull())
        throw EInvalidGraphic("Cannot read the picture " + Name.toStdString());
    FWidth = picture.width();
    FHeight = picture.height();
}

void TFilePicture::DrawPicture(QPainter* Canvas, const QRect& Rect) const
{
    if (FFilename.isEmpty())
        return;
    // Read from disk on each draw and scaled to fill Rect. A file that can no longer be read draws
    // nothing, without an exception.
    const QImage picture(FFilename);
    if (!picture.isNull())
        Canvas->drawImage(Rect, picture);
}

void TFilePicture::Assign(const TFilePicture& Source)
{
    FFilename = Source.FFilename;
    FWidth = Source.FWidth;
    FHeight = Source.FHeight;
}

// --- TArrowWindow ----------------------------------------------------------------------------
std::vector<QPoint> TArrowWindow::ArrowShape(TArrowDirection Direction)
{
    switch (Direction) {
    case arrUp: return {{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}};
    case arrDown: return {{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}};
    case arrLeft: return {{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}};
    case arrRight: return {{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}};
    }
    return {};
}

TArrowWindow::TArrowWindow(QWidget* Owner, TArrowDirection Direction)
    : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint), FDirection(Direction)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    const auto shape = ArrowShape(Direction);
    const QPolygon polygon(QList<QPoint>(shape.begin(), shape.end()));
    const QRect box = polygon.boundingRect();
    // The outlines start at 0, so the largest coordinate plus one is the size: the up arrow
    // reaches 10 and 9 and gets an 11 by 10 window. The mask then cuts the window to the outline,
    // so paintEvent can simply fill the whole rectangle.
    resize(box.right() + 1, box.bottom() + 1);
    setMask(QRegion(polygon));
    hide();
}

void TArrowWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), GridQColor(Color));
}

// --- TPopupButton ----------------------------------------------------------------------------
TPopupButton::TPopupButton(QWidget* Owner)
    : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Showing the button must not take the focus from the window in use. Being disabled, it also
    // gets no mouse or key input of its own.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setEnabled(false);
    hide();
}

void TPopupButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), GridQColor(platform::clBtnFace));
    QRect r = rect();
    // The gradient covers the plain face only when a start colour is set; clNone keeps the face
    // colour.
    if (ColorStart != platform::clNone)
        DrawGradient(&p, platform::ColorToRGB(ColorStart), platform::ColorToRGB(ColorEnd), 64, r, false);
    if (!NoFrame) {
        // White on the top and left, grey on the right and bottom, makes the button look raised.
        // The grey lines come last and so own the shared corners.
        p.setPen(GridQColor(platform::clWhite));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(GridQColor(platform::clGray));
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    p.setPen(palette().color(QPalette::ButtonText));
    // A caption wider than the button is cut at the right with an ellipsis.
    const QString text = p.fontMetrics().elidedText(Caption, Qt::ElideRight, r.width());
    p.drawText(r, Qt::AlignCenter, text);
}
