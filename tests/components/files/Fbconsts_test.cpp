/*
 * Checks the message texts of the file-explorer controls, which LoadFbString finds by language and
 * TFbMsgId. The English texts are compared with a fixed list, and the translations with the
 * English ones. Other tests cover the record names, the choice of a language from a locale, and
 * the global text variables filled by LoadFileListTexts and LoadDirTreeTexts. Those globals belong
 * to the whole process, so the test that loads them clears them at its start and end.
 */
#include "components/files/Fbconsts.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using M = TFbMsgId;

// The English texts are the reference every other language translates.
const std::pair<M, const char*> kEnglish[] = {
    {M::ColIdName, "Name"}, {M::ColIdSize, "Size"}, {M::ColIdType, "Type"},
    {M::ColIdDate, "Modified"}, {M::ColIdAttr, "Attr"}, {M::ColIdHdSize, "Disk Size"},
    {M::ColIdFSpace, "Free Space"}, {M::DrvTypeStr0, "Unknown"}, {M::DrvTypeStr1, "Not exist"},
    {M::DrvTypeStr2, "Removable Disk"}, {M::DrvTypeStr3, "Fixed Disk"},
    {M::DrvTypeStr4, "Network Disk"}, {M::DrvTypeStr5, "CD-ROM Disk"},
    {M::DrvTypeStr6, "RAM Disk"}, {M::LvItemID_0, "&Open"}, {M::LvItemID_1, "&View"},
    {M::LvItemID_3, "Se&nd To"}, {M::LvItemID_5, "Cu&t"}, {M::LvItemID_6, "&Copy"},
    {M::LvItemID_7, "&Paste"}, {M::LvItemID_9, "&Rename"}, {M::LvItemID_10, "&Delete"},
    {M::LvItemID_12, "&Properties"}, {M::LvItemID_14, "&New Folder..."},
    {M::LvItemID_30, "Any Folder ..."}, {M::LvItemID_31, "Clipboard as Contents"},
    {M::LvItemID_32, "Clipboard as FileName"}, {M::LvItemID_33, "DeskTop as ShortCut"},
    {M::TvItemID_0, "&New Folder"}, {M::TvItemID_1, "&Rename Folder"},
    {M::TvItemID_2, "&Delete Folder"}, {M::TvItemID_4, "Cu&t"}, {M::TvItemID_5, "&Copy"},
    {M::TvItemID_6, "&Paste"}, {M::TvItemID_8, "Tree &Size"}, {M::TvItemID_9, "&Folder Contents"},
    {M::TvItemID_11, "&Map Network Drive ..."}, {M::TvItemID_12, "Dis&Connect Network Drive"},
    {M::TvItemID_14, "&Property"}, {M::ewDrive, "Drive "}, {M::ewFolder, "Folder \""},
    {M::ewError, "ERROR - "}, {M::ewFile, " file "}, {M::ewFrom, "From  : "},
    {M::ewTo, "To     : "}, {M::ewCancel, "Cancel"}, {M::ewBrowse, "Browse"},
    {M::ewReadOnly, "ReadOnly"}, {M::ewArchive, "Archive"}, {M::ewHidden, "Hidden"},
    {M::ewSystem, "System"}, {M::esCannot, "ERROR - Can't "},
    {M::esSpecifyDir, "Please specify a directory"}, {M::esInvalidDrvID, "Not a valid Drive ID"},
    {M::esDrvNotReady, "There is no disk in Drive or Drive is not ready"},
    {M::esExists, "already exists !"}, {M::esInvalidDirName, "Error - Invalid Directory Name"},
    {M::esConfirmRename, "Do you want to rename the selected folder"},
    {M::esCannotAddDrv, "Can't add drives"}, {M::esNewFolder, "New Folder"},
    {M::esInvalidChars, "Folder Name contains invalid characters"}, {M::esNotFound, "not found"},
    {M::esFilesIn, "Files in "}, {M::esFileOpFailed, "File operation failed"},
    {M::esReadOnly, "It's ReadOnly"}, {M::esNoFileSelected, "No file(s) selected"},
    {M::esSendToFolder, "Send to any folder"}, {M::esSendToPath, "Please enter the send_to path"},
    {M::esPersistSaveError, "Error - PersistFile.Save failed"}, {M::esSetAttr, "Set Attributes"},
    {M::esTreeSize, "TREE SIZE"}, {M::esAllSubDir, "and all its Sub-Folders "},
};

TEST(Fbconsts, EnglishTextsAreTheReference)
{
    // The build stops when the list and kFbMsgCount differ in length, so a new message needs its
    // English row here before anything runs.
    static_assert(std::size(kEnglish) == kFbMsgCount);
    for (const auto& [id, text] : kEnglish)
        EXPECT_EQ(LoadFbString(lnEnglish, id), QString::fromUtf8(text)) << int(id);
    EXPECT_EQ(LoadFbString(lnSysDefault, M::ColIdName), "Name");
}

// Every language has every text, and keeps what the messages are built from: the blanks at the
// start and end that join texts, the quote that opens a folder name, and one accelerator mark
// in a menu caption.
TEST(Fbconsts, EveryTranslationIsCompleteAndJoinsLikeEnglish)
{
    // Languages are walked by number from lnEnglish to lnTurkish. One added after lnTurkish is
    // checked only when this bound moves with it.
    for (int lang = lnEnglish; lang <= lnTurkish; ++lang) {
        for (int id = 0; id < kFbMsgCount; ++id) {
            const QString en = LoadFbString(lnEnglish, M(id));
            const QString t = LoadFbString(TLanguage(lang), M(id));
            // Puts the record name, such as GERMAN_esNewFolder, into each failure below, which
            // would otherwise not say which language or message it is about.
            SCOPED_TRACE(FbRecordName(TLanguage(lang), M(id)).toStdString());
            // An empty text ends the test at once, since comparing its blanks and marks would say
            // nothing. The checks after it let the loop go on, so one run reports all such
            // differences up to that point.
            ASSERT_FALSE(t.trimmed().isEmpty());
            // For example, " file " needs its blank on both sides in every language, because it is
            // joined between other texts.
            EXPECT_EQ(t.startsWith(' '), en.startsWith(' '));
            EXPECT_EQ(t.endsWith(' '), en.endsWith(' '));
            EXPECT_EQ(t.endsWith('"'), en.endsWith('"'));
            // Comparing counts also covers captions without a mark: "Any Folder ..." has none in
            // English, so a translation may not add one.
            EXPECT_EQ(t.count('&'), en.count('&'));
        }
    }
}

TEST(Fbconsts, RecordNames)
{
    // A record name is a language prefix, an underscore and the name of the id. The prefix need
    // not be the language's full name: Portuguese uses BRAZ_PORT and Slovenian SLO.
    EXPECT_EQ(FbRecordName(lnEnglish, M::ColIdName), "ENGLISH_ColIdName");
    EXPECT_EQ(FbRecordName(lnGerman, M::esNewFolder), "GERMAN_esNewFolder");
    EXPECT_EQ(FbRecordName(lnPortuguese, M::ewFile), "BRAZ_PORT_ewFile");
    EXPECT_EQ(FbRecordName(lnSlovenian, M::esAllSubDir), "SLO_esAllSubDir");
}

TEST(Fbconsts, SystemLanguageResolution)
{
    // Chinese is decided by territory: CN and SG take the simplified texts, TW and HK the
    // traditional ones. Both kinds of Portuguese share one language, and a locale without texts of
    // its own, such as ru_RU or C, falls back to English. The codes sl and sk must not be mixed
    // up.
    const std::pair<const char*, TLanguage> cases[] = {
        {"zh_CN", lnChinese_Sim}, {"zh_SG", lnChinese_Sim}, {"zh_TW", lnChinese_Tra},
        {"zh_HK", lnChinese_Tra}, {"pt_PT", lnPortuguese}, {"pt_BR", lnPortuguese},
        {"ru_RU", lnEnglish}, {"de_AT", lnGerman}, {"sl_SI", lnSlovenian}, {"sk_SK", lnSlovak},
        {"tr_TR", lnTurkish}, {"ko_KR", lnKorean}, {"en_GB", lnEnglish}, {"C", lnEnglish},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(LanguageOfLocale(QLocale(QString::fromLatin1(name))), expected) << name;
    // Which language comes out depends on the machine, so the test asks only that the default is
    // replaced by a real one. A language named outright passes through unchanged.
    EXPECT_NE(ResolveLanguage(lnSysDefault), lnSysDefault);
    EXPECT_EQ(ResolveLanguage(lnKorean), lnKorean);
}

// The list and the tree load different subsets; the texts both load follow whichever changed
// language last.
TEST(Fbconsts, SharedTextsFollowTheLastLanguageSet)
{
    // An earlier test may have filled the globals, and the check that ewDrive is empty needs a
    // clean start.
    ClearFbTexts();
    LoadFileListTexts(lnGerman);
    EXPECT_EQ(ewError, LoadFbString(lnGerman, M::ewError));
    EXPECT_TRUE(ewDrive.isEmpty());  // the tree's alone
    LoadDirTreeTexts(lnFrench);
    // Each control's language is recorded separately, so the list still counts as German although
    // the texts it shares with the tree are French by now.
    EXPECT_EQ(FbListLanguage, lnGerman);
    EXPECT_EQ(FbTreeLanguage, lnFrench);
    // Pointers let the loop read the globals as they stand after both loads.
    const std::pair<const QString*, M> shared[] = {
        {&ewError, M::ewError}, {&ewFile, M::ewFile}, {&esCannot, M::esCannot},
        {&esSpecifyDir, M::esSpecifyDir}, {&esInvalidDrvID, M::esInvalidDrvID},
        {&esDrvNotReady, M::esDrvNotReady}, {&esExists, M::esExists},
        {&esNewFolder, M::esNewFolder}};
    for (const auto& [text, id] : shared)
        EXPECT_EQ(*text, LoadFbString(lnFrench, id));
    EXPECT_EQ(esReadOnly, LoadFbString(lnGerman, M::esReadOnly));  // the list's alone
    EXPECT_EQ(ewDrive, LoadFbString(lnFrench, M::ewDrive));
    // Loading the list again takes back the shared texts only: esExists turns English, while
    // ewDrive stays French because the list does not load it.
    LoadFileListTexts(lnEnglish);
    EXPECT_EQ(esExists, "already exists !");
    EXPECT_EQ(ewDrive, LoadFbString(lnFrench, M::ewDrive));
    ClearFbTexts();
    EXPECT_TRUE(esExists.isEmpty());
}

} // namespace
