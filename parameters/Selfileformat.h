#pragma once
// The "Select File Format" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TSelFileFormatForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelFileFormatForm(QWidget* parent = nullptr);


    // Controls still to come with their component families: UiGradient1, UiLabel1, TxtGaLED, CsvGaLED, ExcelGaLED, OKTransparentButton.
};

extern TSelFileFormatForm* SelFileFormatForm;
