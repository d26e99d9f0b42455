/*
 * Implements the byte streams: a memory stream keeping its bytes and position itself, and a file
 * stream over QFile, opened by name and mode or attached to a descriptor the process already
 * holds. copyFrom moves data between any two streams only through their virtual read and write, in
 * fixed chunks. Memory streams spend run steps for each byte moved and refuse to grow past
 * maxStreamSize. A file stream that failed to attach reads and writes nothing and seeks to -1.
 */
#include "pascalscript/classes/StreamObjects.h"

#include "pascalscript/runtime/RunError.h"
#include "pascalscript/runtime/RunLimit.h"

#include <algorithm>
#include <fcntl.h>
#include <cstring>

namespace pascalscript {

namespace {

// Create is recognised only when every bit of this value is set in the mode.
constexpr int fmCreate = 0xFF00;
// A stream a script writes is kept to this size, so that a runaway loop ends in an error.
constexpr int64_t maxStreamSize = int64_t(256) << 20;

// Tells the memory budget about the oversize request before raising OutOfMemory.
[[noreturn]] void oversize()
{
    MemoryBudget::chargeOversize();
    raiseError(ErrorKind::OutOfMemory);
}

} // namespace

int64_t StreamObject::copyFrom(StreamObject& source, int64_t count)
{
    // A count of 0 rewinds the source and copies all of it, whatever its position was.
    if (count == 0) {
        source.setPosition(0);
        count = source.size();
    }
    int64_t copied = 0;
    char buffer[8192];
    while (copied < count) {
        // For example 20000 bytes go as 8192, 8192 and 3616.
        const int64_t chunk = std::min<int64_t>(count - copied, sizeof buffer);
        const int64_t got = source.read(buffer, chunk);
        // A source that runs dry, or a file read that failed and was clamped to 0, raises instead
        // of looping forever.
        if (got <= 0)
            raiseException("Stream read error");
        if (write(buffer, got) != got)
            raiseException("Stream write error");
        copied += got;
    }
    return copied;
}

int64_t MemoryStreamObject::read(char* buffer, int64_t count)
{
    // Reading at or past the end yields 0 bytes and leaves the buffer untouched.
    const int64_t available = std::max<int64_t>(0, size() - position_);
    const int64_t n = std::clamp<int64_t>(count, 0, available);
    RunLimit::spend(RunLimit::stepsFor(static_cast<size_t>(n)));
    if (n > 0)
        std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t MemoryStreamObject::write(const char* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    RunLimit::spend(RunLimit::stepsFor(static_cast<size_t>(count)));
    // The limit is checked before any memory is reserved.
    if (position_ + count > maxStreamSize)
        oversize();
    // Writing past the end grows the data: at position 10 on 4 bytes, writing 3 gives 13 bytes
    // with zeros at offsets 4 to 9.
    if (position_ + count > size()) {
        charged_.reserve(data_, static_cast<size_t>(position_ + count));
        data_.resize(static_cast<size_t>(position_ + count));
    }
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ += count;
    return count;
}

int64_t MemoryStreamObject::seek(int64_t offset, int origin)
{
    const int64_t base = origin == 1 ? position_ : (origin == 2 ? size() : 0);
    // A negative target clamps to 0; a target past the end is allowed and only fills when written.
    position_ = std::max<int64_t>(0, base + offset);
    return position_;
}

void MemoryStreamObject::setSize(int64_t newSize)
{
    if (newSize < 0 || newSize > maxStreamSize)
        oversize();
    charged_.reserve(data_, static_cast<size_t>(newSize));
    data_.resize(static_cast<size_t>(newSize));
    // Shrinking pulls the position back to the new end.
    position_ = std::min(position_, newSize);
}

FileStreamObject::FileStreamObject(const QString& fileName, int mode)
    : file_(fileName)
{
    QIODevice::OpenMode openMode = QIODevice::ReadOnly;
    // Low bits 0 read only, 1 write only, 2 read and write; fmCreate also truncates.
    if ((mode & fmCreate) == fmCreate)
        openMode = QIODevice::ReadWrite | QIODevice::Truncate;
    else if ((mode & 3) == 1)
        openMode = QIODevice::WriteOnly;
    else if ((mode & 3) == 2)
        openMode = QIODevice::ReadWrite;
    if (!file_.open(openMode))
        raiseException(std::string((mode & fmCreate) == fmCreate ? "Unable to create file \"" : "Unable to open file \"")
                       + fileName.toStdString() + "\": " + file_.errorString().toStdString());
    handle_ = file_.handle();
}

FileStreamObject::FileStreamObject(int handle)
    : handle_(handle)
{
    // fcntl fails on a descriptor that is not open; the stream then stays closed.
    if (handle < 0 || fcntl(handle, F_GETFD) == -1)
        return;
    const QIODevice::OpenMode unbuffered = QIODevice::Unbuffered;
    // Modes are tried from widest to narrowest, so the stream gets whatever access the descriptor
    // allows; DontCloseHandle leaves it open when the stream goes.
    for (const QIODevice::OpenMode mode : {QIODevice::ReadWrite, QIODevice::WriteOnly, QIODevice::ReadOnly})
        if (file_.open(handle, mode | unbuffered, QFileDevice::DontCloseHandle))
            return;
}

int64_t FileStreamObject::read(char* buffer, int64_t count)
{
    if (!file_.isOpen())
        return 0;
    // Negative counts read nothing, and a QFile error (-1) is reported as 0 bytes.
    return std::max<int64_t>(0, file_.read(buffer, std::max<int64_t>(0, count)));
}

int64_t FileStreamObject::write(const char* buffer, int64_t count)
{
    if (!file_.isOpen())
        return 0;
    return std::max<int64_t>(0, file_.write(buffer, std::max<int64_t>(0, count)));
}

int64_t FileStreamObject::seek(int64_t offset, int origin)
{
    // A closed file reports -1, which position() passes on.
    if (!file_.isOpen())
        return -1;
    const int64_t base = origin == 1 ? file_.pos() : (origin == 2 ? file_.size() : 0);
    file_.seek(std::max<int64_t>(0, base + offset));
    return file_.pos();
}

} // namespace pascalscript
