/*
 * Keeps window positions in a text file, converts integers and floats to binary digits and back,
 * builds label texts for scales, and launches programs or documents. Saving and loading a position
 * both read the file anew through ReadPositions and pass the point through ClampToScreen; saving
 * then rewrites the whole list, so entries read for other window classes are kept. The float
 * conversions copy the bit pattern and reuse the integer ones. The logarithmic functions round an
 * exponent first and then take the power of ten from PowerOfTenText.
 */
#include "components/gauges/base/_gaproc.h"

#include "platform/AtomicFile.h"
#include "platform/DesktopOpener.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char* FormPosFile = "gaformpos.ini";

QSize ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a fixed size stands in, so clamping still has bounds.
    return screen ? screen->size() : QSize(1024, 768);
}

QPoint ClampToScreen(QPoint p, const QWidget* form)
{
    // Holds the form inside the rectangle from (0, 0) to the primary screen's size: a 300 wide
    // form at x = 900 on a 1024 wide screen moves to 724.
    const QSize screen = ScreenSize();
    if (p.x() < 0)
        p.setX(0);
    if (screen.width() < form->width() + p.x())
        p.setX(screen.width() - form->width());
    if (p.y() < 0)
        p.setY(0);
    if (screen.height() < form->height() + p.y())
        p.setY(screen.height() - form->height());
    return p;
}

// All stored positions, one "ClassName=Left,Top" a line.
QList<QPair<QString, QString>> ReadPositions()
{
    QList<QPair<QString, QString>> entries;
    QStringList lines;
    if (!platform::ReadTextLines(platform::ProgramPath(FormPosFile), platform::TextLanguage(), &lines))
        return entries;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // The first "=" splits the line. Lines without one, or with nothing before it, are
        // dropped, and a save does not write them back.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            entries.append({line.left(eq), line.mid(eq + 1)});
    }
    return entries;
}

QString FloatLabel(const QString& format, double value)
{
    return platform::FormatFloat(format, value) + ';';
}

double PowerOfTenText(int exponent)
{
    // Parsing "1e-3" gives the double nearest to the decimal value, which repeated multiplication
    // might miss. The text holds no decimal point, so the C locale setting does not matter.
    return std::strtod(QByteArray("1e" + QByteArray::number(exponent)).constData(), nullptr);
}

} // namespace

QString AppPath()
{
    QString path = platform::ProgramFolder();
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

QString GetComponentRoot()
{
    return QString() + "\\CB6";
}

void GaSaveFormPos(QWidget* Form)
{
    const QPoint p = ClampToScreen(Form->pos(), Form);
    // The class name is the key, so two windows of one class share a single entry.
    const QString name = Form->metaObject()->className();
    auto entries = ReadPositions();
    const QString value = QString("%1,%2").arg(p.x()).arg(p.y());
    bool found = false;
    for (auto& e : entries)
        if (e.first == name)
            e.second = value, found = true;
    if (!found)
        entries.append({name, value});
    QByteArray data;
    for (const auto& e : entries)
        data += (e.first + '=' + e.second + "\r\n").toUtf8();
    platform::WriteFileAtomically(platform::ProgramPath(FormPosFile), data);
}

void GaLoadFormPos(QWidget* Form)
{
    QPoint p = Form->pos();
    const QString name = Form->metaObject()->className();
    for (const auto& e : ReadPositions()) {
        const QStringList xy = e.second.split(',');
        bool okX = false, okY = false;
        if (e.first == name && xy.size() == 2) {
            // Both numbers must parse, or the form keeps the position it has. The loop does not
            // stop at a match, so the last valid entry of a class wins.
            const int x = xy[0].toInt(&okX), y = xy[1].toInt(&okY);
            if (okX && okY)
                p = QPoint(x, y);
        }
    }
    // Clamped again because the screen or the form's size may differ from when the entry was
    // saved.
    p = ClampToScreen(p, Form);
    Form->setGeometry(p.x(), p.y(), Form->width(), Form->height());
}

// HighBit above 0 is the index of the leftmost digit, so 5 with HighBit 3 gives "0101". Otherwise
// leading zeros are left off: 5 gives "101" and 0 gives "0".
QString GaIntToBin(qint32 Value, int HighBit)
{
    if (HighBit < 0)
        HighBit = 0;
    const quint32 bits = quint32(Value);
    QString text;
    for (int i = 0; i < 32; ++i) {
        text.prepend((bits >> i) & 1 ? '1' : '0');
        // The test for bit 31 comes before the shift, because shifting a 32-bit value by 32 is
        // undefined.
        if (HighBit > 0 ? i >= HighBit : (i == 31 || (bits >> (i + 1)) == 0))
            break;
    }
    return text;
}

QString GaSingleToBin(float Value, int HighBit)
{
    qint32 bits = 0;
    // Copies the bits instead of converting the number: 1.0 becomes 0x3F800000, not 1.
    std::memcpy(&bits, &Value, sizeof bits);
    return GaIntToBin(bits, HighBit);
}

// A character other than "1" counts as zero but still takes up a place, so "1 01" gives 9.
quint32 GaBinToLWord(const QString& Text)
{
    quint32 value = 0;
    quint32 weight = 1;
    // Digits beyond the 32nd from the right carry no weight in 32 bits.
    for (qsizetype i = Text.size() - 1; i >= 0 && weight != 0; --i, weight <<= 1)
        if (Text[i] == '1')
            value += weight;
    return value;
}

qint32 GaBinToInt(const QString& Text)
{
    return qint32(GaBinToLWord(Text));
}

float GaBinToSingle(const QString& Text)
{
    const quint32 bits = GaBinToLWord(Text);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString GaRemoveSign(const QString& Text, QChar Ch)
{
    QString result = Text;
    result.remove(Ch);
    return result;
}

long double GaLog10(long double X)
{
    // The quotient can miss a whole number by a hair, so the callers here round it. They also
    // replace values <= 0 first, which have no finite logarithm.
    return std::log(X) / std::log(10.0L);
}

long double GaPower(long double Base, long double Exponent)
{
    return std::exp(Exponent * std::log(Base));
}

double GaRoundLogValue(double Value, int& Exponent)
{
    if (Value <= 0)
        Value = 1.0;
    // Rounding happens on the logarithm: 300 (2.48) goes to 100, but 400 (2.60) goes to 1000.
    Exponent = int(platform::Round(double(GaLog10(Value))));
    return PowerOfTenText(Exponent);
}

QString GaRangeStr(double A, double B, int Steps, const QString& Format)
{
    if (Steps < 1) // no division by zero: one step from B to A
        Steps = 1;
    // Labels run from B down to A, Steps + 1 of them: A = 0, B = 10, Steps = 2 gives 10, 5, 0.
    const float inc = float((B - A) / Steps);
    QString labels;
    for (int i = 0; i <= Steps; ++i)
        labels += FloatLabel(Format, float(A) + float(Steps - i) * inc);
    return labels;
}

// Exponents -2 to 4 in 3 steps advance by 2, giving 0.01, 1, 100 and 10000.
QString GaLogRangeStr(int LowExp, int HighExp, int Steps, const QString& Format, bool Descending)
{
    if (Steps < 1)
        Steps = 1;
    // A span smaller than the step count would give a zero increment: one decade a step then.
    const int inc = std::max(1, (HighExp - LowExp) / Steps);
    QString labels;
    int e = Descending ? HighExp : LowExp;
    labels += FloatLabel(Format, PowerOfTenText(e));
    if (Descending) {
        while (e > LowExp) {
            e -= inc;
            labels += FloatLabel(Format, PowerOfTenText(e));
        }
    } else {
        while (e < HighExp) {
            e += inc;
            labels += FloatLabel(Format, PowerOfTenText(e));
        }
    }
    return labels;
}

QString GaCalcLogStr(double Value, int Decades, const QString& Format, bool Descending)
{
    if (Value <= 0) // no logarithm of it: one, as when rounding to a power of ten
        Value = 1.0;
    const int e = int(platform::Round(double(GaLog10(Value))));
    QString labels;
    // Descending starts at a whole power of ten, ascending at Value itself: for 2 and 3 decades
    // the labels are 1000 to 1, or 2 to 2000.
    double x = Descending ? PowerOfTenText(e + Decades) : Value;
    labels += FloatLabel(Format, x);
    for (int i = 0; i < Decades; ++i) {
        x = Descending ? x / 10 : x * 10;
        labels += FloatLabel(Format, x);
    }
    return labels;
}

int GaExecuteFile(const QString& FileName, const QString& Params, const QString& DefaultDir,
                  int)
{
    // A relative FileName is looked up in DefaultDir, or in the current folder when that is empty;
    // an absolute one ignores both.
    const QFileInfo info(QDir(DefaultDir.isEmpty() ? QDir::currentPath() : DefaultDir),
                         FileName);
    bool ok = false;
    // An executable file is started with Params, another existing file is opened as a document,
    // and a name that matches nothing is handed on as an address.
    if (info.isFile() && info.isExecutable())
        ok = QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(Params),
                                     DefaultDir);
    else
        ok = info.exists() ? platform::OpenFileWithDesktop(info.absoluteFilePath())
                           : platform::OpenAddressWithDesktop(FileName);
    return ok ? 33 : 2; // 2: the file was not found or could not be opened
}
