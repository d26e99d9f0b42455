#include "dbadmin/DataFiles.h"

#include "db/Connection.h"
#include "db/DatabaseCopy.h"
#include "db/Error.h"
#include "db/FileUse.h"
#include "db/jet/JetFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString StrMsJetProvider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");

bool pathTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

db::Error existingTarget(const QString& path)
{
    return db::Error(
        QStringLiteral("Il file \"%1\" esiste già: il backup non sovrascrive mai un file, scegliere un altro nome.")
            .arg(path));
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

void requireIntact(const QString& path, const QString& failure)
{
    db::Connection connection(StrMsJetProvider + path);
    connection.open();
    const QString problem = db::integrityProblem(connection);
    if (!problem.isEmpty())
        throw db::Error(failure.arg(path, problem));
}

// Gives the complete file its final name, unless a file of that name appeared meanwhile.
void renameNew(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return;
    if (errno == EEXIST)
        throw existingTarget(to);
    throw db::Error(QStringLiteral("Impossibile creare il file \"%1\": %2.").arg(to, systemError()));
}

// Puts the file source in target's place in one step, so target is either the old file or
// the new one. The new file keeps the old one's permissions and, where allowed, its owner.
void moveFileOver(const QString& source, const QString& target)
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
        throw db::Error(QStringLiteral("Impossibile sostituire il file \"%1\": %2.").arg(target, systemError()));
}

void removeJournals(const QString& path)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// A new file under path: nothing that an earlier, interrupted run left there may join it.
void replaceWithNew(const QString& source, const QString& path)
{
    removeJournals(path);
    moveFileOver(source, path);
}

} // namespace

void RemoveDatabaseFile(const QString& path)
{
    QFile::remove(path);
    removeJournals(path);
}

void DataBackup(const QString& Source, const QString& Target)
{
    // The engine would write into an existing empty file; a backup never writes over a file.
    if (pathTaken(Target))
        throw existingTarget(Target);
    if (db::jet::isJetFile(Source))
        throw db::Error(
            QStringLiteral("Il file \"%1\" è un database della versione precedente: importarne i dati con il "
                           "comando \"Importa dati da versione precedente\".")
                .arg(Source));
    // A backup stopped part-way leaves only this name, which the next one replaces.
    const QString work = Target + QStringLiteral(".~backup");
    RemoveDatabaseFile(work);
    db::Connection source(StrMsJetProvider + Source);
    source.open();
    try {
        source.execute(QStringLiteral("VACUUM INTO :Target"), {{QStringLiteral("Target"), work}});
        source.close();
        requireIntact(work, QStringLiteral("La copia \"%1\" risulta danneggiata (%2): il database di origine va "
                                           "riparato prima del backup."));
        renameNew(work, Target);
    } catch (...) {
        RemoveDatabaseFile(work);
        throw;
    }
}

void DataRestore(const QString& Source, const QString& Target)
{
    const QString work = Target + QStringLiteral(".~restore");
    // Left by a restore that was stopped part-way.
    RemoveDatabaseFile(work);
    try {
        DataBackup(Source, work);
        replaceWithNew(work, Target);
    } catch (...) {
        RemoveDatabaseFile(work);
        throw;
    }
}

void DataWriteOver(const QString& Copy, const QString& Target)
{
    const QString notRestored = QStringLiteral("Il database non è stato ripristinato: ");
    requireIntact(Copy, notRestored + QStringLiteral("la copia aggiornata \"%1\" è danneggiata (%2)."));
    const auto alone = db::FileUse::claimAlone(Target);
    if (!QFileInfo::exists(Target))
        removeJournals(Target);
    try {
        db::writeDatabaseOver(Copy, Target);
    } catch (const db::Error&) {
        // A file the engine cannot read at all as a database takes the copy's place whole.
        QFile target(Target);
        if (!target.open(QIODevice::ReadOnly) || target.read(16) == QByteArray("SQLite format 3\0", 16))
            throw;
        target.close();
        replaceWithNew(Copy, Target);
    }
    requireIntact(Target, QStringLiteral("Il ripristino non è riuscito: il database \"%1\" risulta danneggiato dopo "
                                         "la scrittura (%2). Ripetere il ripristino."));
}
