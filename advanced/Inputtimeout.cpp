/*
 * Asks for one time-out in milliseconds in a small modal dialog that serves both time-outs of the
 * advanced form. The opener sets Tag and the starting text before showing it. Enter and the OK
 * button both end in Apply, which parses the text, builds a short caption from it and passes Tag,
 * value and caption to the advanced form. A text that does not parse brings a message and leaves
 * the dialog open.
 */
#include "advanced/Inputtimeout.h"

#include "advanced/Advance.h"
#include "app/texts/Logo.h"
#include "app/texts/NumberTexts.h"
#include "platform/DialogService.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TInputTimeOutForm* InputTimeOutForm = nullptr;

// Picks a form short enough for a button: 250 gives "250 ms", 1500 gives "1.500" with a point as
// separator, and 100000 gives "100 s".
QString TimeoutDisplayText(const QString& typed, quint32 value, const QString& decimalSep)
{
    if (value < 1000)
        return typed + QStringLiteral(" ms");
    if (value / 1000 < 100) {
        QString digits = QString::number(value);
        // The value is at least 1000 here, so there are four digits or more and the position is
        // never below 1.
        return digits.insert(digits.size() - 3, decimalSep);
    }
    // Whole seconds only: 123456 shows as "123 s", while the stored value keeps its milliseconds.
    return QString::number(value / 1000) + QStringLiteral(" s");
}

std::optional<quint32> ParseTimeout(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Checked by character first, because the conversion alone would also take signs and
    // surrounding spaces.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok, 10);
    // 4294967295 is the largest value taken; one more would wrap to 0 in the cast.
    if (!ok || v > 0xFFFFFFFFull)
        return std::nullopt;
    return quint32(v);
}

TInputTimeOutForm::TInputTimeOutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputTimeOutForm"));
    setWindowTitle(QStringLiteral("Input"));
    auto* outer = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    line->addWidget(icon);
    Label1 = new QLabel(QStringLiteral("Please input the value of time-out"), this);
    line->addWidget(Label1, 1);
    outer->addLayout(line);
    auto* edit = new QHBoxLayout;
    InputLabeledEdit = new QLineEdit(QStringLiteral("10"), this);
    InputLabeledEdit->setObjectName(QStringLiteral("InputLabeledEdit"));
    InputLabeledEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    InputLabeledEdit->installEventFilter(this);
    edit->addWidget(InputLabeledEdit, 1);
    InputUnitLabel = new QLabel(QStringLiteral("  ms"), this);
    edit->addWidget(InputUnitLabel);
    outer->addLayout(edit);
    OKBitBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    // Keeps Enter from pressing this button through the dialog; the event filter handles that key.
    OKBitBtn->setAutoDefault(false);
    outer->addWidget(OKBitBtn, 0, Qt::AlignHCenter);
    connect(OKBitBtn, &QPushButton::clicked, this, [this] { OKBitBtnClick(OKBitBtn); });
    setMinimumWidth(280);
}

bool TInputTimeOutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == InputLabeledEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            InputLabeledEdit->selectAll();
            Apply();
            return true;
        }
        // Keys without printable text, such as backspace and the arrows, pass on to the edit.
        // Pasted text is not tested here, so Apply parses the whole text again.
        const QString text = key->text();
        // Digits and backspace only; "." would make a value the conversion refuses.
        if (!text.isEmpty() && text[0].isPrint()
            && (text[0] < QLatin1Char('0') || text[0] > QLatin1Char('9')))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TInputTimeOutForm::OKBitBtnClick(QObject*)
{
    Apply();
}

bool TInputTimeOutForm::Apply()
{
    const QString typed = InputLabeledEdit->text();
    const std::optional<quint32> value = ParseTimeout(typed);
    if (!value) {
        platform::DialogService::MessageBox(LogoForm ? LogoForm->MsgStr[22] : QString(),
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        return false;
    }
    const QString sep = LogoForm ? LogoForm->DecimalSep : QStringLiteral(".");
    // The value is handed over before the dialog closes, so it is in force when ShowModal returns
    // to the opener.
    if (AdvanceForm)
        AdvanceForm->SetTimeout(Tag, *value, TimeoutDisplayText(typed, *value, sep));
    done(QDialog::Accepted);
    return true;
}
