#include "sysutils/WholeFile.h"

#include "sysutils/Exception.h"

#include <QSaveFile>

namespace sysutils {

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto fail = [&] {
        throw Exception(QStringLiteral("Impossibile scrivere il file \"%1\": %2.").arg(path, file.errorString()));
    };
    // Unbuffered: a buffered write that the disk takes only in part still reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    for (qint64 written = 0; written < bytes.size();) {
        // A second attempt after a partial write fails with the system's reason.
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            fail();
        written += count;
    }
    if (!file.commit())
        fail();
}

} // namespace sysutils
