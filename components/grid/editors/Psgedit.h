#pragma once
// Edits with a button, for the grid's button editors: `TPsgEditBtn`, a one-line edit with a small
// push button inside its right edge that fires OnClickBtn (also on F4); `TPsgUnitEditBtn`, whose
// button opens a menu of Units and which paints the chosen UnitID in the space kept right of the
// text; `TPsgEditButton`, the holder of the button (never narrower than 15); and
// `TProSpeedButton`, a speed button painted flat, classic or themed ("button" class) with Hot.
//
// Callers rely on: a new edit shows "0"; the text area ends at client width - holder width - 3 -
// UnitSize; the height never drops below GetMinHeight; with EditorEnabled off typing, paste and
// cut change nothing while the button still works.
#include "components/grid/editors/EditorInput.h"
#include "components/grid/editors/SpeedButton.h"
#include "platform/Drawing.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>

class QMenu;

class TProSpeedButton : public TSpeedButton {
    Q_OBJECT
public:
    using TSpeedButton::TSpeedButton;
    bool IsWinXP = false;
    bool Flat = false;
    bool Hot = false;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class TPsgEditButton : public QWidget {
    Q_OBJECT
public:
    explicit TPsgEditButton(QWidget* parent = nullptr);

    TProSpeedButton* Button;
    platform::TNotifyEvent OnClick;

    QWidget* FocusControl() const { return Focus.data(); }
    void SetFocusControl(QWidget* control) { Focus = control; }
    bool Flat() const { return Button->Flat; }
    void SetFlat(bool flat);
    QImage Glyph() const { return Button->Glyph(); }
    void SetGlyph(const QImage& glyph) { Button->SetGlyph(glyph); }
    QString ButtonCaption() const { return Button->text(); }
    void SetButtonCaption(const QString& caption) { Button->setText(caption); }
    int NumGlyphs() const { return Button->NumGlyphs(); }
    void SetNumGlyphs(int count) { Button->SetNumGlyphs(count); }
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus); }

    void SetBounds(int left, int top, int width, int height);
    // Raises the width to 15 and makes the button fill the holder.
    void AdjustSize(int& w, int& h);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BtnMouseDown(QObject* sender, platform::TMouseButton button);
    QPointer<QWidget> Focus;
};

class TPsgEditBtn : public QLineEdit {
    Q_OBJECT
public:
    explicit TPsgEditBtn(QWidget* parent = nullptr);

    TPsgEditButton* Button;
    bool EditorEnabled = true;
    bool AutoSelect = true;
    platform::TNotifyEvent OnClickBtn;

    int UnitSize() const { return UnitSizeValue; }
    virtual void SetUnitSize(int size);
    bool RightAlign() const { return RightAlignValue; }
    void SetRightAlign(bool value);
    int ButtonWidth() const { return Button->width(); }
    void SetButtonWidth(int width);
    bool IsWinXP() const { return Button->Button->IsWinXP; }
    void SetIsWinXP(bool value);
    QImage Glyph() const { return Button->Glyph(); }
    void SetGlyph(const QImage& glyph) { Button->SetGlyph(glyph); }
    QString ButtonCaption() const { return Button->ButtonCaption(); }
    void SetButtonCaption(const QString& caption) { Button->SetButtonCaption(caption); }

    int ClientWidth() const { return width() - 2 * FrameWidth(); }
    int ClientHeight() const { return height() - 2 * FrameWidth(); }
    // The text area in client coordinates.
    platform::TRect EditRect() const;
    int GetMinHeight() const;
    virtual void BtnClick(QObject* sender);
    void PasteFromClipboard();
    void CutToClipboard();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    int FrameWidth() const { return hasFrame() ? 2 : 0; }
    void SetEditRect();

private:
    bool ClipboardAllowed() const { return EditorEnabled && !isReadOnly(); }
    void PlaceButton();
    int UnitSizeValue = 0;
    bool RightAlignValue = false;
};

class TPsgUnitEditBtn : public TPsgEditBtn {
    Q_OBJECT
public:
    explicit TPsgUnitEditBtn(QWidget* parent = nullptr);

    QString UnitID() const { return UnitIDValue; }
    void SetUnitID(const QString& unit);
    QStringList Units;
    // A missing list is ignored.
    void SetUnits(const QStringList* units);
    int UnitSpace() const { return UnitSize(); }
    void SetUnitSpace(int size) { SetUnitSize(size); }
    // The pixels the whole number lacks beside its unit at the present width (0 when it fits).
    int NumberShortfall() const;

    void BtnClick(QObject* sender) override;
    // The open unit menu (null while none is open), and where it was opened.
    QMenu* UnitMenu() const;
    QPoint UnitMenuPos() const { return MenuPos; }
    // A command of the unit menu (1 to the number of units).
    void UnitCommand(int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString UnitIDValue;
    QPointer<QWidget> Menu;
    QPoint MenuPos;
};
