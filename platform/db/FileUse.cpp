#include "db/FileUse.h"

#include "db/Error.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <cerrno>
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
    int alone = 0;

private:
    int fd_;
    FileKey key_;
};

namespace {

QMutex marksLock;

QHash<FileKey, std::weak_ptr<FileUse::Mark>>& marks()
{
    static QHash<FileKey, std::weak_ptr<FileUse::Mark>> all;
    return all;
}

std::shared_ptr<FileUse::Mark> markOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return nullptr;
    }
    const FileKey key{info.st_dev, info.st_ino};
    const QMutexLocker locker(&marksLock);
    if (auto existing = marks().value(key).lock()) {
        ::close(fd);
        return existing;
    }
    auto mark = std::make_shared<FileUse::Mark>(fd, key);
    marks().insert(key, mark);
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
