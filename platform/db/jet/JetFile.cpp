#include "db/jet/JetFile.h"

#include "db/Error.h"
#include "db/SqlFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/resource.h>

// AddressSanitizer reserves far more address space than it uses: in a build with it, the
// reader's memory is bounded by the sanitizer instead.
#if defined(__SANITIZE_ADDRESS__)
#define ORVEL_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEL_ADDRESS_SANITIZER
#endif
#endif

namespace db::jet {

namespace {

// The reader's bounds: far above what a file of the previous version needs, far below what
// would hurt the machine.
constexpr rlim_t memoryBytes = rlim_t(256) << 20;
constexpr rlim_t copyBytes = rlim_t(1) << 30;
constexpr rlim_t cpuSeconds = 60;
constexpr int wallMilliseconds = 120 * 1000;

const QString programName = QStringLiteral("orvel-jetread");

QString readerProgram()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(programName);
    return QFile::exists(beside) ? beside : QStringLiteral(ORVEL_JETREAD_BUILD_PATH);
}

void limit(int resource, rlim_t value)
{
    const rlimit bound{value, value};
    setrlimit(resource, &bound);
}

// Runs in the reader's process before it starts.
void limitReader()
{
#ifndef ORVEL_ADDRESS_SANITIZER
    limit(RLIMIT_AS, memoryBytes);
#endif
    limit(RLIMIT_FSIZE, copyBytes);
    limit(RLIMIT_CPU, cpuSeconds);
    limit(RLIMIT_CORE, 0);
}

Error damaged(const QString& path)
{
    return Error(QStringLiteral("Il file è danneggiato o non è un database della versione precedente.\n%1").arg(path));
}

// Copies the file's tables into an SQLite file through the reader; raises when it fails.
void copyThroughReader(const QString& path, const QString& copy)
{
    QProcess reader;
    reader.setProgram(readerProgram());
    reader.setArguments({path, copy});
    // libmdb's complaints about a damaged file are of no use to the user.
    reader.setStandardOutputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setChildProcessModifier(limitReader);
#ifdef ORVEL_ADDRESS_SANITIZER
    // libmdb leaks; the reader must not fail for that alone. libmdb also reads bytes of its
    // buffers that it never wrote: they hold zeros, as fresh memory does in a normal build, so
    // that a damaged file reads here as it does there.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) +
            QStringLiteral(":detect_leaks=0:hard_rss_limit_mb=%1:malloc_fill_byte=0:max_malloc_fill_size=%2")
                .arg(memoryBytes >> 20)
                .arg(memoryBytes));
    reader.setProcessEnvironment(environment);
#endif
    reader.start();
    if (!reader.waitForStarted())
        throw Error(QStringLiteral("Impossibile leggere i database della versione precedente: il programma \"%1\" "
                                   "non si avvia. Reinstallare il programma.")
                        .arg(reader.program()));
    if (!reader.waitForFinished(wallMilliseconds)) {
        reader.kill();
        reader.waitForFinished();
        throw damaged(path);
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        throw damaged(path);
}

// The SQLite file read whole into a read-only connection in memory.
sqlite3* openCopyInMemory(const QString& copy, const QString& path)
{
    QFile file(copy);
    sqlite3* handle = nullptr;
    if (!file.open(QIODevice::ReadOnly) ||
        sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        throw damaged(path);
    }
    const qint64 size = file.size();
    // The connection frees the bytes, also when it refuses them.
    auto* bytes = static_cast<char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(std::max<qint64>(size, 1))));
    const bool read = bytes && file.read(bytes, size) == size;
    if (!read)
        sqlite3_free(bytes);
    if (!read ||
        sqlite3_deserialize(handle, "main", reinterpret_cast<unsigned char*>(bytes), size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK ||
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        throw damaged(path);
    }
    return handle;
}

} // namespace

bool isJetHeader(const QByteArray& start)
{
    return start.startsWith(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20));
}

bool isJetFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isJetHeader(file.read(20));
}

sqlite3* openJetFile(const QString& path)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Error(QStringLiteral("Impossibile creare una cartella temporanea: %1").arg(folder.errorString()));
    const QString copy = folder.filePath(QStringLiteral("copy.sqlite"));
    copyThroughReader(path, copy);
    sqlite3* handle = openCopyInMemory(copy, path);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerJetFunctions(handle);
    return handle;
}

} // namespace db::jet
