#pragma once
// A place in a layout for a control drawn for one shape: a needle meter whose arc is laid out
// for a face about 2.3 times as wide as it is high loses the ends of its scale when a layout
// stretches it over a tall page. The box takes whatever room its layout gives it and keeps its
// one child centred in it at the largest size of the child's own proportions.
#include <QSize>
#include <QWidget>

namespace design {

class AspectBox : public QWidget {
public:
    // `child` becomes the box's child; `shape` gives its proportions (the control's design size).
    AspectBox(QWidget* child, QSize shape, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the child goes in a box of `room`.
    static QRect Place(const QRect& room, QSize shape);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child;
    QSize shape;
};

} // namespace design
