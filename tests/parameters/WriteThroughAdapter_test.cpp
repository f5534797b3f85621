// "Write All" at the real reply tick against the simulated drive behind a USB serial adapter
// (support/AdapterRelay.h): at 19200 baud in ASCII, through an adapter that holds what it receives
// for 16 ms, a drive that takes 50 ms to store each parameter gets every write once, none times
// out, and the values read back are those written. How long the pass takes is measured by
// bench/adapter_bench, not here.
#include "support/DriveBehindAdapter.h"
#include "support/EventLoop.h"
#include "support/LinkReplyTimes.h"
#include "support/OnLineMainWindow.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "components/grid/core/Progrid.h"
#include "parameters/Inputvalue.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selgroupload.h"
#include "parameters/Selparaprint.h"
#include "parameters/Selparasource.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QTimer>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

constexpr int kUnderLoadMs = 180000;
const QString kTimeout = QStringLiteral("Communication Timeout");

class WriteThroughAdapter
    : public testsupport::OnLineMainWindow<ParameterForm, ProgressForm, SelGroupLoadForm, WriteCheckForm,
                                           WriteCheckErrRecordForm, SelParaSourceForm, SelCompKindForm,
                                           SelParaPrintForm, InputValueForm> {
protected:
    WriteThroughAdapter() : OnLineMainWindow(kUnderLoadMs) {}

    int HistoryCount(const QString& text) const { return int(form->MessageMemo->toPlainText().count(text)); }
};

TEST_F(WriteThroughAdapter, WriteAllWithAFiftyMillisecondStoreSendsEachWriteOnceWithoutATimeOut)
{
    sim::DriveConfig config;
    config.series = 0;
    config.framing = sim::Framing::Ascii;
    config.baud = 19200;
    testsupport::AdapterSettings adapter;
    adapter.StoreMs = 50;
    testsupport::DriveBehindAdapter line(config, adapter);
    ASSERT_TRUE(line.started);
    testsupport::LinkReplyTimes<TMainForm> times(*form);
    ASSERT_TRUE(GoOnLine(19200, false));

    int writable = 0;
    QHash<QString, QString> values; // register -> the table's value, written and read back
    qsizetype from = 0;
    qsizetype sentFrom = 0;
    qint64 answeredBefore = 0;
    int timeoutsBefore = 0; // a drive held back while the link came on line is not this case's
    DialogService::QueueModal([&](QDialog*) {
        DialogService::QueueShownModal(kUnderLoadMs);
        ParameterForm->ReadDriveTransparentButtonClick(nullptr);
        TProStringGrid* grid = ParameterForm->DriveProStringGrid;
        EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->GetCellsEx(9, r) == QStringLiteral("Writable")) {
                ++writable;
                values.insert(grid->GetCellsEx(10, r), grid->GetCellsEx(5, r));
            }
        from = line.RequestCount();
        sentFrom = times.Sent();
        answeredBefore = form->RequestsAnswered;
        timeoutsBefore = HistoryCount(kTimeout);
        DialogService::QueueShownModal(kUnderLoadMs, [](QDialog*) {
            DialogService::QueueAnswer(platform::mrYes);
            DialogService::QueueShownModal(kUnderLoadMs); // the read-back
            WriteCheckForm->OKTransparentButtonClick(nullptr);
        });
        ParameterForm->WriteAllTransparentButtonClick(nullptr);
        EXPECT_FALSE(WriteCheckForm->isVisible());
        for (int r = 1; r < grid->RowCount(); ++r) {
            const auto it = values.constFind(grid->GetCellsEx(10, r));
            if (it != values.constEnd()) {
                EXPECT_EQ(grid->GetCellsEx(5, r), *it) << it.key().toStdString();
            }
        }
        return int(platform::mrOk);
    });
    ASSERT_TRUE(linktest::QuietLink(form));
    form->ParameterTransparentButtonClick(nullptr);
    ASSERT_GT(writable, 0);

    // No time-out but for a reply a loaded machine held back past 90 ms, and every writable row
    // written once, inside the drive's copy mode, but for those. Late is measured from the
    // program's side: the relay does not see what the pseudo-terminals held back.
    ASSERT_TRUE(linktest::QuietLink(form));
    const int late = times.Late(sentFrom);
    const int timeouts = HistoryCount(kTimeout) - timeoutsBefore;
    EXPECT_LE(timeouts, late) << "time-outs of replies that came in time\n"
                              << form->MessageMemo->toPlainText().toStdString();
    QStringList writes;
    for (const QString& r : line.Requests(from))
        if (r.startsWith(QStringLiteral("FF06")))
            writes << r;
    const int twice = int(writes.removeDuplicates());
    EXPECT_LE(twice, late);
    EXPECT_EQ(writes.size(), writable + 2);
    EXPECT_TRUE(line.AnsweredOnceButTheLate(from, form->RequestsAnswered - answeredBefore, timeouts, late));
}

} // namespace
