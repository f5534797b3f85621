#pragma once
// A pair of small arrow buttons bound to a line edit that step a whole number in the edit
// between a minimum and a maximum, wrapping past either end when asked. The advanced tool's
// station edits use it; OnMouseUp fires after each step, when the edit already shows the value.
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
public:
    TUpDown(QLineEdit* associate, int min, int max, int position, bool wrap,
            QWidget* parent = nullptr);

    int Position() const { return FPosition; }
    // Sets the position (clamped) and writes it into the edit.
    void SetPosition(int value);
    // Takes the edit's number as the position when it is one in range.
    void SyncFromEdit();
    // One step up (+1) or down (-1), as a click on an arrow.
    void Step(int delta);

    std::function<void()> OnMouseUp;

private:
    QLineEdit* FAssociate;
    int FMin, FMax, FPosition;
    bool FWrap;
};
