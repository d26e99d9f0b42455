/*
 * Builds the engine's locale from the program's format settings, the number separators of the
 * default locale, and Italian day and month names.
 */
#include "Dodovozor/ScriptFormats.h"

#include "sysutils/FormatSettings.h"

#include <QLocale>

namespace {

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// A separator the engine can hold as one byte; else the fallback.
char singleByte(const QString& separator, char fallback)
{
    // For example, "," gives ','. A separator of two characters, or a non-ASCII one, gives the
    // fallback.
    return separator.size() == 1 && separator[0].unicode() < 0x80 ? static_cast<char>(separator[0].unicode())
                                                                   : fallback;
}

} // namespace

pascalscript::Locale ProgramScriptLocale()
{
    const sysutils::FormatSettings& formats = sysutils::formatSettings();
    const QLocale numbers;
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    pascalscript::Locale locale;
    locale.decimalSeparator = singleByte(numbers.decimalPoint(), '.');
    // The thousands fallback is whichever of '.' and ',' is not the decimal separator, so the
    // fallback always differs from it.
    locale.thousandSeparator = singleByte(numbers.groupSeparator(), locale.decimalSeparator == ',' ? '.' : ',');
    locale.dateSeparator = singleByte(QString(formats.dateSeparator), '/');
    locale.timeSeparator = singleByte(QString(formats.timeSeparator), ':');
    // Format patterns are lower-cased, so "DD/MM/YYYY" becomes "dd/mm/yyyy".
    locale.shortDateFormat = utf8(formats.shortDateFormat.toLower());
    locale.longDateFormat = utf8(formats.longDateFormat.toLower());
    locale.shortTimeFormat = utf8(formats.shortTimeFormat.toLower());
    locale.longTimeFormat = utf8(formats.longTimeFormat.toLower());
    for (int month = 1; month <= 12; ++month) {
        locale.shortMonthNames[month - 1] = utf8(italian.monthName(month, QLocale::ShortFormat));
        locale.longMonthNames[month - 1] = utf8(italian.monthName(month, QLocale::LongFormat));
    }
    // The engine counts days from Sunday, Qt from Monday.
    for (int day = 0; day < 7; ++day) {
        // Day 0 (Sunday) takes Qt's 7, day 1 (Monday) takes Qt's 1, and so on up to day 6, which
        // takes Qt's 6.
        const int qtDay = day == 0 ? 7 : day;
        locale.shortDayNames[day] = utf8(italian.dayName(qtDay, QLocale::ShortFormat));
        locale.longDayNames[day] = utf8(italian.dayName(qtDay, QLocale::LongFormat));
    }
    return locale;
}
