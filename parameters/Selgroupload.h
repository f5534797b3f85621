#pragma once
// The "Select Group(s) to Load" window: one checkable line per parameter group, filled by the
// caller (a line added as plain text gets its check box, unticked); the caller reads the ticks.
#include <QDialog>
#include <QString>

class QListWidget;
class TTransparentButton;
class TUiGradient;
class TUiLabel;

class TSelGroupLoadForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelGroupLoadForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QListWidget* GrpNameCheckListBox = nullptr;
    TTransparentButton* SelAllTransparentButton = nullptr;
    TTransparentButton* CancelAllTransparentButton = nullptr;
    TTransparentButton* CancelTransparentButton = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;

    void SelAllTransparentButtonClick(QObject* Sender);
    void CancelAllTransparentButtonClick(QObject* Sender);
    void CancelTransparentButtonClick(QObject* Sender);
    void OKTransparentButtonClick(QObject* Sender);
    void Close();

private:
    void TickAll(bool ticked);
    void MakeCheckable(int first, int last);
};

extern TSelGroupLoadForm* SelGroupLoadForm;
