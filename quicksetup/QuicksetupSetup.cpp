// The per-series set-up: one engine applies the identified series' table to the forty slots, so
// that every slot ends in the state the table gives whatever series was set up before.
#include "quicksetup/Quicksetup.h"
#include "quicksetup/tables/SeriesTables.h"

#include "app/MainForm.h"
#include "app/design/MenuItem.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

const QStringList& FormControlMethodItems();
QString FormUnitText(int slot);

namespace {

constexpr int kSeriesRows = 12;
constexpr int kStopMethodHidden = 9; // the one series without a stop-method setting

QStringList ItemsOf(const qstables::SlotRow& row)
{
    QStringList items;
    for (const char* item : row.Items)
        items << QString::fromLatin1(item);
    return items;
}

} // namespace

void TQuickSetupForm::FillCaptionTables()
{
    for (int series = 0; series < kSeriesRows; ++series) {
        const qstables::SeriesTable* table = qstables::TableFor(series);
        if (!table)
            continue;
        auto caption = [table](int slot) { return QString::fromLatin1(table->Rows[slot - 1].Caption); };
        for (int k = 1; k <= 7; ++k)
            Step1Captions[series][k] = caption(k);
        for (int k = 1; k <= 14; ++k)
            Step2Captions[series][k] = caption(7 + k);
        for (int k = 1; k <= 3; ++k)
            Step3Captions[series][k] = caption(21 + k);
        for (int k = 1; k <= 8; ++k) {
            OutputCaptions[series][k] = caption(24 + k);
            InputCaptions[series][k] = caption(32 + k);
        }
    }
}

void TQuickSetupForm::Initial()
{
    const int series = MainForm ? MainForm->AddressInfo.DriveSeries : 0;
    // A series the caption tables have no row for (a keypad read, say) leaves the wizard as it is.
    if (series < 0 || series >= kSeriesRows)
        return;
    Series = static_cast<quint8>(series);
    // The lists are built anew with nothing selected, and a slot may stand for another register
    // now: nothing the wizard held is a value to write until a file, a read or the user gives it.
    SlotFilled.fill(false);
    for (int k = 1; k <= 7; ++k)
        SlotLabels[k]->setText(Step1Captions[series][k]);
    for (int k = 1; k <= 14; ++k)
        SlotLabels[7 + k]->setText(Step2Captions[series][k]);
    for (int k = 1; k <= 3; ++k)
        SlotLabels[21 + k]->setText(Step3Captions[series][k]);
    for (int k = 1; k <= 8; ++k) {
        SlotLabels[24 + k]->setText(OutputCaptions[series][k]);
        SlotLabels[32 + k]->setText(InputCaptions[series][k]);
    }
    for (int i = 0; i < 6; ++i)
        DILabels[i]->setText(QStringLiteral("MI%1").arg(i));
    DILabels[6]->setText(QStringLiteral("GND"));

    const bool chinese = MainForm && ((MainForm->ChineseT && MainForm->ChineseT->isChecked())
                                      || (MainForm->ChineseS && MainForm->ChineseS->isChecked()));
    if (series == 4)
        PageControl3->setCurrentWidget(chinese ? VonlyChtTabSheet : VonlyEngTabSheet);
    else
        PageControl3->setCurrentWidget(chinese ? OtherChtTabSheet : OtherEngTabSheet);

    if (const qstables::SeriesTable* table = qstables::TableFor(series)) {
        for (int slot = 1; slot <= 40; ++slot)
            ApplySlotRow(slot, table->Rows[slot - 1]);
        if (table->Terminals)
            for (int i = 0; i < 7; ++i)
                DILabels[i]->setText(QString::fromLatin1(table->Terminals[i]));
    }

    const bool stopMethod = series != kStopMethodHidden;
    for (QWidget* w : {static_cast<QWidget*>(SlotCombos[24]), static_cast<QWidget*>(Image7),
                       static_cast<QWidget*>(S3Label3), static_cast<QWidget*>(S3Label4),
                       static_cast<QWidget*>(Label15), Panel3})
        w->setVisible(stopMethod);
}

void TQuickSetupForm::ApplySlotRow(int slot, const qstables::SlotRow& row)
{
    using qstables::SlotKind;
    const bool shown = row.Kind != SlotKind::Hidden;
    if (QComboBox* combo = SlotCombos[slot]) {
        combo->clear();
        switch (row.Kind) {
        case SlotKind::OwnList: combo->addItems(ItemsOf(row)); break;
        case SlotKind::FormList: combo->addItems(FormControlMethodItems()); break;
        case SlotKind::Copy:
            for (int i = 0; i < SlotCombos[row.CopyOf]->count(); ++i)
                combo->addItem(SlotCombos[row.CopyOf]->itemText(i));
            break;
        default: break; // a hidden list holds nothing, so no earlier series' list lingers
        }
        combo->setCurrentIndex(-1);
        combo->setVisible(shown);
    } else {
        SlotEdits[slot]->setVisible(shown);
        SlotUnits[slot]->setVisible(shown);
        SlotUnits[slot]->setText(row.Unit ? QString::fromLatin1(row.Unit) : FormUnitText(slot));
    }
    // S1.1 and S1.4 keep their (empty) caption label when the series has no such setting.
    SlotLabels[slot]->setVisible(shown || slot == 1 || slot == 4);
    if (slot == 7) {
        S1para7Image->setVisible(shown);
        S1Label6->setVisible(shown);
    }
    const QString reg = QString::fromLatin1(row.Register);
    SlotAddresses[slot] = reg;
    if (reg.isEmpty())
        ReadCommands[slot] = QStringLiteral("cmdSkip");
    else if (row.ReadCommand)
        ReadCommands[slot] = QString::fromLatin1(row.ReadCommand);
    else
        ReadCommands[slot] = QStringLiteral("FF03") + reg + QStringLiteral("0004");
}
