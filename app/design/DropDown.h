#pragma once
// A drop-down list's pop-up opens below the list and shows at most `kDropDownItems` items; the
// others scroll into it. Some styles (Fusion among them) open the pop-up over the list instead,
// as tall as all its items, placed by where the list is on the screen, which a Wayland desktop
// never tells a program and where a pop-up cannot be moved: Com Setup's 20 port numbers ran
// below a 768-point screen there. Every list the design helpers build is bounded so (`Combo`,
// `WholeItems`, the choice dialogs' list); a list a window makes itself calls BoundedDropDown.
#include <QProxyStyle>

class QComboBox;

namespace design {

inline constexpr int kDropDownItems = 10;

// The application's style, but a list's pop-up opens below it and holds its bounded number of
// items. A style that a list is given for another reason derives from it, so that its pop-up
// stays bounded.
class DropDownStyle : public QProxyStyle {
public:
    DropDownStyle();
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override;
};

// Bounds `list`'s pop-up, keeping a style of its own where that is a DropDownStyle already.
void BoundedDropDown(QComboBox* list);

} // namespace design
