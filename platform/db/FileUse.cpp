#include "db/FileUse.h"

#include "db/Error.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <cerrno>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Just past the range the engine locks (from 0x40000000, 512 bytes).
constexpr off_t markByte = 0x40000200;

struct FileKey {
    dev_t device;
    ino_t inode;
    friend bool operator==(const FileKey&, const FileKey&) = default;
};

size_t qHash(const FileKey& key, size_t seed = 0)
{
    return qHashMulti(seed, quint64(key.device), quint64(key.inode));
}

// Locks of the open file itself, not of the process: closing another descriptor of the same
// file elsewhere in the process leaves them alone.
bool lockMark(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = markByte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace

// One descriptor per file and process, shared by every connection to it. It is closed only
// when the last connection lets it go: closing a descriptor drops the engine's own locks on
// the file held elsewhere in the process.
class FileUse::Mark {
public:
    Mark(int fd, FileKey key)
        : fd_(fd)
        , key_(key)
    {
    }
    ~Mark();

    int fd() const { return fd_; }
    // Another descriptor of the same file, closed with this one.
    void keepOpen(int fd) { spare_.push_back(fd); }
    int alone = 0;

private:
    int fd_;
    FileKey key_;
    std::vector<int> spare_;
};

namespace {

QMutex marksLock;

QHash<FileKey, std::weak_ptr<FileUse::Mark>>& marks()
{
    static QHash<FileKey, std::weak_ptr<FileUse::Mark>> all;
    return all;
}

std::optional<FileKey> keyOf(int statResult, const struct stat& info)
{
    if (statResult != 0)
        return std::nullopt;
    return FileKey{info.st_dev, info.st_ino};
}

std::shared_ptr<FileUse::Mark> registered(const std::optional<FileKey>& key)
{
    return key ? marks().value(*key).lock() : nullptr;
}

// The file's mark, made when the process has none. A file the process has a mark for is never
// opened again: closing that second descriptor would drop the engine's locks.
std::shared_ptr<FileUse::Mark> markOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    const QMutexLocker locker(&marksLock);
    if (auto existing = registered(keyOf(::stat(name.constData(), &info), info)))
        return existing;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    const std::optional<FileKey> key = keyOf(::fstat(fd, &info), info);
    if (!key) {
        ::close(fd);
        return nullptr;
    }
    // The name led to another file between the two looks: one the process may already use.
    if (auto existing = registered(key)) {
        existing->keepOpen(fd);
        return existing;
    }
    auto mark = std::make_shared<FileUse::Mark>(fd, *key);
    marks().insert(*key, mark);
    return mark;
}

} // namespace

FileUse::Mark::~Mark()
{
    {
        const QMutexLocker locker(&marksLock);
        const auto entry = marks().constFind(key_);
        if (entry != marks().cend() && entry->expired())
            marks().erase(entry);
    }
    ::close(fd_);
    for (const int fd : spare_)
        ::close(fd);
}

std::shared_ptr<FileUse::Mark> FileUse::share(const QString& path)
{
    auto mark = markOf(path);
    if (mark && mark->alone == 0 && !lockMark(mark->fd(), F_RDLCK) && errno != EINVAL)
        throw Error(QStringLiteral("Il database \"%1\" è in corso di ripristino da parte del programma di "
                                   "amministrazione: riprovare al termine.")
                        .arg(path));
    return mark;
}

QByteArray FileUse::firstBytes(const std::shared_ptr<Mark>& mark, int count)
{
    if (!mark)
        return {};
    QByteArray bytes(count, Qt::Uninitialized);
    const ssize_t read = ::pread(mark->fd(), bytes.data(), size_t(count), 0);
    bytes.resize(read < 0 ? 0 : qsizetype(read));
    return bytes;
}

std::shared_ptr<FileUse::Mark> FileUse::claimAlone(const QString& path)
{
    auto mark = markOf(path);
    if (!mark)
        return nullptr;
    if (!lockMark(mark->fd(), F_WRLCK)) {
        // Back to what this process's own connections need.
        lockMark(mark->fd(), F_RDLCK);
        throw Error(QStringLiteral("Il database \"%1\" è aperto in un altro programma: chiudere ZOVAR Desktop su "
                                   "questo computer e sugli altri che lo usano, poi riprovare.")
                        .arg(path));
    }
    ++mark->alone;
    // When the claim ends, the process's connections keep their shared mark.
    return std::shared_ptr<Mark>(mark.get(), [mark](Mark*) {
        if (--mark->alone == 0)
            lockMark(mark->fd(), F_RDLCK);
    });
}

} // namespace db
