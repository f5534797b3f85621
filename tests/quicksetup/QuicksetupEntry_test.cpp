// Value entry in the wizard, headless with the dialog service answering: the key filter, Enter
// with decimals, the range check against the slot's own limits (on leaving and on Enter), values
// that do not fit the register, the S1.7 pole count, list picks from code storing nothing, and a
// project's list texts checked before anything is loaded.
#include "support/ProgramWindows.h"
#include "quicksetup/Quicksetup.h"
#include "platform/DialogService.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <stdexcept>

using platform::DialogService;

namespace {

class QuickSetupEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<QuickSetupForm>();
        DialogService::BeginScript();
        MainForm->AddressInfo.DriveSeries = 4;
        w().Initial();
    }
    void TearDown() override
    {
        DialogService::EndScript();
        testsupport::DestroyWindows();
    }
    TQuickSetupForm& w() { return *QuickSetupForm; }
    // A slot as a read from the drive leaves it.
    void Read(int slot, qint32 value, qint32 low, qint32 high, quint8 decimals, bool isSigned = false)
    {
        w().SlotValues[slot] = value;
        w().SlotLows[slot] = low;
        w().SlotHighs[slot] = high;
        w().SlotDecimals[slot] = decimals;
        w().SlotLimitsKnown[slot] = true;
        w().SlotReadFromDrive[slot] = true;
        w().SlotSigned[slot] = isSigned;
        w().SlotEdits[slot] ? w().SlotEdits[slot]->setText(w().ValueText(slot, value)) : void();
    }
    QStringList Messages()
    {
        QStringList out;
        for (const auto& s : DialogService::Shown())
            out << s.caption + QLatin1Char('|') + s.text;
        return out;
    }
    void Type(int slot, const QString& text)
    {
        w().SlotEdits[slot]->setText(text);
    }
    std::unique_ptr<TLogoForm> logo;
};

TEST_F(QuickSetupEntry, KeyFilterPassesOnlyNumberKeys)
{
    for (QChar c : QStringLiteral("0123456789-.,"))
        EXPECT_TRUE(w().ProcessLabeledEditKeyPress(8, c)) << c.toLatin1();
    EXPECT_TRUE(w().ProcessLabeledEditKeyPress(8, QChar(8)));
    for (QChar c : QStringLiteral("aZ +e"))
        EXPECT_FALSE(w().ProcessLabeledEditKeyPress(8, c)) << c.toLatin1();
}

TEST_F(QuickSetupEntry, EnterAndExitCheckAgainstTheSlotsOwnLimits)
{
    const QString illegal = QStringLiteral("Error|Value is not Legal !! Please check it ...");
    const QString small = QStringLiteral("Error|Value is too small !! Please check it ...");
    const QString large = QStringLiteral("Error|Value is too large !! Please check it ...");
    struct Case {
        int slot;
        const char* typed;
        bool enter;
        qint32 stored;
        const char* shown;
        QString message;
    };
    const Case cases[] = {
        {11, "12.5", true, 1250, "12.5", {}},        // S2.4, 2 decimals
        {11, "12,5", true, 1250, "12,5", {}},        // either separator
        {11, "60.01", true, 1000, "10.00", large},   // above S2.4's own upper limit 50.00
        {11, "60.01", false, 1000, "10.00", large},
        {20, "0.5", false, 100, "10.0", small},      // S2.13 against its own lower limit 1.0
        {20, "2.0", false, 20, "2.0", {}},
        {11, "1.234", true, 1000, "10.00", illegal}, // more decimals than the slot has
        {11, "abc", false, 1000, "10.00", illegal},
    };
    for (const Case& c : cases) {
        DialogService::EndScript();
        DialogService::BeginScript();
        Read(11, 1000, 0, 5000, 2);   // S2.4: 0.00 .. 50.00
        Read(20, 100, 10, 6000, 1);   // S2.13: 1.0 .. 600.0
        Type(c.slot, QString::fromLatin1(c.typed));
        if (c.enter)
            w().ProcessLabeledEditKeyPress(c.slot, QLatin1Char('\r'));
        else
            w().LabeledEditExit(c.slot);
        EXPECT_EQ(w().SlotValues[c.slot], c.stored) << c.typed;
        EXPECT_EQ(w().SlotEdits[c.slot]->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList {c.message})
            << c.typed;
    }
}

TEST_F(QuickSetupEntry, ValuesThatDoNotFitTheRegisterAreRefused)
{
    // Limits never read (a file source): only the register's own range applies.
    w().SlotValues[8] = 5;
    w().SlotDecimals[8] = 0;
    Type(8, QStringLiteral("65536"));
    w().LabeledEditExit(8);
    EXPECT_EQ(w().SlotValues[8], 5);
    Type(8, QStringLiteral("65535"));
    w().LabeledEditExit(8);
    EXPECT_EQ(w().SlotValues[8], 65535);
    // A signed slot of series 4: -1 is legal and is written as FFFF.
    Read(9, -1, -32768, 32767, 0, true);
    Type(9, QStringLiteral("-32769"));
    w().LabeledEditExit(9);
    EXPECT_EQ(w().SlotValues[9], -1);
    EXPECT_EQ(w().SlotEdits[9]->text(), QStringLiteral("-1"));
    EXPECT_EQ(Messages().size(), 2);
}

TEST_F(QuickSetupEntry, PoleCountKeepsLow16BitsAndIgnoresNonNumbers)
{
    w().SlotEdits[7]->setText(QStringLiteral("65540"));
    w().S1para7LabeledEditChange();
    EXPECT_EQ(w().SlotValues[7], 4);
    w().SlotEdits[7]->setText(QString());
    w().S1para7LabeledEditChange();
    EXPECT_EQ(w().SlotValues[7], 4);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(QuickSetupEntry, OnlyTheUsersPickStoresAListValue)
{
    w().SlotValues[25] = 7;
    w().SlotCombos[25]->setCurrentIndex(3);
    EXPECT_EQ(w().SlotValues[25], 7);
    emit w().SlotCombos[25]->activated(5);
    EXPECT_EQ(w().SlotValues[25], 5);
}

TEST_F(QuickSetupEntry, ProjectWithABadListTextLoadsNothing)
{
    for (int s = 1; s <= 40; ++s)
        w().FileValues[s] = w().SlotCombos[s] ? QStringLiteral("1") : QStringLiteral("3.5");
    w().FileValues[33] = QStringLiteral("44"); // one past Corvel's input list
    EXPECT_THROW(w().LoadParaFromFile(), std::runtime_error);
    EXPECT_EQ(w().SlotCombos[1]->currentIndex(), -1);
    EXPECT_NE(w().SlotEdits[3]->text(), QStringLiteral("3.5"));

    w().FileValues[33] = QStringLiteral("2");
    w().LoadParaFromFile();
    EXPECT_EQ(w().SlotCombos[1]->currentIndex(), 1);
    EXPECT_EQ(w().SlotCombos[33]->currentIndex(), 2);
    EXPECT_EQ(w().SlotEdits[3]->text(), QStringLiteral("3.5"));
}

} // namespace
