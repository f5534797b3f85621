#pragma once
// The class library's speed button, the base of the editors' small buttons: a button that never
// takes the focus, shows a glyph (a strip of NumGlyphs images: up, disabled, down) and a caption,
// and reports its mouse press and its click as notify events. The base painting draws a raised
// or sunken button edge (none while Flat and not hot), the glyph centred and the caption;
// subclasses replace the frame (themed, flat or classic looks).
#include "platform/Controls.h"
#include "platform/Object.h"

#include <QAbstractButton>
#include <QImage>

class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    QImage Glyph() const { return GlyphImage; }
    void SetGlyph(const QImage& glyph);
    int NumGlyphs() const { return GlyphCount; }
    void SetNumGlyphs(int count);
    bool BaseFlat() const { return FlatLook; } // the class library's own flat setting
    void SetBaseFlat(bool flat);
    bool Transparent() const { return TransparentLook; }
    void SetTransparent(bool transparent);
    // The pressed state: held down by the mouse (or latched down).
    bool IsPressed() const { return isDown() || isChecked(); }
    bool MouseOver() const { return Hovered; }
    // Fires OnClick as a click of the button would.
    void Click();

    platform::TNotifyEvent OnClick;
    platform::TMouseEvent OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The frame of the base painting; the glyph and caption follow.
    virtual void PaintFrame(QPainter& painter);
    void PaintGlyph(QPainter& painter, int shift);
    void PaintCaption(QPainter& painter, int shift);

private:
    QImage GlyphImage;
    int GlyphCount = 1;
    bool FlatLook = false;
    bool TransparentLook = false;
    bool Hovered = false;
};
