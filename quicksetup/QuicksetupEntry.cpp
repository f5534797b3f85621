// Value entry: the key filter (of typed characters only) and Enter of the numeric edits, the range
// check on leaving (S1.7's pole count too), the lists' user picks, and loading a project file's
// values into the controls, with the decimals of its text for slots no drive has given any.
#include "quicksetup/Quicksetup.h"

#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "platform/DialogService.h"
#include "app/texts/MessageTexts.h"
#include "drive/SeriesSetup.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <array>
#include <stdexcept>

using platform::DialogService;

namespace {

bool IsEntryKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The fixed-point text as a whole number of 10^-decimals units; either separator is taken.
bool FixedPoint(const QString& text, int decimals, qint64& out)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    const int sep = t.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    QString whole = sep < 0 ? t : t.left(sep);
    QString frac = sep < 0 ? QString() : t.mid(sep + 1);
    if ((whole.isEmpty() && frac.isEmpty()) || frac.size() > decimals)
        return false;
    for (const QString& part : {whole, frac})
        for (QChar c : part)
            if (!c.isDigit() || c.unicode() > '9')
                return false;
    if (whole.size() > 12)
        return false;
    frac = frac.leftJustified(decimals, QLatin1Char('0'));
    const qint64 v = (whole + frac).isEmpty() ? 0 : (whole + frac).toLongLong();
    out = negative ? -v : v;
    return true;
}

// The digits after the first decimal separator of a project's text (at most 3).
quint8 TextDecimals(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype sep = t.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    return sep < 0 ? 0 : quint8(qMin<qsizetype>(3, t.size() - sep - 1));
}

} // namespace

void TQuickSetupForm::ShowError(int msg)
{
    DialogService::MessageDlg(MsgTextAsLoaded(msg), QStringLiteral("Error"), platform::MsgDlgType::mtError,
                              platform::mbOK, this);
}

// S1.7 is a plain whole number whatever the drive's attribute word says.
int TQuickSetupForm::EntryDecimals(int slot) const
{
    return slot == 7 ? 0 : SlotDecimals[slot];
}

bool TQuickSetupForm::ProcessLabeledEditKeyPress(int slot, QChar key)
{
    QLineEdit* edit = SlotEdits[slot];
    if (key == QLatin1Char('\r')) {
        edit->selectAll();
        // What nobody has typed stays as it was put there (a project's text is not rewritten).
        if (!edit->isModified())
            return false;
        qint64 v = 0;
        if (!FixedPoint(edit->text(), EntryDecimals(slot), v)) {
            ShowError(msgid::NotLegal);
            edit->setText(ValueText(slot, SlotValues[slot]));
            return false;
        }
        // Enter applies the same check as leaving the edit, so no out-of-range value is stored.
        if (!InRange(slot, v)) {
            edit->setText(ValueText(slot, SlotValues[slot]));
            return false;
        }
        SlotValues[slot] = static_cast<qint32>(v);
        SlotFilled[slot] = true;
        edit->setModified(false);
        edit->selectAll();
        return false;
    }
    const bool passes = key == QLatin1Char('-') || key == QLatin1Char('.') || key == QLatin1Char(',')
                        || key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
    return passes;
}

bool TQuickSetupForm::InRange(int slot, qint64 v)
{
    // What the register can hold (signed on a series-4 signed slot), then the drive's limits
    // when this drive gave them.
    const bool isSigned = SlotSigned[slot];
    const qint64 lo = isSigned ? -32768 : 0;
    const qint64 hi = isSigned ? 32767 : 65535;
    if (v < lo || (SlotLimitsKnown[slot] && v < SlotLows[slot])) {
        ShowError(msgid::TooSmall);
        return false;
    }
    if (v > hi || (SlotLimitsKnown[slot] && v > SlotHighs[slot])) {
        ShowError(msgid::TooLarge);
        return false;
    }
    return true;
}

bool TQuickSetupForm::CheckParaValue(int slot, const QString& text)
{
    qint64 v = 0;
    if (!FixedPoint(text, EntryDecimals(slot), v)) {
        ShowError(msgid::NotLegal);
        return false;
    }
    return InRange(slot, v);
}

// Leaving an edit checks what the user typed there; an edit nobody typed in is neither checked
// nor rewritten. A refused entry puts back the value from before it; S1.7 is checked like every
// other edit.
void TQuickSetupForm::LabeledEditExit(int slot)
{
    QLineEdit* edit = SlotEdits[slot];
    if (!edit || !edit->isEnabled() || edit->isHidden() || !edit->isModified())
        return;
    if (!CheckParaValue(slot, edit->text())) {
        edit->setText(ValueText(slot, SlotValues[slot]));
        return;
    }
    qint64 v = 0;
    FixedPoint(edit->text(), EntryDecimals(slot), v);
    SlotValues[slot] = static_cast<qint32>(v);
    SlotFilled[slot] = true;
    edit->setModified(false);
}

void TQuickSetupForm::ComboActivated(int slot, int index)
{
    if (index >= 0) {
        SlotValues[slot] = index;
        SlotFilled[slot] = true;
    }
}

bool TQuickSetupForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (int slot = 1; slot <= 40; ++slot) {
            if (SlotEdits[slot] != watched)
                continue;
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsEntryKey(key->key())) {
                ProcessLabeledEditKeyPress(slot, QLatin1Char('\r'));
                return true;
            }
            if (slot == 7)
                return false; // the pole count filters no keys; leaving it checks it
            if (key->key() == Qt::Key_Backspace)
                return !ProcessLabeledEditKeyPress(slot, QChar(8));
            // Only typed characters are filtered: Tab, Shift+Tab, Escape, the cursor keys and
            // the shortcuts keep their meaning.
            const QString text = key->text();
            if (text.isEmpty() || !text.at(0).isPrint())
                return false;
            return !ProcessLabeledEditKeyPress(slot, text.at(0));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TQuickSetupForm::LoadParaFromFile()
{
    // Nothing is put into the controls until every slot this series uses and shows has passed:
    // a project of another series, or one saved with slots nobody filled, loads nothing rather
    // than half of itself, and the design's first texts never pass for the project's values.
    std::array<int, 41> indexes {};
    std::array<qint64, 41> numbers {};
    bool anySlot = false, anyText = false;
    for (int slot = 1; slot <= 40; ++slot) {
        const bool loads = SlotUsed(slot) && SlotShown(slot);
        anySlot |= loads;
        anyText |= loads && !FileValues[slot].trimmed().isEmpty();
    }
    auto refuse = [this](const QString& why) {
        // The project's texts are let go: what a save keeps from now on is what the wizard holds.
        ProjectValuesHeld = false;
        throw std::runtime_error(why.toStdString());
    };
    if (anySlot && !anyText)
        refuse(QStringLiteral("No project with quick-setup values has been opened (File > Open...)."));
    for (int slot = 1; slot <= 40; ++slot) {
        if (!SlotUsed(slot) || !SlotShown(slot))
            continue;
        const QString text = FileValues[slot].trimmed();
        const QString name = SlotLabels[slot]->text().simplified();
        if (text.isEmpty() || (SlotCombos[slot] && text == QLatin1String("-1")))
            refuse(QStringLiteral("%1: the project holds no value.").arg(name));
        if (QComboBox* combo = SlotCombos[slot]) {
            bool ok = false;
            indexes[slot] = text.toInt(&ok);
            if (!ok || indexes[slot] < 0 || indexes[slot] >= combo->count())
                refuse(QStringLiteral("%1: \"%2\" is not one of its choices.").arg(name, text));
            continue;
        }
        // Each shown number is read with the decimals it is shown with: the drive's once the
        // drive was read ("60.5" is 6050 in hundredths), else the text's own. The project
        // reader's figure (the text without its separator) would be 605, a tenth of what the edit
        // shows. A text with more decimals than that, or a number the register cannot hold,
        // would reach the drive as another value: refused the same.
        const int decimals = slot == 7 ? 0 : SlotReadFromDrive[slot] ? SlotDecimals[slot]
                                                                      : TextDecimals(text);
        const qint64 lo = SlotSigned[slot] ? -32768 : 0;
        const qint64 hi = SlotSigned[slot] ? 32767 : 65535;
        if (!FixedPoint(text, decimals, numbers[size_t(slot)]) || numbers[size_t(slot)] < lo
            || numbers[size_t(slot)] > hi)
            refuse(QStringLiteral("%1: \"%2\" is no value it takes.").arg(name, text));
    }
    const int variant = LogoForm ? LogoForm->BrandVariant : 0;
    ShownFileDrive = TDriveIdentity {SeriesOfCaption(DriveInfo.Drive, variant), DriveInfo.Drive,
                                     DriveInfo.Version};
    for (int slot = 1; slot <= 40; ++slot) {
        // A value from a file is not this drive's: a hidden slot is written only with what the
        // drive gave.
        if (!SlotUsed(slot) || !SlotShown(slot))
            continue;
        if (QComboBox* combo = SlotCombos[slot]) {
            combo->setCurrentIndex(indexes[slot]);
            SlotValues[slot] = indexes[slot];
            combo->setEnabled(true);
        } else {
            QLineEdit* edit = SlotEdits[slot];
            edit->setText(FileValues[slot]);
            // A slot this drive never gave decimals is read as the project's text shows it.
            if (!SlotReadFromDrive[slot] && slot != 7)
                SlotDecimals[slot] = TextDecimals(FileValues[slot]);
            SlotValues[slot] = static_cast<qint32>(numbers[size_t(slot)]);
            edit->setEnabled(true);
        }
        SlotUnread[slot] = false;
        SlotFilled[slot] = true;
    }
    // The controls show the project now; what the user changes there is what a save keeps.
    ProjectValuesHeld = false;
}
