// Printing the trend window's recording: the preview window opened from the scope with the
// range the scope shows, printed through the printer dialog to a PDF file, and the texts the
// preview refuses. The trend printer's header and the main window's do not go together in one
// unit, so the windows are built here without the main window's header.
#include "app/Forms.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/gauges/trend/Gaprttrd.h"
#include "components/gauges/trend/Gatrend.h"
#include "diagnostics/Print.h"
#include "diagnostics/Scope.h"
#include "platform/DialogService.h"
#include "support/CupsScheduler.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TMainForm;
extern TMainForm* MainForm;

namespace {

using platform::DialogService;

class ScopePrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = std::make_unique<TLogoForm>();
        StoreEnglishDefaults(*logo);
        LogoForm = logo.get();
        forms::CreateForms({static_cast<const void*>(&MainForm), static_cast<const void*>(&ScopeForm),
                            static_cast<const void*>(&PrintForm)});
        f = ScopeForm;
    }
    void TearDown() override
    {
        forms::DestroyForms();
        LogoForm = nullptr;
    }
    void AddRecords(int count)
    {
        for (int i = 0; i < count; ++i)
            f->GaTrend1->AddDigit({i, 2 * i, 0, 0, 0, 0, 0, 0});
    }
    QString LastMessage() const
    {
        return DialogService::Shown().empty() ? QString() : DialogService::Shown().back().text;
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TScopeForm* f = nullptr;
    QTemporaryDir dir;
};

// ---- printing --------------------------------------------------------------------------------

TEST_F(ScopePrint, PrintsTheShownRangeToAPdfThroughThePrinterDialog)
{
    AddRecords(40);
    f->GaTrend1->resize(800, 300);
    f->GaTrend1->PaintRecords(0, 39);
    const QString pdf = dir.filePath(QStringLiteral("trend.pdf"));
    platform::TColor bevelWhileOpen = 0;
    QRgb pageCurveArea = 0;
    QString first;
    DialogService::QueueModal([&](QDialog*) {
        bevelWhileOpen = f->GaTrend1->BevelInner()->Color();
        QImage page;
        PrintForm->GaPrintTrend1->DrawTrendBmp(page);
        pageCurveArea = page.pixel(PrintForm->GaPrintTrend1->LastCurveRect().topLeft() + QPoint(2, 2));
        first = PrintForm->FirstRecEdit->text();
        PrintForm->FirstRecEdit->setText(QStringLiteral("5"));
        PrintForm->LastRecEdit->setText(QStringLiteral("30"));
        DialogService::QueueModal([&](QDialog* d) {
            QPrinter* printer = static_cast<QPrintDialog*>(d)->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return int(platform::mrOk);
        });
        PrintForm->PrintTransparentButtonClick();
        return int(platform::mrOk);
    });
    f->PrintTransparentButtonClick();
    // The live trend keeps its black plot while the print window is open; the page is white.
    EXPECT_EQ(bevelWhileOpen, platform::clBlack);
    EXPECT_EQ(f->GaTrend1->BevelInner()->Color(), platform::clBlack);
    EXPECT_EQ(pageCurveArea & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(first, QString::number(f->GaTrend1->RecordInfo().FirstDisplayedRec()));
    EXPECT_EQ(PrintForm->GaPrintTrend1->RecFrom(), 5);
    EXPECT_EQ(PrintForm->GaPrintTrend1->RecTo(), 30);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_EQ(PrintForm->GaPrintTrend1->Printer().docName(),
              QStringLiteral("GaPrintTrend1 - ") + f->GaTrend1->Caption());
}

TEST_F(ScopePrint, PreviewRefusesTextsThatAreNoNumbers)
{
    PrintForm->GaPrintTrend1->SetRecFrom(2);
    PrintForm->FirstRecEdit->setText(QStringLiteral("3"));
    PrintForm->LastRecEdit->setText(QStringLiteral("x"));
    PrintForm->PrintTransparentButtonClick(); // nothing applied, nothing printed
    EXPECT_EQ(LastMessage(), QStringLiteral("Value is not Legal !! Please check it ..."));
    EXPECT_EQ(PrintForm->GaPrintTrend1->RecFrom(), 2);
    EXPECT_EQ(DialogService::Shown().size(), 1u);

    PrintForm->ZoomComboBox->setEditText(QStringLiteral("abc"));
    EXPECT_FLOAT_EQ(PrintForm->GaPrintTrend1->PreviewZoom(), 0.6f);
    PrintForm->ZoomComboBox->setCurrentIndex(0);
    EXPECT_FLOAT_EQ(PrintForm->GaPrintTrend1->PreviewZoom(), 0.1f);
    PrintForm->ZoomComboBox->setCurrentIndex(15);
    EXPECT_FLOAT_EQ(PrintForm->GaPrintTrend1->PreviewZoom(), 4.0f);
}

// The printer dialog lists the printers present when Print is pressed (one added after the print
// window was made included), and a job the chosen queue refuses is shown with its reason; on a
// print system of the test's own.
TEST_F(ScopePrint, ThePrinterDialogListsPrintersOfNowAndARefusedJobIsShown)
{
    testsupport::CupsScheduler cups;
    if (!cups.Running())
        GTEST_SKIP() << qPrintable(cups.Why());
    AddRecords(40);
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Added"))) << qPrintable(cups.Why());
    ASSERT_TRUE(cups.Refuse(QStringLiteral("Added"), QStringLiteral("paper jam in tray 2"))) << qPrintable(cups.Why());
    QStringList listed;
    QString chosen;
    DialogService::QueueModal([&](QDialog*) {
        DialogService::QueueModal([&](QDialog* d) {
            for (QComboBox* box : d->findChildren<QComboBox*>())
                for (int i = 0; i < box->count(); ++i)
                    listed << box->itemText(i);
            QPrinter* printer = static_cast<QPrintDialog*>(d)->printer();
            printer->setPrinterName(QStringLiteral("Added"));
            chosen = printer->printerName();
            return int(platform::mrOk);
        });
        PrintForm->PrintTransparentButtonClick();
        return int(platform::mrOk);
    });
    f->PrintTransparentButtonClick();
    EXPECT_TRUE(listed.contains(QStringLiteral("Added"))) << qPrintable(listed.join(", "));
    EXPECT_EQ(chosen, QStringLiteral("Added"));
    // The choice stays with the print window's printer for the next Print.
    EXPECT_EQ(PrintForm->GaPrintTrend1->Printer().printerName(), QStringLiteral("Added"));
    QStringList shown;
    for (const auto& s : DialogService::Shown())
        shown << s.text;
    EXPECT_EQ(shown.filter(QStringLiteral("Printer Added cannot print: the printer does not accept jobs")).size(), 1)
        << qPrintable(shown.join('\n'));
}

} // namespace
