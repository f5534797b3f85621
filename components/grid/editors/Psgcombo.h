#pragma once
// The flat combo box: `TASGCustomCombo` draws its own flat border and drop button instead of the
// style's 3D look (FlatCombo.h, the Ascg variant), highlights while hovered or focused, can take
// the focus on mouse entry and opens its list wider (DropWidth). `TASGComboBox` is the one the
// grid's combo editors build on. Flat is on at creation; ButtonWidth takes only 14 to 32.
#include "components/grid/editors/FlatCombo.h"

class TASGCustomCombo : public TFlatCombo<QComboBox> {
    Q_OBJECT
public:
    explicit TASGCustomCombo(QWidget* parent = nullptr);
};

class TASGComboBox : public TASGCustomCombo {
    Q_OBJECT
public:
    using TASGCustomCombo::TASGCustomCombo;
};
