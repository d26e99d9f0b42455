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
        return Exception(QStringLiteral("Impossibile scrivere il file \"%1\": %2.").arg(path, reason));
    };
    if (isReadOnlyFile(path))
        throw failure(QStringLiteral("il file è di sola lettura"));
    QSaveFile file(path);
    // Unbuffered: a buffered write that the disk takes only in part still reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw failure(file.errorString());
    for (qint64 written = 0; written < bytes.size();) {
        // After a partial write, the next attempt fails with the system's reason.
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            throw failure(file.errorString());
        written += count;
    }
    if (!file.commit())
        throw failure(file.errorString());
}

} // namespace sysutils
