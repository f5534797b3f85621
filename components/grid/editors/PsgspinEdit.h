#pragma once
// `TPsgSpinEdit`: a one-line edit with a spin button pair on its right that holds an integer, a
// decimal, a date or a time (`SpinType`). It filters typed characters by kind, steps the value
// (or the date/time field under the caret) by the arrows and the Up/Down keys, and brings the
// value into its limits when the focus leaves. `TProMaskSpinEdit` adds the input mask.
//
// The text is the one store of the value: each getter reads it (falling back as PsgspinValues.h
// says, never throwing) and each setter writes it, so callers may set the text directly. Refused
// keys and steps on a read-only edit beep; nothing else is shown.
#include "components/grid/editors/EditorInput.h"
#include "components/grid/editors/Psgspin.h"
#include "components/grid/editors/PsgspinValues.h"
#include "platform/Drawing.h"

#include <QLineEdit>

class TPsgSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPsgSpinEdit(QWidget* parent = nullptr);

    // Limits, increments and precision live in Settings; change them through the setters below
    // or directly (then call the value setter to reformat).
    TSpinSettings Settings;
    bool ReturnIsTab = false;
    bool AutoSelect = true;
    bool EditorEnabled = true;
    bool SpinFlat = false;
    bool SpinTransparent = false;
    editors::TKeyPressEvent OnKeyPress;

    TPsgSpinButton* Button() const { return SpinButton; }

    // The limits and increments by their own names (stored in Settings).
    int MinValue() const { return Settings.MinValue; }
    void SetMinValue(int v) { Settings.MinValue = v; }
    int MaxValue() const { return Settings.MaxValue; }
    void SetMaxValue(int v) { Settings.MaxValue = v; }
    double MinFloatValue() const { return Settings.MinFloatValue; }
    void SetMinFloatValue(double v) { Settings.MinFloatValue = v; }
    double MaxFloatValue() const { return Settings.MaxFloatValue; }
    void SetMaxFloatValue(double v) { Settings.MaxFloatValue = v; }
    platform::TDateTime MinDateValue() const { return Settings.MinDateValue; }
    void SetMinDateValue(platform::TDateTime v) { Settings.MinDateValue = v; }
    platform::TDateTime MaxDateValue() const { return Settings.MaxDateValue; }
    void SetMaxDateValue(platform::TDateTime v) { Settings.MaxDateValue = v; }
    int Increment() const { return Settings.Increment; }
    void SetIncrement(int v) { Settings.Increment = v; }
    double IncrementFloat() const { return Settings.IncrementFloat; }
    void SetIncrementFloat(double v) { Settings.IncrementFloat = v; }

    int Value() const;
    void SetValue(qint64 value);
    double FloatValue() const;
    void SetFloatValue(double value);
    platform::TDateTime DateValue() const;
    void SetDateValue(platform::TDateTime value);
    platform::TDateTime TimeValue() const;
    void SetTimeValue(platform::TDateTime value);

    TPsgSpinType SpinType() const { return Settings.SpinType; }
    void SetSpinType(TPsgSpinType type);
    int Precision() const { return Settings.Precision; }
    void SetPrecision(int precision);
    TSpinDirection Direction() const { return SpinButton->Direction(); }
    void SetDirection(TSpinDirection direction);
    void SetSpinFlat(bool flat);
    void SetSpinTransparent(bool transparent);
    void SetEditorEnabled(bool enabled) { EditorEnabled = enabled; }
    bool IsWinXP() const { return SpinButton->IsWinXP(); }
    void SetIsWinXP(bool value) { SpinButton->SetIsWinXP(value); }

    virtual void UpClick(QObject* sender);
    virtual void DownClick(QObject* sender);
    virtual bool IsValidChar(QChar& key);
    int GetMinHeight() const;
    // The text area's rectangle in client coordinates (right edge left of the button).
    platform::TRect EditRect() const;
    // The clipboard operations of the edit, dropped while typing is not allowed.
    void PasteFromClipboard();
    void CutToClipboard();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    int FrameWidth() const;
    void PlaceButton();
    void Step(bool up);
    void ClampOnExit();
    bool ClipboardAllowed() const { return EditorEnabled && !isReadOnly(); }

    TPsgSpinButton* SpinButton;
};

class TProMaskSpinEdit : public TPsgSpinEdit {
    Q_OBJECT
public:
    using TPsgSpinEdit::TPsgSpinEdit;
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& mask) { setInputMask(mask); }
};
