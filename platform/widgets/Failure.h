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

// The object's command as a slot that runs it guarded: a failure must not pass through the
// toolkit's code that emitted the signal.
template <typename T, typename R> std::function<void()> guarded(T* object, R (T::*command)())
{
    return [object, command] { runGuarded([object, command] { (object->*command)(); }); };
}

} // namespace widgets
