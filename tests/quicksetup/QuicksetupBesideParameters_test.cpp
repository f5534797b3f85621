// The wizard and the parameter window side by side on the simulated drive that torquin-sim starts,
// every series: the program's own wizard reads the drive, then the program's own parameter window
// reads the whole table of the same drive. Every register the wizard reads is a row of that table
// and shows the value the wizard showed, in the same units; the maximum output frequency the
// wizard names on step 2 is the one row of the table that bears that name.
#include "support/OnLineWindowTest.h"

#include "components/grid/core/Progrid.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selgroupload.h"
#include "project/Initial.h"
#include "project/Message.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"
#include "sim/SimOptions.h"

#include <QComboBox>
#include <QLineEdit>
#include <map>

using platform::DialogService;

namespace {

constexpr int kUnderLoadMs = 180000;
constexpr int kMaxOutputFrequencySlot = 8; // S2.1

struct SeriesCase {
    int series;
    bool rtu;
};

class WizardBesideParameters : public testsupport::OnLineWindowTest,
                               public ::testing::WithParamInterface<SeriesCase> {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<InitialForm, QuickSetupForm, QSsourceForm, ParameterForm,
                                         ProgressForm, SelGroupLoadForm, MessageForm>();
    }

    // The drive as torquin-sim starts it, in the series and framing of the case, at the
    // pseudo-terminal's own speed: what the two windows show is the matter here, not the pace.
    static sim::DriveConfig TorquinSim(const SeriesCase& c)
    {
        const sim::ParsedOptions o = sim::ParseOptions(
            {QStringLiteral("--series"), QString::number(c.series), QStringLiteral("--mode"),
             c.rtu ? QStringLiteral("rtu") : QStringLiteral("ascii"), QStringLiteral("--pty-speed")});
        EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
        return o.config;
    }

    // The wizard opened from the drive: register -> the value as the wizard shows it (a list's
    // item index, an edit's text).
    std::map<QString, QString> WizardValues()
    {
        std::map<QString, QString> shown;
        TQuickSetupForm& w = *QuickSetupForm;
        DialogService::QueueModal([](QDialog*) {
            QSsourceForm->DriveGaLEDClick();
            QSsourceForm->OKTransparentButtonClick();
            return int(platform::mrOk);
        });
        DialogService::QueueShownModal(kUnderLoadMs);
        DialogService::QueueModal([&](QDialog* d) {
            EXPECT_EQ(d, QuickSetupForm);
            for (int s = 1; s <= 40; ++s) {
                if (w.ReadCommands[s] == QStringLiteral("cmdSkip"))
                    continue;
                shown[w.SlotAddresses[s]] = w.SlotCombos[s] ? QString::number(w.SlotValues[s])
                                                            : w.SlotEdits[s]->text();
            }
            return int(platform::mrCancel);
        });
        EXPECT_TRUE(linktest::QuietLink(form));
        form->QuickSetupTransparentButtonClick(nullptr);
        return shown;
    }

    // The parameter window's Read Drive: register -> (description, data) of every row.
    std::map<QString, std::pair<QString, QString>> ParameterRows()
    {
        std::map<QString, std::pair<QString, QString>> rows;
        InModalWindow(
            [&] {
                DialogService::QueueShownModal(kUnderLoadMs);
                ParameterForm->ReadDriveTransparentButtonClick(nullptr);
                EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
                TProStringGrid* grid = ParameterForm->DriveProStringGrid;
                for (int r = 1; r < grid->RowCount(); ++r)
                    if (grid->GetCellsEx(1, r) != QStringLiteral("*****"))
                        rows[grid->GetCellsEx(10, r)] = {grid->GetCellsEx(3, r).trimmed(),
                                                         grid->GetCellsEx(5, r)};
            },
            [this] { form->ParameterTransparentButtonClick(nullptr); });
        return rows;
    }
};

TEST_P(WizardBesideParameters, EveryWizardRegisterIsTheTablesRowWithTheSameValue)
{
    const SeriesCase c = GetParam();
    linktest::DriveOnPort1 port(TorquinSim(c));
    ASSERT_TRUE(port.started);
    GoOnLine(c.rtu);
    const std::map<QString, QString> wizard = WizardValues();
    ASSERT_FALSE(wizard.empty());
    const std::map<QString, std::pair<QString, QString>> table = ParameterRows();
    ASSERT_FALSE(table.empty());

    for (const auto& [address, value] : wizard) {
        SCOPED_TRACE("register " + address.toStdString());
        const auto row = table.find(address);
        ASSERT_NE(row, table.end()) << "the parameter window shows no row for it";
        EXPECT_EQ(row->second.second, value);
    }
    QStringList named;
    for (const auto& [address, row] : table)
        if (row.first == QStringLiteral("Max Output Freq."))
            named << address;
    EXPECT_EQ(named, QStringList {QuickSetupForm->SlotAddresses[kMaxOutputFrequencySlot]});
}

INSTANTIATE_TEST_SUITE_P(EverySeries, WizardBesideParameters,
    ::testing::Values(SeriesCase {0, false}, SeriesCase {1, true}, SeriesCase {2, false},
                      SeriesCase {3, true}, SeriesCase {4, false}, SeriesCase {5, true},
                      SeriesCase {6, false}, SeriesCase {8, true}, SeriesCase {9, false}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) {
        return "Series" + std::to_string(info.param.series) + (info.param.rtu ? "Rtu" : "Ascii");
    });

} // namespace
