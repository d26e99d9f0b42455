#include "sysutils/FileWrite.h"

#include "sysutils/Exception.h"

#include <QFile>
#include <QSaveFile>

namespace sysutils {

namespace {

// A file nobody may write to, whatever rights the program has; the administrator is not
// let past it either.
bool isReadOnlyFile(const QString& path)
{
    // WriteUser is left out: it tells what this process may do.
    constexpr QFile::Permissions writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return QFile::exists(path) && !(QFile::permissions(path) & writeBits);
}

} // namespace

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    const auto failure = [&path](const QString& reason) {
        return Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
    };
    if (isReadOnlyFile(path))
        throw failure(QStringLiteral("Access is denied"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw failure(file.errorString());
}

} // namespace sysutils
