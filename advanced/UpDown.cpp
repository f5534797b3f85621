// The arrow pair that steps a number in its edit.
#include "advanced/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Ends in SetPosition, so a start outside the range is clamped and the edit's old text is replaced
// at once. A null associate is allowed: the position is then kept without being shown.
TUpDown::TUpDown(QLineEdit* associate, int min, int max, int position, bool wrap, QWidget* parent)
    : QWidget(parent), FAssociate(associate), FMin(min), FMax(max), FPosition(position), FWrap(wrap)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int delta : {1, -1}) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFixedSize(16, 11);
        arrow->setFocusPolicy(Qt::NoFocus);
        connect(arrow, &QToolButton::clicked, this, [this, delta] { Step(delta); });
        column->addWidget(arrow);
    }
    SetPosition(position);
}

void TUpDown::SetPosition(int value)
{
    // Needs FMin <= FMax, as qBound does.
    FPosition = qBound(FMin, value, FMax);
    if (FAssociate)
        FAssociate->setText(QString::number(FPosition));
}

void TUpDown::SyncFromEdit()
{
    bool ok = false;
    // Without an edit `ok` stays false, so the 0 is not taken as a position.
    const int value = FAssociate ? FAssociate->text().trimmed().toInt(&ok) : 0;
    if (ok && value >= FMin && value <= FMax)
        FPosition = value;
}

void TUpDown::Step(int delta)
{
    // A number typed since the last step counts first: 7 typed, then the up arrow, gives 8.
    SyncFromEdit();
    int next = FPosition + delta;
    // With a range of 0 to 9, up from 9 makes 10, which becomes 0 when wrapping and 9 otherwise.
    if (next > FMax)
        next = FWrap ? FMin : FMax;
    if (next < FMin)
        next = FWrap ? FMax : FMin;
    SetPosition(next);
    if (OnMouseUp)
        OnMouseUp();
}
