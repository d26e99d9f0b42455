#pragma once

#include <QString>
#include <functional>

namespace widgets {

// Where the toolkit shows a failure that no command catches (a value a field refuses, a
// failing action or update routine). The program installs its error box; until then a
// plain critical message box with the application name as caption is shown.
using FailureHandler = std::function<void(const QString& message)>;
void setFailureHandler(FailureHandler handler);
void showFailure(const QString& message);

// Runs work; a failure is shown through the handler. True when work ran to its end.
bool runGuarded(const std::function<void()>& work);

} // namespace widgets
