#include "dbadmin/DataFiles.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/jet/JetFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString StrMsJetProvider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");

bool pathTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

void DataBackup(const QString& Source, const QString& Target)
{
    // The engine would write into an existing empty file; a backup never writes over a file.
    if (pathTaken(Target))
        throw db::Error(
            QStringLiteral("Il file \"%1\" esiste già: il backup non sovrascrive mai un file, scegliere un altro nome.")
                .arg(Target));
    if (db::jet::isJetFile(Source))
        throw db::Error(
            QStringLiteral("Il file \"%1\" è un database della versione precedente: importarne i dati con il "
                           "comando \"Importa dati da versione precedente\".")
                .arg(Source));
    db::Connection source(StrMsJetProvider + Source);
    source.open();
    try {
        source.execute(QStringLiteral("VACUUM INTO :Target"), {{QStringLiteral("Target"), Target}});
    } catch (...) {
        QFile::remove(Target);
        throw;
    }
}

void DataRestore(const QString& Source, const QString& Target)
{
    const QString work = Target + QStringLiteral(".~restore");
    try {
        DataBackup(Source, work);
        MoveFileOver(work, Target);
    } catch (...) {
        QFile::remove(work);
        throw;
    }
}

void MoveFileOver(const QString& source, const QString& target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    struct stat old {};
    if (::stat(to.constData(), &old) == 0) {
        // The tool runs with administrator rights; the client must still be able to write.
        // Only an administrator may give a file away; otherwise it stays the tool user's.
        ::chmod(from.constData(), old.st_mode & 07777);
        [[maybe_unused]] const int owned = ::chown(from.constData(), old.st_uid, old.st_gid);
    }
    if (::rename(from.constData(), to.constData()) != 0)
        throw db::Error(QStringLiteral("Impossibile sostituire il file \"%1\": %2.")
                            .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
}
