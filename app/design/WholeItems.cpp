#include "app/design/WholeItems.h"

#include <QComboBox>

namespace design {

void WholeItems(QComboBox* list, int least)
{
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumWidth(least);
    list->setSizePolicy(QSizePolicy::Preferred, list->sizePolicy().verticalPolicy());
    const auto tip = [list] { list->setToolTip(list->currentText()); };
    QObject::connect(list, &QComboBox::currentTextChanged, list, tip);
    tip();
}

} // namespace design
