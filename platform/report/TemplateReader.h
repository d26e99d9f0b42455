#pragma once

#include "report/Layout.h"
#include "sysutils/Exception.h"

#include <QByteArray>

namespace report {

// A template that cannot be used; the message names the template and the line.
class TemplateError : public sysutils::Exception {
public:
    using sysutils::Exception::Exception;
};

// Reads a template of the layouts' XML form (root element "report"). Anything it does not
// accept raises TemplateError naming sourceName and the line: malformed XML, an unknown
// element or attribute, a number, colour, choice or picture that does not read, a faulty
// expression, a name used twice, or a data set that the template does not declare.
Layout readTemplate(const QByteArray& text, const QString& sourceName);

} // namespace report
