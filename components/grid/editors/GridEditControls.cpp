// The editor controls that end an edit by keys of their own: the check box, the push button and
// the date picker.
#include "components/grid/editors/GridEditControls.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/editors/GridEditLeaveCell.h"
#include "platform/DateParse.h"
#include "platform/DateTime.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool IsGridArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

// The class library's date and time patterns ("m/d/yyyy", "h:nn:ss AMPM") as the picker shows
// them; the picker's text is only shown, the cell's text is always made by platform/.
QString PickerDisplayFormat(const QString& pattern, bool time)
{
    // Worked example: for a time, "h:nn:ss AMPM" becomes "h:mm:ss AP"; for a date, "m/d/yyyy"
    // becomes "M/d/yyyy". Qt reads "M" as month and "m" as minute, so the meaning of an "m" in the
    // pattern depends on the time flag, while "n" is minutes in both cases.
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Tested before the single letters, as the two M's of the marker would otherwise be turned
        // into minutes or months. The marker is four characters long: three are skipped here and
        // the fourth by the loop.
        if (pattern.mid(i, 4).compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0) {
            out += QLatin1String("AP");
            i += 3;
        } else if (c == QLatin1Char('m') || c == QLatin1Char('M')) {
            out += time ? QLatin1Char('m') : QLatin1Char('M');
        } else if (c == QLatin1Char('n') || c == QLatin1Char('N')) {
            out += QLatin1Char('m');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// --- check box -------------------------------------------------------------------------------
TGridCheckBox::TGridCheckBox(QWidget* Owner)
    : QCheckBox(static_cast<QWidget*>(nullptr)), Grid(editors::GridOfOwner(Owner))
{
    // The base is built without a parent and joins the viewport only once GridOfOwner has accepted
    // the owner. As a child of the viewport it is placed in the viewport's coordinates.
    setParent(Grid->viewport());
    setAutoFillBackground(true);
    hide();
}

// TakeDown gives the focus back to the grid before it hides the control, so this handler also runs
// while a check box edit is being taken down, not only when the user clicks elsewhere.
void TGridCheckBox::focusOutEvent(QFocusEvent* event)
{
    Grid->HideInplaceEdit();
    QCheckBox::focusOutEvent(event);
}

void TGridCheckBox::mousePressEvent(QMouseEvent* event)
{
    // The press toggles at once; the framework's own toggle on release is not wanted.
    if (event->button() == Qt::LeftButton) {
        setChecked(!isChecked());
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QCheckBox::mousePressEvent(event);
}

void TGridCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QCheckBox::mouseReleaseEvent(event);
}

// Space toggles on the press, and keyReleaseEvent swallows its release so that the base class does
// not act on it. Keys that do not end the edit go to the base class.
void TGridCheckBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space) {
        setChecked(!isChecked());
        event->accept();
        return;
    }
    const bool ending = editors::IsEnterKey(key) || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                        key == Qt::Key_End || IsGridArrowKey(key);
    if (!ending) {
        QCheckBox::keyPressEvent(event);
        return;
    }
    // After the hide only this local pointer, the key and the event are used, none of the
    // control's own members.
    TProStringGrid* grid = Grid;
    grid->HideInplaceEdit();
    grid->setFocus();
    // Enter moves on through AdvanceEdit, whose last argument turns false while Shift is held. Up
    // and Down are replayed to the grid; Left, Right, Page Up, Page Down and End just close the
    // edit.
    if (editors::IsEnterKey(key))
        grid->AdvanceEdit(grid->Col(), grid->Row(), false, true, !(event->modifiers() & Qt::ShiftModifier));
    else if (key == Qt::Key_Up || key == Qt::Key_Down)
        editors::SendKeyToGrid(*grid, key, event->modifiers());
    event->accept();
}

void TGridCheckBox::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QCheckBox::keyReleaseEvent(event);
}

// --- push button -----------------------------------------------------------------------------
TGridButton::TGridButton(QWidget* Owner) : QPushButton(static_cast<QWidget*>(nullptr)), Grid(editors::GridOfOwner(Owner))
{
    setParent(Grid->viewport());
    hide();
}

// The caption is both the input and the result of the grid's EllipsClick. HideControl writes
// nothing back for a button, so the caption set here is for display.
void TGridButton::Ellips()
{
    setText(Grid->EllipsClick(text()));
}

void TGridButton::focusOutEvent(QFocusEvent* event)
{
    Grid->HideInplaceEdit();
    QPushButton::focusOutEvent(event);
}

void TGridButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Runs before the base class completes the click, so a slot on clicked() already finds the new
    // caption.
    if (event->button() == Qt::LeftButton)
        Ellips();
    QPushButton::mouseReleaseEvent(event);
}

void TGridButton::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    // A held key also delivers releases marked as auto-repeat; skipping them makes the edit end
    // once, on the real release. The grid then gets a new key press, because keyPressEvent kept
    // the original one from it.
    if (IsGridArrowKey(key) && !event->isAutoRepeat()) {
        TProStringGrid* grid = Grid;
        grid->HideInplaceEdit();
        grid->setFocus();
        editors::SendKeyToGrid(*grid, key, event->modifiers());
        return;
    }
    if (key == Qt::Key_Space) {
        Ellips();
        setFocus();
        update();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

// Escape acts on the press, whereas the arrows and Space only act in keyReleaseEvent. Escape
// reaches the grid last, when the button is down, the grid has the focus and RestoreCache has run.
void TGridButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        TProStringGrid* grid = Grid;
        // Taken down without selecting the cell again, which would take its text as the old one.
        grid->HideCellEdit();
        grid->setFocus();
        grid->RestoreCache();
        editors::SendKeyToGrid(*grid, Qt::Key_Escape, event->modifiers());
        return;
    }
    // The arrows act on their release; the framework's own arrow focus moves are not wanted.
    if (IsGridArrowKey(event->key()) || event->key() == Qt::Key_Space) {
        // Space is held back as well, so that the base class does not start a click of its own
        // beside the Ellips call on release.
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// --- date picker -----------------------------------------------------------------------------
TGridDatePicker::TGridDatePicker(QWidget* Owner)
    : QDateTimeEdit(static_cast<QWidget*>(nullptr)), Grid(editors::GridOfOwner(Owner))
{
    setParent(Grid->viewport());
    setFrame(false); // no 3D border inside the cell
    // Gives the picker a valid format from the start; ShowControl sets the kind again for each
    // edit.
    SetKind(dtkDate);
    hide();
}

// One picker serves the date, up-down date and time editors of a grid, so each call sets both the
// popup and the format, leaving nothing over from the previous kind. UpDown has no effect for the
// time kind.
void TGridDatePicker::SetKind(TDateKind Kind, bool UpDown)
{
    FKind = Kind;
    const platform::FormatSettings& fs = platform::DefaultFormatSettings();
    if (Kind == dtkTime) {
        setCalendarPopup(false);
        setDisplayFormat(PickerDisplayFormat(fs.LongTimeFormat, true));
    } else {
        setCalendarPopup(!UpDown);
        setDisplayFormat(PickerDisplayFormat(fs.ShortDateFormat, false));
    }
    // A time-only format pins the date range to one day; the picker keeps any date.
    clearMinimumDateTime();
    clearMaximumDateTime();
}

platform::TDateTime TGridDatePicker::DateTime() const
{
    return platform::DateTimeFromQDateTime(dateTime());
}

void TGridDatePicker::SetDateTime(platform::TDateTime Value)
{
    setDateTime(platform::QDateTimeFromDateTime(Value));
}

// The kind chooses the parser, so a date text in a time picker counts as not convertible unless
// TryStrToTime takes it. In the time kind "8:30" becomes 8:30 today; ValueText returns the time
// alone, so the added date does not reach the cell.
void TGridDatePicker::SetFromText(const QString& Text)
{
    const platform::FormatSettings& fs = platform::DefaultFormatSettings();
    platform::TDateTime value = 0;
    const bool ok = !Text.trimmed().isEmpty() && (FKind == dtkTime ? platform::TryStrToTime(Text, value, fs)
                                                                   : platform::TryStrToDate(Text, value, fs));
    if (!ok)
        value = platform::NowDateTime();
    else if (FKind == dtkTime)
        value += platform::Date(); // a time of today, so the picker holds a real date
    SetDateTime(value);
}

// HideControl writes this text into the cell and validates it. ShowControl sets Checked again
// before each edit, so an unchecked state does not carry over to the next cell.
QString TGridDatePicker::ValueText() const
{
    if (!Checked)
        return QString();
    return FKind == dtkTime ? platform::TimeToStr(DateTime()) : platform::DateToStr(DateTime());
}

bool TGridDatePicker::event(QEvent* event)
{
    // Must come before the base class, which would use Tab to move between the picker's sections
    // or along the focus chain. The cast holds because ClaimTab accepts key presses only.
    if (editors::ClaimTab(*Grid, event)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QDateTimeEdit::event(event);
}

void TGridDatePicker::focusOutEvent(QFocusEvent* event)
{
    // The calendar taking the focus is no leaving.
    const bool calendarOpen = calendarPopup() && calendarWidget() && calendarWidget()->isVisible();
    // Both tests are needed to keep the edit open: one covers focus lost to a popup, the other any
    // loss while the calendar is showing.
    if (event->reason() != Qt::PopupFocusReason && !calendarOpen)
        Grid->HideInplaceEdit();
    QDateTimeEdit::focusOutEvent(event);
}

// Arrows and digits stay with the picker, which uses them to change its sections. The ending keys
// skip LeaveCellWriteAndTab; the value is written and validated when HideControl takes the picker
// down.
void TGridDatePicker::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool handled = editors::IsTabKey(key) || editors::IsEnterKey(key) || key == Qt::Key_Escape ||
                         key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End;
    if (!handled) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    TProStringGrid* grid = Grid;
    if (key == Qt::Key_Escape)
        SetFromText(grid->GetCurrentCell());
    // Qt reports Shift+Tab as Key_Backtab, but a Tab with Shift is taken as backwards too. The
    // edit is closed before TabEdit moves, so the value goes to the cell it was edited in. Without
    // goTabs, Tab falls through to DoneInplaceEdit.
    if (editors::IsTabKey(key) && grid->HasOption(goTabs)) {
        grid->HideInplaceEdit();
        grid->setFocus();
        grid->TabEdit(key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier));
        return;
    }
    grid->DoneInplaceEdit(key, event->modifiers());
}
