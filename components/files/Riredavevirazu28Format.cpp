// Number and file-time texts of the file-explorer controls, through the class library's rules.
#include "components/files/Riredavevirazu28Routines.h"

#include "platform/DateTime.h"
#include "platform/DirectoryReader.h"
#include "platform/FormatSettings.h"

// A filter, not a parser: with "." as the decimal separator "1,234.5 KB" becomes "1234.5", while
// signs are kept wherever they stand, so "a-b-3" gives "--3".
QString DeleteNonNumberChars(const QString& S)
{
    const QChar decimal = platform::DefaultFormatSettings().DecimalSeparator;
    QString out;
    out.reserve(S.size());
    for (const QChar c : S)
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == decimal)
            out += c;
    return out;
}

QString FileTimeToDateTimeStr(const qint64& FileTime, const QString& DateFmt, const QString& TimeFmt)
{
    // The file time becomes Unix milliseconds first and is read as UTC.
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(platform::UnixMsFromFileTime(FileTime),
                                                         Qt::UTC);
    return platform::FormatDateTime(DateFmt + u' ' + TimeFmt,
                                    platform::DateTimeFromQDateTime(utc));
}
