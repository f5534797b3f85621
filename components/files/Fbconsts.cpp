/*
 * Looks up the file-explorer texts by language and message id, and keeps the current ones in
 * global strings. A load call resolves the requested language, stores it in the list's or the
 * tree's index and then walks that control's slot table, filling each string through LoadFbString.
 * The two slot tables overlap, so a text found in both carries the language of whichever load ran
 * last. The strings are empty until a load has run. Enum values serve directly as positions, so
 * the enums, the name arrays here and the rows and columns of the text table must keep the same
 * order.
 */
#include "components/files/Fbconsts.h"

#include <QLocale>

#include <utility>

namespace fbtable {
// The text table itself (FbconstsTable.cpp): language column 0..15, message row 0..71.
const char* Text(int language, int id);
} // namespace fbtable

// Each of these strings needs an entry in at least one of the two slot tables below; without one
// it would stay empty after both loads. Column captions, drive types and menu captions have no
// string here and are fetched by id through LoadFbString.
QString ewDrive, ewFolder, ewError, ewFile, ewFrom, ewTo, ewCancel, ewBrowse, ewReadOnly,
    ewArchive, ewHidden, ewSystem;
QString esCannot, esSpecifyDir, esInvalidDrvID, esDrvNotReady, esExists, esInvalidDirName,
    esConfirmRename, esCannotAddDrv, esNewFolder, esInvalidChars, esNotFound, esFilesIn,
    esFileOpFailed, esReadOnly, esNoFileSelected, esSendToFolder, esSendToPath,
    esPersistSaveError, esSetAttr, esTreeSize, esAllSubDir;

// The loaders store the resolved language here, so after a load for the system default the index
// names a real language. The initial English says nothing about the strings, which are still empty
// at that point.
TLanguage FbListLanguage = lnEnglish;
TLanguage FbTreeLanguage = lnEnglish;

namespace {

using M = TFbMsgId;

// Ties a message id to the global string that receives its text. The pointer refers to a string
// that lives as long as the program and is not owned.
struct Slot {
    M id;
    QString* text;
};

// The 20 texts loaded for the file list. Id and string are paired by hand, and a mismatched pair
// would compile and show the wrong text.
const Slot kListSubset[] = {
    {M::ewError, &ewError}, {M::ewFile, &ewFile}, {M::ewCancel, &ewCancel},
    {M::ewBrowse, &ewBrowse}, {M::ewReadOnly, &ewReadOnly}, {M::ewArchive, &ewArchive},
    {M::ewHidden, &ewHidden}, {M::ewSystem, &ewSystem}, {M::esCannot, &esCannot},
    {M::esSpecifyDir, &esSpecifyDir}, {M::esInvalidDrvID, &esInvalidDrvID},
    {M::esDrvNotReady, &esDrvNotReady}, {M::esExists, &esExists},
    {M::esNewFolder, &esNewFolder}, {M::esReadOnly, &esReadOnly},
    {M::esNoFileSelected, &esNoFileSelected}, {M::esSendToFolder, &esSendToFolder},
    {M::esSendToPath, &esSendToPath}, {M::esPersistSaveError, &esPersistSaveError},
    {M::esSetAttr, &esSetAttr},
};

// The 21 texts loaded for the folder tree. Eight of them are in the file list's table too:
// ewError, ewFile, esCannot, esSpecifyDir, esInvalidDrvID, esDrvNotReady, esExists and
// esNewFolder. If list and tree use different languages, the later load decides these eight for
// both.
const Slot kTreeSubset[] = {
    {M::ewDrive, &ewDrive}, {M::ewFolder, &ewFolder}, {M::ewError, &ewError},
    {M::ewFile, &ewFile}, {M::ewFrom, &ewFrom}, {M::ewTo, &ewTo}, {M::esCannot, &esCannot},
    {M::esSpecifyDir, &esSpecifyDir}, {M::esInvalidDrvID, &esInvalidDrvID},
    {M::esDrvNotReady, &esDrvNotReady}, {M::esExists, &esExists},
    {M::esInvalidDirName, &esInvalidDirName}, {M::esConfirmRename, &esConfirmRename},
    {M::esCannotAddDrv, &esCannotAddDrv}, {M::esNewFolder, &esNewFolder},
    {M::esInvalidChars, &esInvalidChars}, {M::esNotFound, &esNotFound},
    {M::esFilesIn, &esFilesIn}, {M::esFileOpFailed, &esFileOpFailed},
    {M::esTreeSize, &esTreeSize}, {M::esAllSubDir, &esAllSubDir},
};

// Indexed by table column, so the order is that of TLanguage from lnEnglish on: lnPortuguese is 10
// in the enum, column 9 here, and gives BRAZ_PORT. A surplus entry does not compile, but a
// forgotten one leaves a null pointer at the end and shifts the names after the gap.
constexpr const char* kPrefixes[kFbLanguageCount] = {
    "ENGLISH", "CHINESE_Tra", "CHINESE_Sim", "DUTCH", "FRENCH", "GERMAN", "ITALIAN", "JAPANESE",
    "POLISH", "BRAZ_PORT", "SLO", "SLOVAK", "SPANISH", "SWEDISH", "KOREAN", "TURKISH"};

// Indexed by message id, so the order must match TFbMsgId exactly; ewDrive, for instance, is row
// 39 in both. The compiler checks neither the order nor whether an entry is absent.
constexpr const char* kIdNames[kFbMsgCount] = {
    "ColIdName", "ColIdSize", "ColIdType", "ColIdDate", "ColIdAttr", "ColIdHdSize",
    "ColIdFSpace", "DrvTypeStr0", "DrvTypeStr1", "DrvTypeStr2", "DrvTypeStr3", "DrvTypeStr4",
    "DrvTypeStr5", "DrvTypeStr6", "LvItemID_0", "LvItemID_1", "LvItemID_3", "LvItemID_5",
    "LvItemID_6", "LvItemID_7", "LvItemID_9", "LvItemID_10", "LvItemID_12", "LvItemID_14",
    "LvItemID_30", "LvItemID_31", "LvItemID_32", "LvItemID_33", "TvItemID_0", "TvItemID_1",
    "TvItemID_2", "TvItemID_4", "TvItemID_5", "TvItemID_6", "TvItemID_8", "TvItemID_9",
    "TvItemID_11", "TvItemID_12", "TvItemID_14", "ewDrive", "ewFolder", "ewError", "ewFile",
    "ewFrom", "ewTo", "ewCancel", "ewBrowse", "ewReadOnly", "ewArchive", "ewHidden", "ewSystem",
    "esCannot", "esSpecifyDir", "esInvalidDrvID", "esDrvNotReady", "esExists",
    "esInvalidDirName", "esConfirmRename", "esCannotAddDrv", "esNewFolder", "esInvalidChars",
    "esNotFound", "esFilesIn", "esFileOpFailed", "esReadOnly", "esNoFileSelected",
    "esSendToFolder", "esSendToPath", "esPersistSaveError", "esSetAttr", "esTreeSize",
    "esAllSubDir"};

// Turns a language into a table column by subtracting lnEnglish: lnGerman is 6 and gives column 5.
// Anything outside the sixteen columns falls back to English, including lnSysDefault, which comes
// out as -1. The result can therefore index the arrays without a further check.
int TableColumn(TLanguage language)
{
    const int column = int(language) - int(lnEnglish);
    return column >= 0 && column < kFbLanguageCount ? column : 0;
}

// Overwrites each string of a slot table with its text in the given language. Taking the array by
// reference lets the compiler deduce its length, so entries can be added to a table without
// changing a count.
template <size_t N>
void LoadSubset(const Slot (&subset)[N], TLanguage language)
{
    for (const Slot& s : subset)
        *s.text = LoadFbString(language, s.id);
}

// Locale languages that have texts of their own.
const std::pair<QLocale::Language, TLanguage> kLocaleLanguages[] = {
    {QLocale::German, lnGerman}, {QLocale::English, lnEnglish}, {QLocale::Spanish, lnSpanish},
    {QLocale::French, lnFrench}, {QLocale::Italian, lnItalian},
    {QLocale::Japanese, lnJapanese}, {QLocale::Korean, lnKorean}, {QLocale::Dutch, lnDutch},
    {QLocale::Polish, lnPolish}, {QLocale::Portuguese, lnPortuguese},
    {QLocale::Slovak, lnSlovak}, {QLocale::Swedish, lnSwedish}, {QLocale::Turkish, lnTurkish},
    {QLocale::Slovenian, lnSlovenian},
};

} // namespace

// An id outside the table, TFbMsgId::Count included, gives an empty string, while an unknown
// language gives the English text. The bytes are decoded as UTF-8, so the table's source has to be
// compiled with UTF-8 literals.
QString LoadFbString(TLanguage language, TFbMsgId id)
{
    const int row = int(id);
    if (row < 0 || row >= kFbMsgCount)
        return {};
    return QString::fromUtf8(fbtable::Text(TableColumn(language), row));
}

// Uses the same column and row rules as LoadFbString, so a name always belongs to the text that
// function would return: lnSysDefault with ColIdName gives "ENGLISH_ColIdName".
QString FbRecordName(TLanguage language, TFbMsgId id)
{
    const int row = int(id);
    if (row < 0 || row >= kFbMsgCount)
        return {};
    return QLatin1String(kPrefixes[TableColumn(language)]) + u'_' + QLatin1String(kIdNames[row]);
}

TLanguage LanguageOfLocale(const QLocale& locale)
{
    // Chinese is handled ahead of the table because one locale language leads to two sets of
    // texts. A stated script decides by itself; the territory counts only where the script is left
    // open. Simplified script gives Simplified wherever the territory, an open script with
    // Singapore does too, and an open script with Taiwan gives Traditional.
    if (locale.language() == QLocale::Chinese) {
        const bool simplified = locale.script() == QLocale::SimplifiedChineseScript
            || (locale.script() == QLocale::AnyScript
                && (locale.territory() == QLocale::China || locale.territory() == QLocale::Singapore));
        return simplified ? lnChinese_Sim : lnChinese_Tra;
    }
    // The first match wins, and each language is listed once. A language without an entry, such as
    // Danish, runs through to the English below.
    for (const auto& [qt, ours] : kLocaleLanguages)
        if (locale.language() == qt)
            return ours;
    return lnEnglish;
}

// The system locale is read at the time of the call. Strings that are already loaded do not follow
// a later change until they are loaded again.
TLanguage ResolveLanguage(TLanguage value)
{
    return value == lnSysDefault ? LanguageOfLocale(QLocale::system()) : value;
}

void LoadFileListTexts(TLanguage language)
{
    // Resolved before the texts are loaded, and the resolved value is what gets passed on. Handing
    // lnSysDefault to LoadSubset would load English on every system, because TableColumn maps it
    // to column 0.
    FbListLanguage = ResolveLanguage(language);
    LoadSubset(kListSubset, FbListLanguage);
}

// Resolves first for the same reason as the file list's loader. It also replaces the eight strings
// shared with the file list, although FbListLanguage keeps its value.
void LoadDirTreeTexts(TLanguage language)
{
    FbTreeLanguage = ResolveLanguage(language);
    LoadSubset(kTreeSubset, FbTreeLanguage);
}

// The two tables together cover every global text, so walking both reaches all of them; the shared
// ones are simply cleared twice. The two language indices stay as they are, so they do not tell
// whether texts are loaded.
void ClearFbTexts()
{
    for (const Slot& s : kListSubset)
        s.text->clear();
    for (const Slot& s : kTreeSubset)
        s.text->clear();
}
