#pragma once
// The program's built-in English: the design texts of the nine windows that have a text group,
// the message texts and the monitor item names. The windows take their design texts from here,
// the start-up fallback stores the messages and item names, and Lang_EN.txt carries the same.
#include "app/texts/LanguageFile.h"

// Every window group, SeriesMonitorItems and MsgStr 0..37 in English.
const LANGUAGETABLES& EnglishDesignTexts();

// The start-up fallback: MsgStr 0..37, SeriesMonitorItems and TrendText labels 13..17; the
// window groups are left as they are.
void StoreEnglishDefaults(LANGUAGETABLES& tables);
