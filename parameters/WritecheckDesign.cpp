/*
 * Builds the widgets and layouts of two dialogs, the write check and its error record, and holds
 * no run logic. Window titles and sizes, column titles and widths, and buttons sit in constant
 * tables that the two constructors hand to the design helpers or copy into the grids. Each
 * constructor creates its grid first and then places it with the buttons. The write check also
 * creates its labels, progress bar and timers, and calls WireHandlers last, when they all exist.
 */
#include "app/design/DesignRows.h"
#include "app/design/FormDesign.h"
#include "app/design/WindowFrame.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridSupport.h"
#include "components/ui/Uilabel.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "platform/Colors.h"
#include "platform/SystemPalette.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

using design::Glyph;

const design::WindowDesign kWriteCheckWindow = {"WriteCheckForm", "Write Check", {720, 480}};

// The rows point at class members rather than at widgets, so the table can be constant and exist
// before any window does.
const design::ButtonRow<TWriteCheckForm> kWriteCheckButtons[] = {
    {&TWriteCheckForm::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &TWriteCheckForm::OKTransparentButtonClick},
    {&TWriteCheckForm::CancelTransparentButton, "CancelTransparentButton", "Cancel", Glyph::Cancel,
     &TWriteCheckForm::CancelTransparentButtonClick},
};

// Columns 0 to 8 are shown; 9 to 12 (attribute, address, Dot, Run Set) ride along unseen.
const char* const kTitles[] = {"", "Pr. No", "MODBUS", "Description", "Unit", "Data", "Default",
                               "Min", "Max", "Attribute", "MODBUS", "Dot", "Run Set"};
// Nine entries for columns 0 to 8, against 13 titles: the loop that applies them must stop at 9 or
// it reads past the end of the array.
const int kWidths[] = {24, 56, 60, 200, 48, 64, 64, 64, 64};

// The label belongs to parent, which deletes it; callers keep the pointer without owning it.
QLabel* WriteCheckText(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// The banner across the top, the rows below it, then the hint, what is being written and how
// far the run got, with OK and Cancel on the right.
TWriteCheckForm::TWriteCheckForm(QWidget* parent)
    : QDialog(parent)
{
    BannerUiLabel = new TUiLabel(this);
    BannerUiLabel->setObjectName(QStringLiteral("BannerUiLabel"));
    BannerUiLabel->SetCaption(QStringLiteral("Please Check the Parameter(s) You want to Write"));
    BannerUiLabel->Font().SetSize(12);
    BannerUiLabel->setMinimumHeight(28);
    // Starts with 13 columns and 2 rows: the title row, which is fixed, and one empty row below
    // it.
    ProStringGrid1 = design::Grid(this, "ProStringGrid1", {}, 13, 2);
    ProStringGrid1->SetFixedRows(1);
    ProStringGrid1->SetFixedCols(1);
    ProStringGrid1->SortSettings()->SetFixedCols(true);
    for (int c = 0; c < 13; ++c)
        ProStringGrid1->SetCells(c, 0, QString::fromLatin1(kTitles[c]));
    for (int c = 0; c < 9; ++c)
        ProStringGrid1->SetColWidths(c, kWidths[c]);
    ProStringGrid1->HideColumns(9, 12);
    ProStringGrid1->setMinimumSize(560, 280);
    HintLabel = WriteCheckText(this, "HintLabel", QStringLiteral("Hint : "));
    HintTextLabel = WriteCheckText(this, "HintTextLabel",
        QStringLiteral("The red color font of parameter(s) means that can't be set in running."));
    // Red on the fixed face colour, whatever the desktop's window colour.
    platform::SetColourPair(HintTextLabel, QPalette::Window, platform::ToQColor(platform::clBtnFace),
                            QPalette::WindowText, platform::ToQColor(platform::clRed));
    // A plain label does not paint its own background, so without this the face colour set above
    // would not show behind the red text.
    HintTextLabel->setAutoFillBackground(true);
    WriteLabel = WriteCheckText(this, "WriteLabel", QStringLiteral("Write:"));
    PrLabel = WriteCheckText(this, "PrLabel", QStringLiteral("- -"));
    StatusLabel = WriteCheckText(this, "StatusLabel", QStringLiteral("Status:"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    WriteTimer = design::Timer(this, "WriteTimer", 1);
    ReflahDtataTimer = design::Timer(this, "ReflahDtataTimer", 1);

    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(6);
    facts->addWidget(HintLabel, 0, 0);
    facts->addWidget(HintTextLabel, 0, 1);
    facts->addWidget(WriteLabel, 1, 0);
    facts->addWidget(PrLabel, 1, 1);
    facts->addWidget(StatusLabel, 2, 0);
    facts->addWidget(ProgressBar1, 2, 1);
    // Spare width goes to the hint text, the parameter text and the progress bar; the captions in
    // column 0 stay narrow.
    facts->setColumnStretch(1, 1);
    auto* lower = new QHBoxLayout;
    lower->addLayout(facts, 1);
    lower->addSpacing(12);
    lower->addLayout(design::Line(this, kWriteCheckButtons, 4));

    // Given the dialog as parent, this becomes its top-level layout; facts and lower have no
    // parent of their own and are taken over through addLayout.
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->addWidget(BannerUiLabel);
    // Only the grid has a stretch factor, so it takes the extra height when the window grows.
    window->addWidget(ProStringGrid1, 1);
    window->addLayout(lower);
    design::Frame(this, kWriteCheckWindow);
    // Has to stay after the widgets, timers and button line are made: before that the member
    // pointers are still null.
    WireHandlers();
}

namespace {

const char* const kRecordTitles[] = {"", "Pr. NO", "Decription", "Value", "Error Code",
                                     "Error Description"};
// Six entries, matching the titles and the grid's column count; the constructor's loop indexes
// both tables up to 5, so a new column needs an entry in each.
const int kRecordWidths[] = {31, 51, 154, 52, 73, 165};

using RecordForm = TWriteCheckErrRecordForm;
const design::WindowDesign kRecordWindow = {"WriteCheckErrRecordForm", "Error Records",
                                            {560, 300}};
const design::ButtonRow<RecordForm> kRecordButtons[] = {
    {&RecordForm::ExitTransparentButton, "ExitTransparentButton", "Exit", Glyph::Ok,
     &RecordForm::ExitTransparentButtonClick},
};

} // namespace

TWriteCheckErrRecordForm::TWriteCheckErrRecordForm(QWidget* parent)
    : QDialog(parent)
{
    // The title row plus one empty row is the starting state AddRecord and HasRecords count from.
    ErrorProStringGrid = design::Grid(this, "ErrorProStringGrid", {}, 6, 2);
    ErrorProStringGrid->SetFixedRows(1);
    ErrorProStringGrid->SetFixedCols(1);
    for (int c = 0; c < 6; ++c) {
        ErrorProStringGrid->SetCells(c, 0, QString::fromLatin1(kRecordTitles[c]));
        ErrorProStringGrid->SetColWidths(c, kRecordWidths[c]);
    }
    ErrorProStringGrid->setMinimumSize(530, 200);
    auto* window = new QHBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->addWidget(ErrorProStringGrid, 1);
    window->addLayout(design::Centred(design::ButtonColumn(this, kRecordButtons)));
    design::Frame(this, kRecordWindow);
}
