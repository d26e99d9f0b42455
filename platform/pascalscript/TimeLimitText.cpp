/*
 * Builds the Italian message shown when a script stops at its time limit, with the limit written
 * in seconds.
 */
#include "pascalscript/TimeLimitText.h"

#include <QLocale>

namespace pascalscript {

QString timeLimitText(std::chrono::milliseconds limit)
{
    return QStringLiteral("Lo script è stato interrotto: non è terminato entro %1 secondi.")
        .arg(QLocale(QLocale::Italian).toString(limit.count() / 1000.0));
}

} // namespace pascalscript
