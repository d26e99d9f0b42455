/*
 * One function-local static, made on first use, holds the process-wide settings, and every reader
 * gets a reference to it.
 */
#include "sysutils/FormatSettings.h"

namespace sysutils {

namespace {

FormatSettings& current()
{
    static FormatSettings settings;
    return settings;
}

} // namespace

const FormatSettings& formatSettings()
{
    return current();
}

void setFormatSettings(const FormatSettings& settings)
{
    current() = settings;
}

} // namespace sysutils
