#pragma once

#include <QString>
#include <chrono>

namespace pascalscript {

// What the user reads when a script is stopped for running past its time limit: one wording
// for server pages and report templates, the seconds written the Italian way ("0,05").
QString timeLimitText(std::chrono::milliseconds limit);

} // namespace pascalscript
