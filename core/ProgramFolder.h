#pragma once

#include <QString>

namespace core {

// The folder of the running program file, without a trailing separator.
QString ProgramFolder();

} // namespace core
