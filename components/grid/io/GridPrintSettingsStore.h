#pragma once
// The stored page set-up of a grid: TPrintSettings as one section of an INI store, one key per
// option in a fixed order, so that a user's page set-up survives from one run to the next.
//
// Saving writes the 41 keys (switches "Y"/"N", choices as ordinals, fonts as name, size, style
// bits and colour as a signed decimal, the title lines as one line with "\n" for each break) and
// keeps every other key and section. Loading reads the whole file first, then sets: a switch only
// from "Y"; an ordinal out of its range leaves the setting; a position other than 1..6 is
// ppNone; a missing key or a non-number gives the key's stored-file default (which differs from
// the construction values), and so does a length beyond 100 m or a font size outside 1..1000
// points; a font's style becomes exactly the stored bits.
// PageNumberOffset, MaxPagesOffset, JobName, NoAutoSizeRow, PrintGraphics, FixedFont and
// UseDisplayFont are not stored.
#include "components/grid/core/ProgridSettings.h"
#include "components/grid/io/GridIniStore.h"

void WritePrintSettings(TPrintSettings& Settings, TGridIniStore& Ini, const QString& Section);
void ReadPrintSettings(TPrintSettings& Settings, const TGridIniStore& Ini, const QString& Section);
