// Every window a launcher shows modally, and every message box, belongs to the window it blocks:
// its window handle's transient parent is that window, so that no desktop can put it behind the
// window it blocks. The program's windows are made without a parent and shown by several
// openers; the launchers run as a user meets them, against the simulated drive, every opener
// really shown (offscreen), and each show's owner is read back from the dialog service.
#include "support/OnLineWindowTest.h"

#include "app/Com_setup.h"
#include "components/grid/core/Progrid.h"
#include "parameters/Inputvalue.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterTableMarks.h"
#include "parameters/Progress.h"
#include "parameters/Selgroupload.h"
#include "parameters/Selparasource.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "project/Initial.h"
#include "project/Cemessage.h"
#include "project/Message.h"

#include <QWindow>

using platform::DialogService;
using platform::ShownDialog;
using testsupport::WaitUntil;

namespace {

constexpr int kUnderLoadMs = 180000;

// A show and the window expected to own it: a modal window by its name, a message by its
// caption and the start of its text.
struct Owned {
    const char* shown;
    const char* text;
    QWidget* const* owner; // the owner's global window pointer
};

class WindowOwners : public testsupport::OnLineWindowTest {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<ComSetupForm, ParameterForm, ProgressForm,
                                         SelGroupLoadForm, MessageForm, WriteCheckForm,
                                         WriteCheckErrRecordForm, SelParaSourceForm,
                                         InputValueForm, InitialForm, CEmessageForm>();
    }
    void SetUp() override
    {
        OnLineWindowTest::SetUp();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(WaitUntil([this] { return QApplication::activeWindow() == form; }));
    }

    // The shows recorded since the script began that match `row`.
    static std::vector<ShownDialog> ShowsOf(const Owned& row)
    {
        std::vector<ShownDialog> found;
        for (const ShownDialog& d : DialogService::Shown()) {
            const bool modal = d.kind == ShownDialog::Kind::Modal;
            if (modal ? d.text == QLatin1String(row.shown)
                      : d.caption == QLatin1String(row.shown)
                            && d.text.startsWith(QLatin1String(row.text)))
                found.push_back(d);
        }
        return found;
    }

    static void ExpectOwners(std::initializer_list<Owned> table)
    {
        for (const Owned& row : table) {
            SCOPED_TRACE(std::string(row.shown) + " " + row.text);
            const auto shows = ShowsOf(row);
            ASSERT_FALSE(shows.empty()) << "never shown";
            QWidget* owner = *row.owner;
            for (const ShownDialog& d : shows)
                EXPECT_EQ(d.owner, owner->windowHandle())
                    << "owned by " << (d.owner ? d.owner->objectName().toStdString() : "nothing")
                    << " instead of " << owner->objectName().toStdString();
        }
    }

    // The owner of the window a queued show hands over, read where the user would meet it.
    static const QWindow* OwnerOf(const QDialog* d)
    {
        return d->windowHandle() != nullptr ? d->windowHandle()->transientParent() : nullptr;
    }
};

QWidget* const* Main() { return reinterpret_cast<QWidget* const*>(&MainForm); }
QWidget* const* Parameters() { return reinterpret_cast<QWidget* const*>(&ParameterForm); }
QWidget* const* Check() { return reinterpret_cast<QWidget* const*>(&WriteCheckForm); }

// Off line, the main window's set-up and its refusals.
TEST_F(WindowOwners, TheMainWindowOwnsTheSetUpAndItsMessages)
{
    const QWindow* seen = nullptr;
    DialogService::QueueModal([&](QDialog* d) {
        seen = OwnerOf(d);
        return int(platform::mrCancel);
    });
    form->ComSetupTransparentButtonClick(nullptr);
    EXPECT_EQ(seen, form->windowHandle()) << "Com Setup, read in the window";
    form->QuickSetupTransparentButtonClick(nullptr); // refused off line with a message
    ExpectOwners({{"ComSetupForm", "", Main()}});
    const auto& shown = DialogService::Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().kind, ShownDialog::Kind::Message);
    EXPECT_EQ(shown.back().owner, form->windowHandle()) << shown.back().text.toStdString();
    // The show gave its owner back: the next opener gives its own.
    EXPECT_EQ(ComSetupForm->windowHandle()->transientParent(), nullptr);
}

// On line, the parameter window shown over the main window, and what it opens over itself:
// Input Value, the write check and the write check's question.
TEST_F(WindowOwners, EachWindowOwnsWhatItOpensOverItself)
{
    linktest::DriveOnPort1 port(Config(0, false));
    GoOnLine(false);
    const QWindow* inputOwner = nullptr;
    DialogService::QueueShownModal(kUnderLoadMs, [&](QDialog* parameters) {
        EXPECT_EQ(OwnerOf(parameters), form->windowHandle());
        DialogService::QueueShownModal(kUnderLoadMs); // the read's progress window
        ParameterForm->ReadDriveTransparentButtonClick(nullptr);
        TProStringGrid* grid = ParameterForm->DriveProStringGrid;
        int row = 1;
        while (row < grid->RowCount() && grid->GetCellsEx(9, row) != kWritable)
            ++row;
        ASSERT_LT(row, grid->RowCount()) << "a writable row";

        DialogService::QueueModal([&](QDialog* d) {
            inputOwner = OwnerOf(d);
            return int(platform::mrCancel);
        });
        ParameterForm->ProcessProStringGridDblClickCell(grid, row, 5);

        // The write check really shows; its question is answered No, so nothing is written.
        grid->SetCheckBoxState(0, row, true);
        DialogService::QueueShownModal(kUnderLoadMs, [](QDialog* check) {
            DialogService::QueueAnswer(platform::mrNo);
            WriteCheckForm->OKTransparentButtonClick(nullptr);
            check->reject();
        });
        ParameterForm->WriteCheckTransparentButtonClick(nullptr);
        parameters->reject();
    });
    form->ParameterTransparentButtonClick(nullptr);
    EXPECT_EQ(inputOwner, ParameterForm->windowHandle()) << "Input Value, read in the window";
    ExpectOwners({
        {"ParameterForm", "", Main()},
        {"ProgressForm", "", Parameters()},
        {"InputValueForm", "", Parameters()},
        {"WriteCheckForm", "", Parameters()},
        {"Cofirm", "Do you want to write the parameter(s) to drive ?", Check()},
    });
}

// The link's notice of a time-out opens over the window the user is held in: a modal window
// shown over the main window (a read's progress window or the write check, as the link retries)
// owns it for as long as it shows, and the next show gives its own owner.
TEST_F(WindowOwners, TheLinksNoticeShowsOverTheModalWindow)
{
    // What the link calls as it retries after a time-out, and after the reply that ends them.
    struct Link : TMainForm {
        static void Notice(TMainForm* main, bool show) { (main->*(&Link::ShowCommNotice))(show); }
    };
    const QWindow* noticeOwner = nullptr;
    const QWindow* modal = nullptr;
    DialogService::QueueShownModal(kUnderLoadMs, [&](QDialog* shown) {
        modal = shown->windowHandle();
        Link::Notice(form, true);
        EXPECT_TRUE(CEmessageForm->isVisible());
        noticeOwner = CEmessageForm->windowHandle()->transientParent();
        Link::Notice(form, false);
        shown->reject();
    });
    form->ComSetupTransparentButtonClick(nullptr);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(noticeOwner, modal) << "owned by "
        << (noticeOwner ? noticeOwner->objectName().toStdString() : "nothing");
    ASSERT_TRUE(WaitUntil([] { return !CEmessageForm->isVisible(); }));
    EXPECT_EQ(CEmessageForm->windowHandle()->transientParent(), nullptr);
    // Over the main window alone, the main window owns it.
    Link::Notice(form, true);
    EXPECT_EQ(CEmessageForm->windowHandle()->transientParent(), form->windowHandle());
    Link::Notice(form, false);
}

} // namespace
