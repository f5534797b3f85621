// What the main window and its link ask of the keypad window: the link's states as the keypad
// shows them, and its data reads started and stopped with the link.
#include "diagnostics/Keypad.h"

#include "app/MainForm.h"

#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

namespace {

void ShowKeys(const TKeypadForm& f, bool visible)
{
    for (TTransparentButton* key :
         {f.JOGTransparentButton, f.ModeTransparentButton, f.PUTransparentButton,
          f.LeftArrowTransparentButton, f.PROGTransparentButton, f.DIRTransparentButton,
          f.RUNTransparentButton, f.STOPTransparentButton})
        key->setVisible(visible);
}

} // namespace

void TKeypadForm::ShowOffLine()
{
    OnLineTransparentButton->setVisible(true);
    InitialUiLabel->setVisible(false);
    InitialUiIndicator->setVisible(false);
    underLineUiLabel->setVisible(false);
    ShowKeys(*this, false);
    GetDataTimer->stop();
    PageControl1->setCurrentIndex(3);
    FreqScrollBar->hide();
    InputEdit->hide();
    for (QLabel* led : {FledLabel, HledLabel, UledLabel, RUNledLabel, STOPledLabel, JOGledLabel,
                        FWDledLabel, REVledLabel, EXTledLabel, PUledLabel})
        SetLit(led, false);
}

void TKeypadForm::ShowConnecting()
{
    InitialUiLabel->setVisible(true);
    InitialUiIndicator->setVisible(true);
    OnLineTransparentButton->setVisible(false);
}

void TKeypadForm::ShowIdentified(int startPage)
{
    ShowKeys(*this, true);
    // The drive identified may not be the one the list was built for.
    ForgetParameterList();
    DisplayMode = qint8(startPage >= 1 && startPage <= 4 ? startPage - 1 : 4);
    ModeTransparentButtonClick(this);
}

void TKeypadForm::ShowLinkTimeout()
{
    ErrNameUiLabel->SetCaption(QStringLiteral("CE 10"));
    ErrDescriptLabel->setText(QStringLiteral("Time Out"));
    PageControl1->setCurrentIndex(2);
    GetDataTimer->stop();
}

void TKeypadForm::StartDataReads()
{
    // A closed keypad reads nothing; a running timer keeps its pace rather than restarting
    // with every poll.
    if (Showing() && !GetDataTimer->isActive())
        GetDataTimer->start();
}

bool TKeypadForm::FrequencyWriteThrough()
{
    if (!MainForm)
        return false;
    ADDRESSINFO& info = MainForm->AddressInfo;
    if (info.KeypadDataReady)
        return true;
    const TRequestQueue& queue = MainForm->RequestQueue;
    for (qsizetype i = 0; i < queue.Size(); ++i)
        if (queue.At(i).Kind == rkKeypadPoll)
            return false;
    info.KeypadDataReady = 1;
    return true;
}

void TKeypadForm::StopDataReads()
{
    GetDataTimer->stop();
}

void TKeypadForm::LinkRestarted()
{
    GetDataTimer->stop();
    FreqPending = 0;
    FreqDelay = 0;
}

void TKeypadForm::ForgetParameterList()
{
    ParaListBuilt = 0;
}

// An application-modal window blocks every other window but its own, even one shown after it;
// the keypad is made the modal window's own (its transient child), never modal itself, so both
// take input. Opened from the main window, it belongs to no other window.
void TKeypadForm::ShowBesideOpener()
{
    QWidget* opener = QApplication::activeModalWidget();
    if (opener == this)
        opener = nullptr;
    winId(); // the window handle exists from here on
    if (QWindow* own = windowHandle())
        own->setTransientParent(opener ? opener->window()->windowHandle() : nullptr);
    show();
    raise();
    activateWindow();
}
