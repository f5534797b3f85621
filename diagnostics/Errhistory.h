#pragma once
// The "Error History" window: the drive faults the scope has seen this run, one row each
// (number, code, description, time). The scope writes the rows straight into
// ErrorProStringGrid; the window itself only clears and closes. The grid always ends in one empty
// row, which the next fault fills.
#include <QDialog>
#include <QString>

class TProStringGrid;
class TTransparentButton;

class TErrHistoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TErrHistoryForm(QWidget* parent = nullptr);
    ~TErrHistoryForm() override;

    TProStringGrid* ErrorProStringGrid = nullptr;
    TTransparentButton* ClearTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;

    void ClearTransparentButtonClick(QObject* Sender = nullptr);
    void ExitTransparentButtonClick(QObject* Sender = nullptr);
};

extern TErrHistoryForm* ErrHistoryForm;
