/*
 * Lays out a fixed-size dialog with a line chart above a seven-column grid and two buttons. The
 * constructor builds the whole window and connects the timer and the buttons to their handlers.
 * Closing the window goes through closeEvent to FormClose, which stops the timer before the dialog
 * is dismissed.
 */
#include "diagnostics/Multistep.h"

#include "app/design/FormDesign.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridSupport.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

TMultiStepForm* MultiStepForm = nullptr;

namespace {

struct Column {
    const char* header;
    int width;
};

// The entries stand in grid column order. Their number must stay at 7, the count that both the
// grid and the loop filling its header use.
const Column kMultistepColumns[] = {
    {"Pr. No", 45}, {"Description    ", 131}, {"Unit", 41}, {"Data", 52},
    {"Default", 50}, {"Min", 47}, {"Max", 48},
};

} // namespace

TMultiStepForm::TMultiStepForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MultiStepForm"));
    setWindowTitle(QStringLiteral("MultiStepForm"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* root = new QVBoxLayout(this);

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundBrush(QColor(0xC0, 0xC0, 0xC0));
    Series2 = new QLineSeries(chart);
    Series2->setObjectName(QStringLiteral("Series2"));
    Series2->setColor(Qt::green);
    Series2->setPointsVisible(false);
    chart->addSeries(Series2);
    auto* axisX = new QValueAxis(chart);
    auto* axisY = new QValueAxis(chart);
    axisY->setLineVisible(false);
    // The axes and the series must belong to the chart before attachAxis can join them, so these
    // calls keep this order.
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    Series2->attachAxis(axisX);
    Series2->attachAxis(axisY);
    // The view takes ownership of the chart, which was created without a parent.
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumSize(480, 240);
    root->addWidget(Chart1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* lower = new QHBoxLayout(Panel1);
    ParaProStringGrid = design::Grid(Panel1, "ParaProStringGrid", {}, 7, 8);
    // Row 0 carries the column headers written below, so it is the one fixed row.
    ParaProStringGrid->SetFixedRows(1);
    ParaProStringGrid->SetFixedCols(0);
    ParaProStringGrid->SetOptions(ParaProStringGrid->Options() | goRowSelect | goEditing
                                  | goColSizing);
    ParaProStringGrid->Bands()->SetActive(true);
    ParaProStringGrid->setToolTip(QStringLiteral("Double click here to modify parameter's value"));
    int width = 0;
    for (int c = 0; c < 7; ++c) {
        ParaProStringGrid->SetCells(c, 0, QString::fromLatin1(kMultistepColumns[c].header));
        ParaProStringGrid->SetColWidths(c, kMultistepColumns[c].width);
        width += kMultistepColumns[c].width + 1;
    }
    // The column widths add up to 414, one more pixel for each of the seven columns makes 421, and
    // the extra 24 give a minimum width of 445.
    ParaProStringGrid->setMinimumSize(width + 24, 200);
    lower->addWidget(ParaProStringGrid);
    auto* buttons = new QVBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Button1"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Button2"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    lower->addLayout(buttons);
    lower->addStretch(1);
    root->addWidget(Panel1);
    // The dialog is held at its layout's size hint, so the minimum sizes set above decide how
    // large the window is and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer1 = design::Timer(this, "Timer1", 1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(this); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(this); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(this); });
}

// Stopping a timer that is not running has no effect, so the button can be clicked at any time.
void TMultiStepForm::Button1Click(QObject*)
{
    Timer1->stop();
}

void TMultiStepForm::Button2Click(QObject*)
{
}

void TMultiStepForm::Timer1Timer(QObject*)
{
    FStep += 0.678;
}

void TMultiStepForm::FormClose(QObject*)
{
    Timer1->stop();
}

// The timer is stopped first; the base class then handles the event and rejects the dialog if it
// is still visible.
void TMultiStepForm::closeEvent(QCloseEvent* event)
{
    FormClose(this);
    QDialog::closeEvent(event);
}
