#pragma once
// The link's Retry / Ignore / Abort dialog. Each button stores its answer in UserChoice and
// closes the dialog; closing it any other way counts as Abort, so the link always has an answer.
#include "components/gauges/controls/Gagradient.h"
#include "components/ui/Uilabel.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);

    TGaGradient* GaGradient1 = nullptr; // band across the top
    QLabel* Image1 = nullptr;
    TUiLabel* ErrNameUiLabel = nullptr; // the title line; the link sets it
    QPushButton* RetryBitBtn = nullptr;
    QPushButton* IgnoreBitBtn = nullptr;
    QPushButton* AbortBitBtn = nullptr;

    // 0 no choice, 1 Retry, 2 Ignore, 3 Abort; the reader clears it after acting on it. (The
    // link's reply checker and the write check know it as the error choice.)
    quint8 UserChoice = 0;

    void RetryBitBtnClick(QObject* Sender);
    void IgnoreBitBtnClick(QObject* Sender);
    void AbortBitBtnClick(QObject* Sender);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Choose(quint8 choice, int result);
};

extern TMessageForm* MessageForm;
