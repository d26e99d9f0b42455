/*
 * Turns a comma or point key press into the locale's decimal separator. A copy of the press
 * carrying the separator is sent to the watched object and the original is swallowed. The copy
 * then passes through this filter unchanged, because its text is already the separator.
 */
#include "widgets/DecimalKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>

namespace widgets {

bool DecimalKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString separator = QLocale().decimalPoint();
    if ((key->text() != QLatin1String(",") && key->text() != QLatin1String(".")) || key->text() == separator)
        return false;
    QKeyEvent decimal(QEvent::KeyPress, key->key(), key->modifiers(), separator, key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(watched, &decimal);
    return true;
}

} // namespace widgets
