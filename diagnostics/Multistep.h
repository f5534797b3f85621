#pragma once
// The "MultiStepForm" window: a chart above a parameter grid, laid out for multi-step speed
// settings. It carries no working logic and is not reachable from the menu; it exchanges
// nothing with the drive, the settings or other windows.
#include <QDialog>
#include <QString>

class QChart;
class QChartView;
class QLineSeries;
class QPushButton;
class QTimer;
class QWidget;
class TProStringGrid;

class TMultiStepForm : public QDialog {
    Q_OBJECT
public:
    explicit TMultiStepForm(QWidget* parent = nullptr);

    QChartView* Chart1 = nullptr;
    QLineSeries* Series2 = nullptr;
    QWidget* Panel1 = nullptr;
    TProStringGrid* ParaProStringGrid = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTimer* Timer1 = nullptr; // 1 ms, never enabled

    void Button1Click(QObject* Sender = nullptr);
    void Button2Click(QObject* Sender = nullptr);
    void Timer1Timer(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    double FStep = 0; // only the timer changes it; nothing reads it
};

extern TMultiStepForm* MultiStepForm;
