/*
 * Builds the fault list window, a four-column grid above a Clear and an Exit button, and handles
 * those two buttons. The constructor leaves ErrHistoryForm alone, so whoever creates the window
 * assigns it, while the destructor takes it back.
 */
#include "diagnostics/Errhistory.h"

#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TErrHistoryForm* ErrHistoryForm = nullptr;

TErrHistoryForm::TErrHistoryForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ErrHistoryForm"));
    setWindowTitle(QStringLiteral("Error History"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    resize(453, 283);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    ErrorProStringGrid = new TProStringGrid(this);
    ErrorProStringGrid->setObjectName(QStringLiteral("ErrorProStringGrid"));
    ErrorProStringGrid->SetColCount(4);
    // The heading row plus one empty row, the same state that Clear returns to.
    ErrorProStringGrid->SetRowCount(2);
    ErrorProStringGrid->SetFixedCols(1);
    ErrorProStringGrid->SetFixedRows(1);
    // The widths add up to 427, which leaves 26 of the window's 453 pixels for the frame and a
    // scroll bar.
    const int widths[] = {31, 77, 148, 171};
    const char* const headers[] = {"", "Error Code", "Error Description", "Time"};
    for (int c = 0; c < 4; ++c) {
        ErrorProStringGrid->SetColWidths(c, widths[c]);
        ErrorProStringGrid->SetCellEx(c, 0, QString::fromLatin1(headers[c]));
    }
    outer->addWidget(ErrorProStringGrid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 4, 6, 4);
    bottom->addStretch(1);
    ClearTransparentButton = new TTransparentButton(this);
    ClearTransparentButton->setObjectName(QStringLiteral("ClearTransparentButton"));
    ClearTransparentButton->SetCaption(QStringLiteral("Clear"));
    ClearTransparentButton->setMinimumSize(75, 30);
    ExitTransparentButton = new TTransparentButton(this);
    ExitTransparentButton->setObjectName(QStringLiteral("ExitTransparentButton"));
    ExitTransparentButton->SetCaption(QStringLiteral("Exit"));
    ExitTransparentButton->setMinimumSize(75, 30);
    bottom->addWidget(ClearTransparentButton);
    bottom->addWidget(ExitTransparentButton);
    outer->addLayout(bottom);
    ClearTransparentButton->OnClick = [this](QObject* s) { ClearTransparentButtonClick(s); };
    ExitTransparentButton->OnClick = [this](QObject* s) { ExitTransparentButtonClick(s); };
}

TErrHistoryForm::~TErrHistoryForm()
{
    // The check keeps the pointer intact when it already names another window.
    if (ErrHistoryForm == this)
        ErrHistoryForm = nullptr;
}

void TErrHistoryForm::ClearTransparentButtonClick(QObject*)
{
    // Starts at 1 to keep the headings. Row 1 outlives the cut to two rows, so its text has to be
    // blanked here and not just dropped with the others.
    for (int r = 1; r < ErrorProStringGrid->RowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            ErrorProStringGrid->SetCellEx(c, r, QString());
    ErrorProStringGrid->SetRowCount(2);
}

void TErrHistoryForm::ExitTransparentButtonClick(QObject*)
{
    // The constructor does not set WA_DeleteOnClose, so closing by itself hides the window and
    // keeps its rows.
    close();
}
