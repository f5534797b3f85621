/*
 * Draws and runs a line edit with a button inside its right edge, and a variant that keeps a unit
 * beside the number. A left press travels from the speed button through its holder to the virtual
 * BtnClick, which fires OnClickBtn or opens the unit menu; F4 joins at the same point. Button
 * width, unit space and frame together determine where the text may run, so changes of size or
 * alignment end in SetEditRect, which turns that area into text margins. Keyboard, middle-click
 * and context-menu clipboard actions pass one common permission test.
 */
#include "components/grid/editors/Psgedit.h"

#include "components/grid/core/Proxpvs.h"
#include "components/grid/editors/EditorEdges.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

// ---- TProSpeedButton

void TProSpeedButton::enterEvent(QEnterEvent* event)
{
    TSpeedButton::enterEvent(event);
    // Hot alters the picture in the themed branch of paintEvent alone; the repaint shows it at
    // once.
    Hot = true;
    update();
}

void TProSpeedButton::leaveEvent(QEvent* event)
{
    TSpeedButton::leaveEvent(event);
    Hot = false;
    update();
}

// IsWinXP takes precedence over Flat: the themed look is tried first, then the classic push
// button, then the flat edge. Glyph and caption are painted over whichever background was chosen.
void TProSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    platform::TRect r{0, 0, width(), height()};
    const bool pressed = IsPressed();
    if (IsWinXP) {
        HTHEME theme = OpenThemeData(parentWidget() ? parentWidget() : this, QStringLiteral("button"));
        DrawThemeBackground(theme, &painter, 1, pressed ? 3 : (Hot ? 2 : 1), r.ToQRect(), nullptr);
        CloseThemeData(theme);
    } else if (!Flat) {
        editors::DrawFrameControl(painter, r, editors::FrameKind::ButtonPush, pressed, false, isEnabled());
    } else {
        editors::DrawEdge(painter, r, pressed ? editors::BDR_SUNKENOUTER : editors::BDR_RAISEDINNER,
                          editors::BF_RECT | editors::BF_MIDDLE);
    }
    // Glyph and caption move one pixel right and down while the button is held, so that it looks
    // pressed.
    const int shift = isDown() ? 1 : 0;
    PaintGlyph(painter, shift);
    if (!text().isEmpty()) {
        painter.setPen(platform::ToQColor(isEnabled() ? platform::clBtnText : platform::clGrayText));
        const QFontMetrics fm(font());
        // Drawing at a point places the baseline, so the ascent is added to put the top of the
        // text 2 pixels down: an ascent of 11 gives a baseline at 13, or 14 while held.
        painter.drawText(QPoint(2 + shift, 2 + shift + fm.ascent()), text());
    }
}

// ---- TPsgEditButton

TPsgEditButton::TPsgEditButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    Button = new TProSpeedButton(this);
    Button->OnClick = [](QObject*) {}; // the holder reports the press, not the release
    Button->OnMouseDown = [this](QObject* sender, platform::TMouseButton b, platform::TShiftState, int, int) {
        BtnMouseDown(sender, b);
    };
    Button->setVisible(true);
    SetBounds(0, 0, 20, 25);
}

void TPsgEditButton::SetFlat(bool flat)
{
    Button->Flat = flat;
    Button->update();
}

void TPsgEditButton::AdjustSize(int& w, int& h)
{
    w = std::max(w, 15);
    Button->setGeometry(0, 0, w, h);
}

void TPsgEditButton::SetBounds(int left, int top, int width, int height)
{
    AdjustSize(width, height);
    setGeometry(left, top, width, height);
}

// Catches sizes set without SetBounds. A holder made 10 wide is resized to 15; that raises a
// second event in which nothing differs, so the recursion ends there.
void TPsgEditButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    int w = width(), h = height();
    AdjustSize(w, h);
    if (w != width() || h != height())
        resize(w, h);
}

// Runs on the press, so OnClick is called before the focus moves. With a focus control set the
// holder does not take the focus itself, even if that control cannot. Focus is a QPointer and
// turns null when the control is destroyed.
void TPsgEditButton::BtnMouseDown(QObject* sender, platform::TMouseButton button)
{
    if (button != platform::mbLeft)
        return;
    if (sender == Button && OnClick)
        OnClick(this);
    QWidget* focus = Focus.data();
    if (focus) {
        if (focus->focusPolicy() != Qt::NoFocus && focus->isEnabled() && !focus->hasFocus())
            focus->setFocus(Qt::MouseFocusReason);
    } else if (TabStop() && !hasFocus() && isEnabled()) {
        setFocus(Qt::MouseFocusReason);
    }
}

// ---- TPsgEditBtn

namespace {
// The pixels a line edit keeps between its text margins and its text, on either side.
constexpr int kLineEditInner = 2;
}

TPsgEditBtn::TPsgEditBtn(QWidget* parent) : QLineEdit(parent)
{
    Button = new TPsgEditButton(this);
    Button->SetBounds(0, 0, 18, 18);
    Button->setVisible(true);
    Button->SetFocusControl(this);
    // Through the virtual BtnClick, so the unit edit's menu replaces the click.
    Button->OnClick = [this](QObject*) { BtnClick(this); };
    setText(QStringLiteral("0"));
    PlaceButton();
}

// A negative size counts as 0. The space is taken from the text area, between the text and the
// button.
void TPsgEditBtn::SetUnitSize(int size)
{
    UnitSizeValue = std::max(0, size);
    SetEditRect();
    update();
}

void TPsgEditBtn::SetRightAlign(bool value)
{
    if (value == RightAlignValue)
        return;
    RightAlignValue = value;
    setAlignment(value ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    SetEditRect();
}

// The holder raises widths below 15, so PlaceButton must run afterwards with the real width to
// keep the button at the right edge and move the end of the text.
void TPsgEditBtn::SetButtonWidth(int width)
{
    Button->SetBounds(Button->x(), Button->y(), width, Button->height());
    PlaceButton();
}

void TPsgEditBtn::SetIsWinXP(bool value)
{
    Button->Button->IsWinXP = value;
    Button->Button->update();
}

// For a framed edit 120 wide with a button of 18 and a unit space of 20, the client width is 116
// and the area ends at 116 - 18 - 3 - 20 = 75. The unit is painted from that point on.
platform::TRect TPsgEditBtn::EditRect() const
{
    const int edge = hasFrame() ? 1 : 2;
    return {edge, edge, ClientWidth() - Button->width() - 3 - UnitSizeValue, ClientHeight() + 1};
}

void TPsgEditBtn::SetEditRect()
{
    // EditRect is counted inside the 2-pixel border; the line edit's text margins are counted
    // from the contents rectangle its style leaves inside its own frame, and it keeps a further
    // kLineEditInner pixels on either side. The margins are what lies between, so the text runs
    // exactly across EditRect, up to the unit's place, whatever the style's frame.
    const platform::TRect r = EditRect();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int textLeft = FrameWidth() + r.Left;
    const int textRight = FrameWidth() + r.Right;
    // Continuing that example with style contents from 2 to 117: the left margin would be 3 - 2 -
    // 2 = -1 and becomes 0, the right one is 118 - 2 - 77 = 39.
    const int left = std::max(0, textLeft - contents.left() - kLineEditInner);
    const int right = std::max(0, contents.right() + 1 - kLineEditInner - textRight);
    setTextMargins(left, 0, right, 0);
}

// The font's own height plus a quarter of the smaller of the two heights: own 16 and system 20
// give 20, own 24 and system 16 give 28.
int TPsgEditBtn::GetMinHeight() const
{
    const int system = QFontMetrics(QApplication::font()).height();
    const int own = QFontMetrics(font()).height();
    return own + std::min(system, own) / 4;
}

// A framed edit 120 wide with an 18-pixel button puts it at 2 + 120 - 18 - 5 = 99, leaving 3
// pixels to the right edge. The height is kept at 1 or more for very low edits.
void TPsgEditBtn::PlaceButton()
{
    const int frame = FrameWidth();
    const int d = hasFrame() ? 5 : 1;
    Button->SetBounds(frame + width() - Button->width() - d, frame, Button->width(), std::max(1, height() - d));
    SetEditRect();
}

void TPsgEditBtn::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The nested resize raises its own event, which places the button, so this one stops here.
    if (height() < GetMinHeight()) {
        resize(width(), GetMinHeight());
        return;
    }
    PlaceButton();
}

void TPsgEditBtn::BtnClick(QObject*)
{
    if (OnClickBtn)
        OnClickBtn(this);
}

// Paste and cut are caught before QLineEdit sees them, since its own shortcuts would ignore
// EditorEnabled. Tab, Enter and Escape do not count as typing and pass even when typing is off. F4
// calls the virtual BtnClick after the base has had the key.
void TPsgEditBtn::keyPressEvent(QKeyEvent* event)
{
    if (editors::IsPasteOrCut(event)) {
        event->matches(QKeySequence::Paste) ? PasteFromClipboard() : CutToClipboard();
        event->accept();
        return;
    }
    const QChar typed = editors::TypedChar(event);
    const bool typesText = !typed.isNull() && typed.unicode() != 13 && typed.unicode() != 27
                           && typed.unicode() != 9 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typesText && !EditorEnabled) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_F4)
        BtnClick(this);
}

void TPsgEditBtn::inputMethodEvent(QInputMethodEvent* event)
{
    // An input method types too: its committed text is dropped while typing is not allowed.
    if (!EditorEnabled && !event->commitString().isEmpty()) {
        // The composition text still goes through, so the input method's display stays in step;
        // only the committed text is left out.
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&filtered);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TPsgEditBtn::PasteFromClipboard()
{
    if (ClipboardAllowed())
        paste();
}

void TPsgEditBtn::CutToClipboard()
{
    if (ClipboardAllowed())
        cut();
}

// QLineEdit pastes the mouse selection when the middle button is released, so that release is
// withheld while pasting is not allowed.
void TPsgEditBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (editors::IsMiddlePaste(event) && !ClipboardAllowed())
        return;
    QLineEdit::mouseReleaseEvent(event);
}

void TPsgEditBtn::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!ClipboardAllowed())
        editors::DisablePasteAndCut(menu);
    // popup returns at once and the caller owns the standard menu, so the menu has to delete
    // itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TPsgEditBtn::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A click sets the caret itself, and selecting everything would undo that. A press on the
    // inner button gives the focus with the same reason and also leaves the selection alone.
    const bool mouseDown = QApplication::mouseButtons() & Qt::LeftButton && event->reason() == Qt::MouseFocusReason;
    // Selected from the end back to the start: the caret at the start keeps a text wider than
    // the field scrolled to its first character, where a right-aligned number would otherwise
    // show only its last digits.
    if (AutoSelect && !mouseDown)
        setSelection(int(text().size()), -int(text().size()));
}

// ---- TPsgUnitEditBtn

TPsgUnitEditBtn::TPsgUnitEditBtn(QWidget* parent) : TPsgEditBtn(parent)
{
    SetUnitSize(20);
    SetRightAlign(true);
}

void TPsgUnitEditBtn::SetUnitID(const QString& unit)
{
    UnitIDValue = unit;
    update();
}

void TPsgUnitEditBtn::SetUnits(const QStringList* units)
{
    if (units)
        Units = *units;
}

// Replaces the base click without calling it, so OnClickBtn is not fired for a unit edit. A menu
// still open is closed before the new one is built.
void TPsgUnitEditBtn::BtnClick(QObject*)
{
    if (Menu)
        Menu->close();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < Units.size(); ++i) {
        QAction* action = menu->addAction(Units[i]);
        // Ids start at 1, so the first unit is command 1; each action captures its own copy.
        const int id = i + 1;
        connect(action, &QAction::triggered, this, [this, id] { UnitCommand(id); });
    }
    // The QPointer becomes null once the menu has deleted itself, which is how UnitMenu reports
    // that none is open.
    Menu = menu;
    // Below the client area, its left edge 15 pixels left of the client's right edge.
    MenuPos = mapToGlobal(QPoint(FrameWidth() + ClientWidth() - 15, FrameWidth() + ClientHeight()));
    menu->popup(MenuPos);
}

int TPsgUnitEditBtn::NumberShortfall() const
{
    // The text runs across EditRect inside the line edit's own inner pixels; one more for the caret.
    const platform::TRect r = EditRect();
    // An EditRect 74 wide leaves 74 - 4 - 1 = 69 pixels; a number 80 wide is then 11 short.
    const int room = r.Width() - 2 * kLineEditInner - 1;
    return std::max(0, fontMetrics().horizontalAdvance(text()) - room);
}

QMenu* TPsgUnitEditBtn::UnitMenu() const
{
    return qobject_cast<QMenu*>(Menu.data());
}

void TPsgUnitEditBtn::UnitCommand(int id)
{
    // An open menu keeps the ids it was built with while Units may be replaced, so the range is
    // checked against the present list.
    if (id < 1 || id > Units.size())
        return;
    SetUnitID(Units[id - 1]);
}

void TPsgUnitEditBtn::paintEvent(QPaintEvent* event)
{
    TPsgEditBtn::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(platform::ToQColor(isEnabled() ? platform::clWindowText : platform::clGrayText));
    // The same sum as the right end of EditRect, moved by the frame. The two must change together,
    // or number and unit would overlap.
    const int left = FrameWidth() + ClientWidth() - Button->width() - 3 - UnitSize();
    const QRect r(left, FrameWidth() + 2, UnitSize(), ClientHeight() - 2);
    painter.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, UnitID());
}
