// TInplaceEdit: the framework's in-place editor as a multi-line plain-text edit with the members
// of a line edit, positions counted in the cell's text, and its line mode for passwords and masks.
#include "components/grid/core/Stringgrid.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QProxyStyle>
#include <QTextBlock>
#include <QTextLayout>

// The line edit of line mode. Its keys, focus changes and double clicks go to the editor that
// holds it, so the editor's rules (and the grid's filters on the editor) see them as in the
// multi-line mode; the editor hands back what it leaves to the edit's own handling.
class TInplaceLine : public QLineEdit {
public:
    explicit TInplaceLine(TInplaceEdit* host) : QLineEdit(host), FHost(host)
    {
        setFrame(false);
        hide();
    }
    void BaseKeyPress(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }
    QRect CaretRect() const { return cursorRect(); }

protected:
    bool event(QEvent* event) override
    {
        // Tab is the editor's (the grid walks with it), never a focus change of its own.
        if (event->type() == QEvent::KeyPress) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override { Forward(event); }
    void keyReleaseEvent(QKeyEvent* event) override { Forward(event); }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        QFocusEvent copy(event->type(), event->reason());
        QApplication::sendEvent(FHost, &copy);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        QFocusEvent copy(event->type(), event->reason());
        QApplication::sendEvent(FHost, &copy);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseDoubleClickEvent(event);
        FHost->mouseDoubleClickEvent(event);
    }

private:
    void Forward(QKeyEvent* event)
    {
        std::unique_ptr<QKeyEvent> copy(event->clone());
        QApplication::sendEvent(FHost, copy.get());
        event->accept();
    }
    TInplaceEdit* FHost;
};

namespace {

// The password character of line mode, which a line edit takes from its style.
class TInplacePasswordStyle : public QProxyStyle {
public:
    explicit TInplacePasswordStyle(QChar ch) : FChar(ch) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return FChar.unicode();
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    QChar FChar;
};

// Line breaks of any kind as the document's one kind ("\n").
QString InplaceBreaksAsLF(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TInplaceEdit::TInplaceEdit(TStringGrid* grid) : QPlainTextEdit(grid->viewport()), FGrid(grid)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    document()->setDocumentMargin(0);
    // The margins around the text show the editor's colour, not the cell drawn below.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    hide();
}

// --- the text and positions in it --------------------------------------------------------------
QString TInplaceEdit::Joined(const QString& plain) const
{
    QString text = plain;
    text.replace(QChar::ParagraphSeparator, FBreak);
    text.replace(QChar::LineSeparator, FBreak);
    return text;
}

QString TInplaceEdit::text() const
{
    if (IsLineMode())
        return FLine->text();
    QString plain = document()->toRawText();
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // An untouched text goes back as it came, whatever line breaks it mixed.
    if (plain == InplaceBreaksAsLF(FGiven))
        return FGiven;
    plain.replace(QLatin1Char('\n'), FBreak);
    return plain;
}

void TInplaceEdit::setText(const QString& text)
{
    FGiven = text;
    if (text.contains(QLatin1String("\r\n")))
        FBreak = QStringLiteral("\r\n");
    else if (text.contains(QLatin1Char('\n')))
        FBreak = QStringLiteral("\n");
    else if (text.contains(QLatin1Char('\r')))
        FBreak = QStringLiteral("\r");
    else
        FBreak = QStringLiteral("\r\n");
    if (IsLineMode()) {
        FLine->setText(text);
        return;
    }
    setPlainText(InplaceBreaksAsLF(text));
    moveCursor(QTextCursor::End);
}

QString TInplaceEdit::displayText() const
{
    return IsLineMode() ? FLine->displayText() : text();
}

int TInplaceEdit::TextIndex(int pos) const
{
    const QTextBlock block = document()->findBlock(pos);
    return pos + std::max(0, block.blockNumber()) * int(FBreak.size() - 1);
}

int TInplaceEdit::DocPos(int index) const
{
    const int extra = int(FBreak.size()) - 1;
    int start = 0; // where the block starts in text()
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
        const int length = b.length() - 1;
        if (index <= start + length || !b.next().isValid())
            return b.position() + std::clamp(index - start, 0, length);
        start += length + 1 + extra;
        if (index < start) // between the CR and the LF of a break
            return b.position() + length;
    }
    return 0;
}

void TInplaceEdit::insert(const QString& text)
{
    if (IsLineMode()) {
        QString line = text;
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        FLine->insert(line);
        return;
    }
    const QString add = InplaceBreaksAsLF(text);
    const int unitsPerBreak = int(FBreak.size());
    int room = FMaxLength - int(this->text().size() - selectedText().size());
    int take = 0;
    for (; take < add.size(); ++take) {
        const int units = add.at(take) == QLatin1Char('\n') ? unitsPerBreak : 1;
        if (units > room)
            break;
        room -= units;
    }
    QTextCursor c = textCursor();
    c.insertText(add.left(take));
    setTextCursor(c);
}

void TInplaceEdit::selectAll()
{
    if (IsLineMode())
        FLine->selectAll();
    else
        QPlainTextEdit::selectAll();
}

void TInplaceEdit::deselect()
{
    if (IsLineMode()) {
        FLine->deselect();
        return;
    }
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
}

int TInplaceEdit::cursorPosition() const
{
    return IsLineMode() ? FLine->cursorPosition() : TextIndex(textCursor().position());
}

void TInplaceEdit::setCursorPosition(int position)
{
    if (IsLineMode()) {
        FLine->setCursorPosition(position);
        return;
    }
    QTextCursor c = textCursor();
    c.setPosition(DocPos(position));
    setTextCursor(c);
}

bool TInplaceEdit::hasSelectedText() const
{
    return IsLineMode() ? FLine->hasSelectedText() : textCursor().hasSelection();
}

QString TInplaceEdit::selectedText() const
{
    return IsLineMode() ? FLine->selectedText() : Joined(textCursor().selectedText());
}

int TInplaceEdit::selectionStart() const
{
    if (IsLineMode())
        return FLine->selectionStart();
    const QTextCursor c = textCursor();
    return c.hasSelection() ? TextIndex(c.selectionStart()) : -1;
}

int TInplaceEdit::selectionEnd() const
{
    if (IsLineMode())
        return FLine->selectionEnd();
    const QTextCursor c = textCursor();
    return c.hasSelection() ? TextIndex(c.selectionEnd()) : -1;
}

void TInplaceEdit::setSelection(int start, int length)
{
    if (IsLineMode()) {
        FLine->setSelection(start, length);
        return;
    }
    QTextCursor c = textCursor();
    c.setPosition(DocPos(start));
    c.setPosition(DocPos(start + length), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

int TInplaceEdit::cursorPositionAt(const QPoint& pos) const
{
    if (IsLineMode())
        return FLine->cursorPositionAt(pos);
    return TextIndex(cursorForPosition(viewport()->mapFrom(this, pos)).position());
}

QRect TInplaceEdit::cursorRect() const
{
    if (IsLineMode())
        return FLine->CaretRect();
    return QPlainTextEdit::cursorRect().translated(viewport()->pos());
}

int TInplaceEdit::CaretLine() const
{
    if (IsLineMode())
        return 0;
    const QTextCursor c = textCursor();
    const QTextBlock caretBlock = c.block();
    int line = 0;
    for (QTextBlock b = document()->firstBlock(); b.isValid() && b != caretBlock; b = b.next())
        line += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    if (const QTextLayout* layout = caretBlock.layout()) {
        const QTextLine at = layout->lineForTextPosition(c.positionInBlock());
        if (at.isValid())
            line += at.lineNumber();
    }
    return line;
}

int TInplaceEdit::LineCount() const
{
    if (IsLineMode())
        return 1;
    int lines = 0;
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
        lines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    return lines;
}

// --- settings -------------------------------------------------------------------------------------
void TInplaceEdit::setMaxLength(int length)
{
    FMaxLength = length;
    if (!FLine || FLine->maxLength() == length)
        return;
    // A line edit sets its text again for a new limit, which drops the selection: keep it.
    const int start = FLine->selectionStart();
    const int selected = int(FLine->selectedText().size());
    const int caret = FLine->cursorPosition();
    FLine->setMaxLength(length);
    if (start >= 0)
        FLine->setSelection(start, selected);
    else
        FLine->setCursorPosition(caret);
}

bool TInplaceEdit::isReadOnly() const
{
    return QPlainTextEdit::isReadOnly();
}

void TInplaceEdit::setReadOnly(bool readOnly)
{
    QPlainTextEdit::setReadOnly(readOnly);
    if (FLine)
        FLine->setReadOnly(readOnly);
}

void TInplaceEdit::setAlignment(Qt::Alignment alignment)
{
    FAlignment = alignment;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    document()->setDefaultTextOption(option);
    if (FLine)
        FLine->setAlignment(alignment);
}

void TInplaceEdit::setTextMargins(int left, int top, int right, int bottom)
{
    FTextMargins = QMargins(left, top, right, bottom);
    // The caret after the last character of right-aligned text stands just past the text's
    // layout width, where the viewport would clip it: one pixel of the margin is kept inside
    // the document, so the layout ends a pixel short of the viewport's edge.
    const int inner = std::min({left, top, right, 1});
    document()->setDocumentMargin(std::max(0, inner));
    setViewportMargins(left - inner, top - inner, right - inner, bottom);
    if (FLine)
        FLine->setTextMargins(left, 0, right, 0);
}

void TInplaceEdit::SetWordWrapping(bool wrap)
{
    FWrap = wrap;
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// --- line mode -----------------------------------------------------------------------------------
TInplaceLine* TInplaceEdit::Line()
{
    if (!FLine) {
        FLine = new TInplaceLine(this);
        FLine->setMaxLength(FMaxLength);
        FLine->setReadOnly(QPlainTextEdit::isReadOnly());
        FLine->setAlignment(FAlignment);
        const QMargins m = FTextMargins;
        FLine->setTextMargins(m.left(), 0, m.right(), 0);
        auto* style = new TInplacePasswordStyle(FPasswordChar);
        style->setParent(FLine);
        FLine->setStyle(style);
    }
    return FLine;
}

bool TInplaceEdit::IsLineMode() const
{
    return FLine && FLine->isVisibleTo(this);
}

void TInplaceEdit::SetLineMode(bool on)
{
    if (on == IsLineMode())
        return;
    const QString current = text();
    const bool focused = hasFocus();
    // The selection (or the caret) goes over with the text.
    const int selStart = selectionStart();
    const int selEnd = selectionEnd();
    const int caret = cursorPosition();
    const auto restoreSelection = [&] {
        if (selStart >= 0)
            setSelection(selStart, selEnd - selStart);
        else
            setCursorPosition(caret);
    };
    if (on) {
        Line()->setGeometry(rect());
        FLine->show();
        FLine->raise();
        setFocusProxy(FLine);
        const QString given = FGiven;
        setText(current);
        FGiven = given;
        restoreSelection();
        if (focused)
            FLine->setFocus();
    } else {
        setFocusProxy(nullptr);
        FLine->hide();
        const QString given = FGiven;
        setText(current);
        FGiven = given;
        restoreSelection();
        if (focused)
            setFocus();
    }
}

QLineEdit::EchoMode TInplaceEdit::echoMode() const
{
    return FPassword ? QLineEdit::Password : QLineEdit::Normal;
}

void TInplaceEdit::setEchoMode(QLineEdit::EchoMode mode)
{
    FPassword = mode != QLineEdit::Normal;
    SetLineMode(FPassword || !inputMask().isEmpty());
    if (FLine)
        FLine->setEchoMode(FPassword ? QLineEdit::Password : QLineEdit::Normal);
}

void TInplaceEdit::SetPasswordCharacter(QChar ch)
{
    if (ch == FPasswordChar)
        return;
    FPasswordChar = ch;
    if (!FLine)
        return;
    QStyle* old = FLine->style();
    auto* style = new TInplacePasswordStyle(ch);
    style->setParent(FLine);
    FLine->setStyle(style);
    if (old != style && old->parent() == FLine)
        delete old;
}

QString TInplaceEdit::inputMask() const
{
    return FLine ? FLine->inputMask() : QString();
}

void TInplaceEdit::setInputMask(const QString& mask)
{
    if (!mask.isEmpty() || FLine)
        Line()->setInputMask(mask);
    SetLineMode(FPassword || !mask.isEmpty());
}

bool TInplaceEdit::hasAcceptableInput() const
{
    return IsLineMode() ? FLine->hasAcceptableInput() : true;
}

// --- clipboard ---------------------------------------------------------------------------------
void TInplaceEdit::copy()
{
    if (IsLineMode())
        FLine->copy();
    else
        QPlainTextEdit::copy();
}

void TInplaceEdit::cut()
{
    if (IsLineMode())
        FLine->cut();
    else
        QPlainTextEdit::cut();
}

void TInplaceEdit::paste()
{
    if (IsLineMode())
        FLine->paste();
    else
        QPlainTextEdit::paste();
}

bool TInplaceEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void TInplaceEdit::insertFromMimeData(const QMimeData* source)
{
    // Pasted and dropped text keeps the length limit and the cell's line breaks.
    if (source && source->hasText())
        InsertFromOutside(source->text());
}

QMimeData* TInplaceEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(selectedText());
    return data;
}

// --- events ------------------------------------------------------------------------------------
void TInplaceEdit::DefaultKeyPress(QKeyEvent* event)
{
    if (IsLineMode())
        FLine->BaseKeyPress(event);
    else
        QPlainTextEdit::keyPressEvent(event);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Up on a later line of a text of several lines moves the caret; on the first line, and
        // Down always, the grid's cursor moves (Down to the lines below would trap the cursor
        // in a tall cell, and the grid's own Down is what an engineer walking a column expects).
        if (event->key() == Qt::Key_Up && !(mods & Qt::ControlModifier) && CaretLine() > 0) {
            DefaultKeyPress(event);
            return;
        }
        FGrid->HandleKey(event->key(), event->modifiers());
        return;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab goes where it goes from a line edit: the grid's focus chain decides. A grid that
        // keeps Tab for its cells (goTabs) walks them; any other grid lets the focus move on
        // to the window's next control, which ends the edit as any focus change does.
        if (!FGrid->HasOption(goTabs) && !(mods & (Qt::ControlModifier | Qt::AltModifier))
            && FocusControlAfterGrid(event->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier)))
            return;
        FGrid->HandleKey(event->key(), event->modifiers());
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        FGrid->HandleKey(event->key(), event->modifiers());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (FGrid->HandleKey(event->key(), event->modifiers()) != 0)
            FGrid->HandleChar(TStringGrid::TypedChar(*event));
        return;
    default:
        break;
    }
    // Typed characters pass the grid first, which may change or discard them; what it lets
    // through goes in here, where the length limit holds.
    const QChar typed = TStringGrid::TypedChar(*event);
    if (!typed.isNull()) {
        const QChar key = FGrid->HandleChar(typed);
        if (key.isNull())
            return;
        if (key.unicode() == 8 && typed.unicode() == 8) {
            DefaultKeyPress(event); // Backspace deletes
            return;
        }
        if (key.unicode() >= 32 && !isReadOnly())
            insert(key == typed && !event->text().isEmpty() ? event->text() : QString(key));
        return;
    }
    DefaultKeyPress(event);
}

bool TInplaceEdit::FocusControlAfterGrid(bool forward)
{
    // The editor is made when first needed, so its own place in the window's focus chain says
    // nothing: the walk starts at the grid and passes over everything inside it.
    QWidget* w = FGrid;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == FGrid)
            return false;
        if (FGrid->isAncestorOf(w) || w->window() != FGrid->window())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void TInplaceEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (IsLineMode())
        event->ignore();
    else
        QPlainTextEdit::keyReleaseEvent(event);
}

void TInplaceEdit::focusInEvent(QFocusEvent* event)
{
    if (!IsLineMode())
        QPlainTextEdit::focusInEvent(event);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    if (!IsLineMode())
        QPlainTextEdit::focusOutEvent(event);
}

void TInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!IsLineMode())
        QPlainTextEdit::mouseDoubleClickEvent(event);
}

void TInplaceEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    if (FLine)
        FLine->setGeometry(rect());
}
