/*
 * Keeps the message both as text and as UTF-8 bytes, because what() returns a pointer into those
 * bytes. messageOf prefers the text form.
 */
#include "sysutils/Exception.h"

namespace sysutils {

Exception::Exception(const QString& message)
    : message_(message)
    , utf8_(message.toUtf8())
{
}

QString messageOf(const std::exception& error)
{
    if (auto* own = dynamic_cast<const Exception*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace sysutils
