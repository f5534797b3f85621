#pragma once
// The file-explorer controls' texts in sixteen languages: column captions, drive types, menu
// captions, dialog words and messages. A control picks its language; a fixed subset of the texts
// is then loaded into the unit-wide current-language texts below, which the free routines and
// every file-explorer control read.
#include <QString>

class QLocale;

enum TLanguage {
    lnSysDefault,  // the system's language, resolved when set
    lnEnglish, lnChinese_Tra, lnChinese_Sim, lnDutch, lnFrench, lnGerman, lnItalian,
    lnJapanese, lnPolish, lnPortuguese, lnSlovenian, lnSlovak, lnSpanish, lnSwedish, lnKorean,
    lnTurkish
};

enum class TFbMsgId : int {
    ColIdName, ColIdSize, ColIdType, ColIdDate, ColIdAttr, ColIdHdSize, ColIdFSpace,
    DrvTypeStr0, DrvTypeStr1, DrvTypeStr2, DrvTypeStr3, DrvTypeStr4, DrvTypeStr5, DrvTypeStr6,
    LvItemID_0, LvItemID_1, LvItemID_3, LvItemID_5, LvItemID_6, LvItemID_7, LvItemID_9,
    LvItemID_10, LvItemID_12, LvItemID_14, LvItemID_30, LvItemID_31, LvItemID_32, LvItemID_33,
    TvItemID_0, TvItemID_1, TvItemID_2, TvItemID_4, TvItemID_5, TvItemID_6, TvItemID_8,
    TvItemID_9, TvItemID_11, TvItemID_12, TvItemID_14,
    ewDrive, ewFolder, ewError, ewFile, ewFrom, ewTo, ewCancel, ewBrowse, ewReadOnly, ewArchive,
    ewHidden, ewSystem,
    esCannot, esSpecifyDir, esInvalidDrvID, esDrvNotReady, esExists, esInvalidDirName,
    esConfirmRename, esCannotAddDrv, esNewFolder, esInvalidChars, esNotFound, esFilesIn,
    esFileOpFailed, esReadOnly, esNoFileSelected, esSendToFolder, esSendToPath,
    esPersistSaveError, esSetAttr, esTreeSize, esAllSubDir,
    Count
};

constexpr int kFbLanguageCount = 16;  // lnEnglish .. lnTurkish
constexpr int kFbMsgCount = int(TFbMsgId::Count);

// The text of one message id in one language (lnSysDefault reads as English).
QString LoadFbString(TLanguage language, TFbMsgId id);

// The record name of a text: language prefix, "_", message id ("GERMAN_esNewFolder").
QString FbRecordName(TLanguage language, TFbMsgId id);

// The language of the controls for a locale: its language with, for Chinese, the script or
// region; languages without texts of their own get English.
TLanguage LanguageOfLocale(const QLocale& locale);
// lnSysDefault becomes the system's language; any other value stays.
TLanguage ResolveLanguage(TLanguage value);

// ---- the unit-wide current-language texts ----
extern QString ewDrive, ewFolder, ewError, ewFile, ewFrom, ewTo, ewCancel, ewBrowse, ewReadOnly,
    ewArchive, ewHidden, ewSystem;
extern QString esCannot, esSpecifyDir, esInvalidDrvID, esDrvNotReady, esExists,
    esInvalidDirName, esConfirmRename, esCannotAddDrv, esNewFolder, esInvalidChars, esNotFound,
    esFilesIn, esFileOpFailed, esReadOnly, esNoFileSelected, esSendToFolder, esSendToPath,
    esPersistSaveError, esSetAttr, esTreeSize, esAllSubDir;

// The two unit-wide language indices: the file list's and the folder tree's.
extern TLanguage FbListLanguage;
extern TLanguage FbTreeLanguage;

// Sets the file list's language index and loads the file list's subset of texts.
void LoadFileListTexts(TLanguage language);
// Sets the folder tree's language index and loads the folder tree's subset of texts.
void LoadDirTreeTexts(TLanguage language);
// Empties every current-language text.
void ClearFbTexts();
