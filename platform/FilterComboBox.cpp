// The filter combo.
#include "platform/FilterComboBox.h"

TFilterComboBox::TFilterComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
    SetFilter(QStringLiteral("All files (*.*)|*.*"));
}

void TFilterComboBox::SetFilter(const QString& Value)
{
    filter_ = Value;
    const QStringList parts = Value.split(u'|');
    QStringList descriptions;
    masks_.clear();
    // Stepping by two keeps masks_ as long as the list of descriptions, so a combo index finds its
    // own mask in Mask.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        descriptions << parts[i];
        masks_ << (i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*.*"));
    }
    // Refilling the combo moves its current index; with signals blocked, SetFilter does not raise
    // OnChange, so a caller must read Mask itself afterwards.
    const QSignalBlocker quiet(this);
    clear();
    addItems(descriptions);
    setCurrentIndex(descriptions.isEmpty() ? -1 : 0);
}

QString TFilterComboBox::Mask() const
{
    const int i = currentIndex();
    return i >= 0 && i < masks_.size() ? masks_[i] : QStringLiteral("*.*");
}
