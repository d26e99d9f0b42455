#pragma once

#include <array>
#include <string>

namespace pascalscript {

// How the library writes and reads numbers and dates. The defaults are those of the
// reference engine's runtime library; a host may give its users' settings instead.
struct Locale {
    char decimalSeparator = '.';
    char thousandSeparator = ',';
    char dateSeparator = '-';
    char timeSeparator = ':';
    std::string shortDateFormat = "d/m/yy";
    std::string longDateFormat = "dd\" \"mmmm\" \"yyyy";
    std::string shortTimeFormat = "hh:nn";
    std::string longTimeFormat = "hh:nn:ss";
    std::string timeAmString = "AM";
    std::string timePmString = "PM";
    std::array<std::string, 12> shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
    std::array<std::string, 7> shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> longDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
};

} // namespace pascalscript
