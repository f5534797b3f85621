#pragma once
// The "Print" window: the print preview of the scope's value trend. It shows the page the trend
// printer prints (a record range, at a zoom chosen in percent) and prints it through the printer
// dialog; it stays open after printing. The scope fills the record range before each showing.
// Callers rely on: a range or zoom text that is no number is refused with a message and nothing
// of it is applied or printed.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPrintDialog;
class QPrintPreviewWidget;
class TGaPrintTrend;
class TTransparentButton;

class TPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent = nullptr);
    ~TPrintForm() override;

    TTransparentButton* ExitTransparentButton = nullptr;
    TTransparentButton* PrintTransparentButton = nullptr;
    QComboBox* ZoomComboBox = nullptr;
    QLineEdit* FirstRecEdit = nullptr;
    QLineEdit* LastRecEdit = nullptr;
    // The preview surface: Qt's print preview, painted by the trend printer.
    QPrintPreviewWidget* PaintBox1 = nullptr;
    TGaPrintTrend* GaPrintTrend1 = nullptr;
    // The printer dialog of the last Print (made at each Print, on GaPrintTrend1's printer).
    QPrintDialog* PrintDialog1 = nullptr;

    void ZoomComboBoxChange();
    // Enter in the record edits.
    void FirstRecEditKeyPress();
    void LastRecEditKeyPress();
    void PrintTransparentButtonClick(QObject* Sender = nullptr);
    void ExitTransparentButtonClick(QObject* Sender = nullptr);
    // Redraws the preview after a change of range or zoom.
    void RefreshPreview();

private:
    void BuildDesign();
};

extern TPrintForm* PrintForm;
