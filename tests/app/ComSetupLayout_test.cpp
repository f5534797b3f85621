// The set-up dialog's layout, headless: every control lies inside the dialog, none covers
// another, wrapped texts get the height they need, the combos sit in their group boxes with a
// label each, and all of that still holds with longer language texts.
#include "app/Com_setup.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Texts of a language that says everything at greater length than English.
void StoreLongTexts(FORMTEXTS& t)
{
    t.Caption = QStringLiteral("Einrichtung der Kommunikation");
    t.Button[0] = QStringLiteral("Verbindung testen");
    t.Button[1] = QStringLiteral("Übernehmen");
    // The order matters, because each position becomes the index in t.Label: the first text is the
    // one the dialog shows in Des1Label.
    const QString labels[] = {
        QStringLiteral("Bitte stellen Sie sicher, dass das Kommunikationskabel bereits mit dem PC "
                       "und mit der Steuerklemme des Antriebs verbunden ist."),
        QStringLiteral("Bitte wählen Sie die serielle Schnittstelle und das Protokoll der "
                       "Verbindung aus, wie sie am Antrieb eingestellt sind."),
        QStringLiteral("Übernehmen Sie die Einstellungen und stellen Sie die Verbindung zum "
                       "Antrieb her."),
        QStringLiteral("Verbindung erfolgreich"),
        QStringLiteral("Keine Antwort vom Antrieb"),
        QStringLiteral("Manuelle Einstellung"),
        QStringLiteral("Automatische Erkennung"),
        QStringLiteral(" Serielle Schnittstelle "),
        QStringLiteral(" Übertragungsprotokoll "),
    };
    // The bound follows the array, so a text added above is stored without touching the loop;
    // slots past the last text keep what they held.
    for (int i = 0; i < int(std::size(labels)); ++i)
        t.Label[i] = labels[i];
}

// Each test gets a fresh TLogoForm with the English defaults and opens the dialog itself through
// Open(), so it can change texts before the dialog is built.
class ComSetupLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = std::make_unique<TLogoForm>();
        StoreEnglishDefaults(*logo);
        // The dialog's constructor takes no argument, so the texts reach it through this global;
        // it has to be set before Open().
        LogoForm = logo.get();
        // An empty temporary folder stands in as the program folder, so files of a real
        // installation cannot influence the layout.
        platform::SetProgramFolderForTests(empty.path());
    }
    void TearDown() override
    {
        // The dialog goes first, while LogoForm still points to a live object; logo itself lives
        // until the fixture is destroyed.
        form.reset();
        LogoForm = nullptr;
        // The override must not outlive the test, since the temporary folder is deleted together
        // with the fixture.
        platform::SetProgramFolderForTests(QString());
    }
    // Uses EXPECT_TRUE for the wait, because gtest's ASSERT macros return without a value and do
    // not compile in a function that returns a reference.
    TComSetupForm& Open()
    {
        form = std::make_unique<TComSetupForm>();
        form->show();
        EXPECT_TRUE(testsupport::WaitUntil([this] { return form->isVisible(); }));
        Settle();
        return *form;
    }
    void Settle()
    {
        // Applies a pending layout at once; pumping then delivers the events it posted, so
        // geometry read afterwards is final. Call it after every text change.
        form->layout()->activate();
        testsupport::Pump(20);
    }

    // The dialog's named controls, as laid out.
    QList<QWidget*> Controls() const
    {
        QList<QWidget*> controls;
        // The search is recursive, so the group boxes and the controls inside them both end up in
        // the list.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            // Names starting with "qt_" belong to the inner parts of Qt's own widgets. isVisibleTo
            // leaves out controls that are hidden within the dialog.
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && w->isVisibleTo(form.get()))
                controls << w;
        }
        return controls;
    }
    QRect InDialog(const QWidget* w) const
    {
        // geometry() is relative to the parent, so a combo in a group box could not be compared
        // with a button outside it; mapTo brings both into dialog coordinates.
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    }

    // Everything a person would call a cut or covered control.
    void ExpectLaidOutCleanly()
    {
        const QList<QWidget*> controls = Controls();
        // Guards against an empty pass: with few or no controls found, the loops below would check
        // next to nothing. A failure leaves this helper only, and the calling test goes on.
        ASSERT_GE(controls.size(), 25);
        for (QWidget* w : controls)
            EXPECT_TRUE(form->rect().contains(InDialog(w)))
                << w->objectName().toStdString() << " leaves the dialog";
        // Starting j at i + 1 compares each pair once and never a control with itself.
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                QWidget* a = controls[i];
                QWidget* b = controls[j];
                // A group box naturally covers its own contents, so parent and child pairs are no
                // overlap.
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                // Touching edges are fine: a control 10 wide at x = 0 covers columns 0 to 9, so a
                // neighbour passes at x = 10 and fails at x = 9.
                EXPECT_FALSE(InDialog(a).intersects(InDialog(b)))
                    << a->objectName().toStdString() << " and " << b->objectName().toStdString()
                    << " overlap";
            }
        for (QLabel* label : form->findChildren<QLabel*>()) {
            const std::string name = label->objectName().toStdString();
            if (label->wordWrap()) {
                // A wrapped text needs more height the narrower it gets, so the height is judged
                // at the width the layout really gave.
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
            } else if (label->pixmap().isNull()) {
                // A text on one line is cut at the side instead, so its width counts. Labels with
                // a picture are left out here.
                EXPECT_GE(label->width(), label->sizeHint().width()) << name;
            }
        }
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width())
                << button->objectName().toStdString();
        for (TGaLED* led : {form->SuccessGaLED, form->FailGaLED}) {
            EXPECT_GE(led->width(), led->sizeHint().width()) << led->objectName().toStdString();
            EXPECT_GE(led->height(), led->sizeHint().height()) << led->objectName().toStdString();
        }
        for (QGroupBox* box : {form->GroupBox1, form->GroupBox2})
            EXPECT_GE(box->width(), box->minimumSizeHint().width())
                << box->objectName().toStdString() << " cuts its title";
    }

    QTemporaryDir empty;
    std::unique_ptr<TLogoForm> logo;
    std::unique_ptr<TComSetupForm> form;
};

TEST_F(ComSetupLayout, DesignTextsFitTheDialog)
{
    Open();
    ExpectLaidOutCleanly();
}

TEST_F(ComSetupLayout, LongerLanguageTextsWrapAndFit)
{
    // Both are set before Open(), so the dialog is built with the long texts.
    logo->LangLoaded = 1;
    StoreLongTexts(logo->ComSetupText);
    Open();
    EXPECT_EQ(form->Des1Label->text(), logo->ComSetupText.Label[0]);
    EXPECT_GE(form->Des1Label->height(), 3 * form->Des1Label->fontMetrics().height())
        << "the long step text wraps onto several lines";
    ExpectLaidOutCleanly();
}

TEST_F(ComSetupLayout, CaptionEditedWhileShownStillFits)
{
    Open();
    // Kept as a copy, to compare with the size after the edit.
    const QSize before = form->size();
    form->Des3Label->setText(QStringLiteral(
        "Accept the setting and go on line. The program then identifies the drive, reads its "
        "ratings and keeps the link open until you close it or the drive stops answering."));
    form->FailGaLED->SetCaption(QStringLiteral("No reply from the drive at these settings"));
    Settle();
    // Strictly greater, so the dialog itself must have grown for the longer text.
    EXPECT_GT(form->height(), before.height());
    ExpectLaidOutCleanly();
}

TEST_F(ComSetupLayout, DialogKeepsTheSizeItsContentsNeed)
{
    Open();
    // Equal minimum and maximum sizes are how Qt fixes a window's size.
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the user cannot resize it";
    EXPECT_EQ(form->size(), form->minimumSize());
}

TEST_F(ComSetupLayout, CombosSitInTheirGroupBoxesWithALabelEach)
{
    Open();
    EXPECT_EQ(form->ComPortComboBox->parentWidget(), form->GroupBox1);
    struct Row { QComboBox* combo; const char* label; const char* text; };
    const Row rows[] = {
        {form->ModeComboBox, "ModeLabel", "Mode"},
        {form->BaudComboBox, "BaudLabel", "Baud rate"},
        {form->DataBitsComboBox, "DataBitsLabel", "Data bits"},
        {form->ParityComboBox, "ParityLabel", "Parity"},
        {form->StopBitsComboBox, "StopBitsLabel", "Stop bits"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.combo->parentWidget(), form->GroupBox2) << r.label;
        // Looked up by object name; a missing label ends the test here, before the pointer is
        // used.
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(r.label));
        ASSERT_NE(label, nullptr) << r.label;
        EXPECT_EQ(label->text(), QString::fromLatin1(r.text));
        // The buddy link lets a label's shortcut key move the focus to its combo.
        EXPECT_EQ(label->buddy(), r.combo) << r.label;
        EXPECT_EQ(label->parentWidget(), form->GroupBox2) << r.label;
        // Label left of its combo, on the same line.
        EXPECT_LE(label->geometry().right(), r.combo->geometry().left()) << r.label;
        // Only the label's centre must fall within the combo's height, so the two may differ in
        // height: with a combo from y = 40 to 63, a centre at 52 passes. The shared parent makes
        // both geometries comparable.
        EXPECT_TRUE(label->geometry().center().y() >= r.combo->geometry().top()
                    && label->geometry().center().y() <= r.combo->geometry().bottom())
            << r.label;
    }
    for (QRadioButton* radio : {form->ManualRadioButton, form->AutoDetectRadioButton})
        EXPECT_EQ(radio->parentWidget(), form->GroupBox2);
}

// The port list's 20 numbers drop down as a bounded list that scrolls: its pop-up opens below
// the list with at most ten numbers, never as tall as all of them (a Wayland desktop cannot move
// a pop-up that runs off the screen).
TEST_F(ComSetupLayout, ThePortListDropsDownBoundedAndScrolls)
{
    Open();
    QComboBox* ports = form->ComPortComboBox;
    ASSERT_EQ(ports->count(), 20);
    ports->showPopup();
    QAbstractItemView* view = ports->view();
    ASSERT_TRUE(testsupport::WaitUntil([view] { return view->isVisible(); }));
    const int row = view->sizeHintForRow(0);
    // Room for ten rows, the frame on both sides and 8 pixels to spare: with rows of 20 and a
    // frame of 1 the limit is 210, while all 20 rows would need 400.
    EXPECT_LE(view->window()->height(), 10 * row + 2 * view->window()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    // A scroll bar's maximum stays 0 when everything fits, so a positive value proves that rows
    // lie out of view.
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0) << "the other numbers scroll";
    ports->setCurrentIndex(19);
    ports->hidePopup();
}

TEST_F(ComSetupLayout, StepsReadTopToBottom)
{
    Open();
    // Step 1 with its picture, then the settings with the test, then the acceptance.
    ASSERT_FALSE(form->Image1->pixmap().isNull());
    EXPECT_GE(form->Image1->width(), form->Image1->pixmap().width());
    EXPECT_GE(form->Image1->height(), form->Image1->pixmap().height());
    const QWidget* order[] = {form->Label2, form->Label3, form->GroupBox1, form->TestButton,
                              form->Label7};
    // Each top edge is compared with the one before it, which makes the whole chain strictly
    // descending on screen.
    for (int i = 1; i < int(std::size(order)); ++i)
        EXPECT_LT(InDialog(order[i - 1]).top(), InDialog(order[i]).top())
            << order[i]->objectName().toStdString();
    EXPECT_GE(InDialog(form->OKBitBtn).top(), InDialog(form->GroupBox2).bottom());
    // Together these two keep the picture with step 1: it ends no higher than that step's text
    // begins, and above the number of step 2.
    EXPECT_GE(InDialog(form->Image1).bottom(), InDialog(form->Des1Label).top());
    EXPECT_LT(InDialog(form->Image1).bottom(), InDialog(form->Label3).top());
    // The step texts and the settings of step 2 start in one column, right of the numbers.
    const int column = InDialog(form->Des1Label).left();
    const QWidget* const starts[] = {form->Des2Label, form->Des3Label, form->GroupBox1};
    for (const QWidget* w : starts)
        EXPECT_EQ(InDialog(w).left(), column) << w->objectName().toStdString();
    // The numbers must end left of the column where the texts start.
    for (const QWidget* number : {form->Label2, form->Label3, form->Label7})
        EXPECT_LT(InDialog(number).right(), column) << number->objectName().toStdString();
}

} // namespace
