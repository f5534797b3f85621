#pragma once
// Non-drawing services of the gauge library: start-up paths, saved window positions, binary
// digit texts, label lists for linear and logarithmic scales, rounding to a power of ten, and
// starting a document or program with the desktop.
#include <QString>

class QWidget;

// The folder of the running program, with a trailing separator.
QString AppPath();
// The library's installation root ("RootDir") with "\CB6" appended; this system keeps no such
// value, so the root is empty.
QString GetComponentRoot();

// Window positions are kept per window class in "gaformpos.ini" in the program folder
// (ClassName=Left,Top), clamped to the screen on saving and on loading.
void GaSaveFormPos(QWidget* Form);
void GaLoadFormPos(QWidget* Form);

QString GaIntToBin(qint32 Value, int HighBit);
QString GaSingleToBin(float Value, int HighBit);
quint32 GaBinToLWord(const QString& Text);
qint32 GaBinToInt(const QString& Text);
float GaBinToSingle(const QString& Text);
QString GaRemoveSign(const QString& Text, QChar Ch);

long double GaLog10(long double X);
long double GaPower(long double Base, long double Exponent);
// 10 to the power Round(log10 Value); a Value <= 0 counts as 1.
double GaRoundLogValue(double Value, int& Exponent);

// Label lists: texts each followed by ";".
QString GaRangeStr(double A, double B, int Steps, const QString& Format);
QString GaLogRangeStr(int LowExp, int HighExp, int Steps, const QString& Format, bool Descending);
QString GaCalcLogStr(double Value, int Decades, const QString& Format, bool Descending);

// Opens a document or starts a program; like the shell's result, above 32 means success.
int GaExecuteFile(const QString& FileName, const QString& Params, const QString& DefaultDir,
                  int ShowCmd);
