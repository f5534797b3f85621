// The input-command page: a single frame built from its fields or typed in full, its history,
// the key handling of the raw edit, the field captions, the page switch to the record chart,
// and the hidden two-step button of the monitor page.
#include "advanced/Advance.h"

#include "advanced/InputFrame.h"
#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "components/ui/Transbtn.h"
#include "app/texts/MessageTexts.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <exception>

void TAdvanceForm::ConnectInputPageHandlers()
{
    for (QLineEdit* edit : {IDLabeledEdit, AddressLabeledEdit, DataLabeledEdit, InputDataEdit})
        edit->installEventFilter(this);
    connect(OptionComboBox, &QComboBox::currentIndexChanged, this,
            [this] { OptionComboBoxChange(OptionComboBox); });
    // activated fires only when the user picks an entry. SendAnyTransparentButtonClick selects
    // entry 0 from code, and a signal for plain index changes would copy that entry back into the
    // edit.
    connect(InputDataComboBox, &QComboBox::activated, this,
            [this] { InputDataComboBoxChange(InputDataComboBox); });
    connect(ChangeHDButton, &QPushButton::clicked, this, [this] { ChangeHDButtonClick(ChangeHDButton); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
}

void TAdvanceForm::SendFixTransparentButtonClick(QObject*)
{
    // The controls themselves hold the state: index 0 of the option list means Read, and the
    // caption "H" on the button means that the data field is read as hex.
    const auto frame = FieldFrame(IDLabeledEdit->text(), OptionComboBox->currentIndex() == 0,
                                  AddressLabeledEdit->text(), DataLabeledEdit->text(),
                                  ChangeHDButton->text() == QLatin1String("H"));
    if (!frame) {
        platform::DialogService::MessageBox(LogoForm ? LogoForm->MsgStr[22] : QString(),
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    // RUN sets this to 1 for a list; a single frame sets it back to 0. It happens after the field
    // check, so a refused frame leaves it unchanged.
    ListRunning = 0;
    QueueCommand(rkAdvanceCommand, *frame);
}

void TAdvanceForm::SendAnyTransparentButtonClick(QObject*)
{
    const QString text = InputDataEdit->text();
    ListRunning = 0;
    if (text.isEmpty())
        return; // nothing to frame
    QueueCommand(rkAdvanceCommand, text);
    // The newest text goes to the top of the history; a text sent twice is listed twice.
    InputDataComboBox->insertItem(0, text);
    InputDataComboBox->setCurrentIndex(0);
}

// Returns true when the key has been dealt with here and the edit must not handle it again.
bool TAdvanceForm::InputDataEditKeyPress(QKeyEvent* Key)
{
    if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
        InputDataEdit->selectAll();
        // While a request is out, Enter only selects the text and leaves it in place for another
        // try. The send method does not test SendReady itself.
        if (SendReady) {
            SendAnyTransparentButtonClick(InputDataEdit);
            // Cleared only after the send, which reads its text from this edit.
            InputDataEdit->clear();
        }
        return true;
    }
    const QString text = Key->text();
    if (text.size() == 1 && text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z')) {
        // The capital goes in at the cursor in place of the typed letter, replacing a selection as
        // normal typing would. Returning true keeps the small letter from being added as well.
        InputDataEdit->insert(text.toUpper());
        return true;
    }
    return false;
}

void TAdvanceForm::InputDataComboBoxChange(QObject*)
{
    InputDataEdit->setText(InputDataComboBox->currentText());
}

void TAdvanceForm::OptionComboBoxChange(QObject*)
{
    // The same field holds a count of registers for Read and a value for Write, so only its
    // caption changes.
    DataLabel->setText(OptionComboBox->currentText() == QLatin1String("Read")
                           ? QStringLiteral("Length") : QStringLiteral("Data"));
}

void TAdvanceForm::ChangeHDButtonClick(QObject*)
{
    ChangeHDButton->setText(ChangeHDButton->text() == QLatin1String("H") ? QStringLiteral("D")
                                                                         : QStringLiteral("H"));
}

void TAdvanceForm::FigButtonClick(QObject*)
{
    // Taken before the switch, because both the new page and the new caption depend on the page
    // being left.
    const bool input = PageControl2->currentWidget() == InputCmdTabSheet;
    PageControl2->setCurrentWidget(input ? RecordTabSheet : InputCmdTabSheet);
    FigButton->setText(input ? QStringLiteral("<<") : QStringLiteral(">>"));
}

void TAdvanceForm::Button1Click(QObject*)
{
    if (!MainForm)
        return;
    // The caption is the record of which step comes next. It changes only after SendUsart has
    // returned, so a failed send leaves the button where it was and the next click tries the same
    // step again.
    const bool first = Button1->text() == QLatin1String("Step1");
    try {
        // Sent directly and not through QueueCommand, so a port failure arrives here as an
        // exception and can hold back the step.
        MainForm->SendUsart(first ? QStringLiteral("3A3A") : QStringLiteral("3A00942C06"),
                            PolicyFor(rkAdvanceCommand, MainForm->OperatingMode,
                                      MainForm->AdvanceLinkOptions));
    } catch (const platform::SerialPortError& e) {
        // No port: the step is not taken. One that did not open is said as Com Setup's Test
        // says it.
        if (e.FromOpen())
            platform::DialogService::MessageBox(platform::PortFailureText(e, MsgText(18)),
                                                QStringLiteral("Error Message"),
                                                platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    } catch (const std::exception&) {
        return; // the step is not taken
    }
    if (first) {
        Button1->setText(QStringLiteral("Step2"));
        return;
    }
    Button1->setText(QStringLiteral("Start Monitor"));
    // The second step leads straight into the monitor's own start handler.
    RUNmonitorTransparentButtonClick(Button1);
}
