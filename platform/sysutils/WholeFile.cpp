#include "sysutils/WholeFile.h"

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

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        throw Exception(QStringLiteral("Impossibile scrivere il file \"%1\": %2.").arg(path, reason));
    };
    if (isReadOnlyFile(path))
        fail(QStringLiteral("il file è di sola lettura"));
    // Unbuffered: a buffered write that the disk takes only in part still reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file.errorString());
    for (qint64 written = 0; written < bytes.size();) {
        // A second attempt after a partial write fails with the system's reason.
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            fail(file.errorString());
        written += count;
    }
    if (!file.commit())
        fail(file.errorString());
}

} // namespace sysutils
