#pragma once
// The separators and date/time patterns that number and date formatting use. They come from the
// system locale once; tests replace them to get the same texts on every machine.
#include <QChar>
#include <QString>
#include <QStringList>

namespace platform {

struct FormatSettings {
    QChar DecimalSeparator = '.';
    QChar ThousandSeparator = ',';
    QChar DateSeparator = '/';
    QChar TimeSeparator = ':';
    // Patterns in the class library's notation ("m" month, "n" minute, "/" and ":" separators).
    QString ShortDateFormat = "m/d/yyyy";
    QString LongDateFormat = "dddd, mmmm d, yyyy";
    QString ShortTimeFormat = "h:nn AMPM";
    QString LongTimeFormat = "h:nn:ss AMPM";
    QString TimeAMString = "AM";
    QString TimePMString = "PM";
    QStringList ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QStringList LongMonthNames{"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
    // Sunday first, as the class library numbers week days.
    QStringList ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                             "Saturday"};

    // The settings of the system locale, patterns translated into the class library's notation.
    static FormatSettings FromSystemLocale();
};

// The settings every formatting routine uses unless it is given others.
const FormatSettings& DefaultFormatSettings();
// Replaces the default settings (tests pin them so that texts do not depend on the machine).
void SetDefaultFormatSettings(const FormatSettings& settings);

// Translates a Qt date/time pattern ("dd.MM.yyyy HH:mm") into the class library's notation.
QString QtPatternToClassLibrary(const QString& qtPattern);

} // namespace platform
