/*
 * Joins a folder and a name, rejecting characters that no path may hold. A rooted name replaces
 * the folder.
 */
#include "core/PathJoin.h"

#include "sysutils/Exception.h"

namespace core {

namespace {

bool hasInvalidPathChars(const QString& part, bool isName)
{
    for (QChar c : part) {
        const char16_t u = c.unicode();
        // Control characters below 32, '"', '<', '>' and '|' are refused in both parts.
        if (u < 32 || u == u'"' || u == u'<' || u == u'>' || u == u'|')
            return true;
        if (isName && (u == u'*' || u == u'?'))
            return true;
    }
    return false;
}

bool isRooted(const QString& name)
{
    // PathJoin("/srv", "/tmp/a") gives "/tmp/a", as does a name with ':' second, such as "C:x".
    return name.startsWith(u'\\') || name.startsWith(u'/') || (name.size() > 1 && name[1] == u':');
}

} // namespace

QString PathJoin(const QString& folder, const QString& name)
{
    // These early returns skip the character checks, so an empty folder hands back the name
    // unchecked.
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    // The name must not hold wildcards; a folder may (as in the extended-length prefix "\\?\").
    if (hasInvalidPathChars(folder, false) || hasInvalidPathChars(name, true))
        throw sysutils::Exception(QStringLiteral("Invalid characters in path"));
    if (isRooted(name))
        return name;
    const QChar last = folder.back();
    // "/var/lib/" with "x" gives "/var/lib/x"; "/var/lib" gets the '/' added.
    if (last == u'\\' || last == u'/' || last == u':')
        return folder + name;
    return folder + u'/' + name;
}

} // namespace core
