/*
 * Reads only as much of an ELF file as it needs to tell whether the file is a startable program
 * and to pull out one named section. withElf opens the file, checks the magic and the word size,
 * and hands a matching ElfReader to the work lambda. Any failure along the way returns the
 * fallback instead, so the public functions never throw. ElfReader reads the header in its
 * constructor, then reads program and section headers one at a time at their file offsets, so only
 * the wanted bytes are loaded.
 */
#include "sysutils/ProgramFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <cstring>
#include <elf.h>

namespace sysutils {

namespace {

// A version block is a few hundred bytes; anything far larger is no block of ours.
constexpr qint64 maximumBlockSize = 64 * 1024;
// A header that claims more sections than this gives no section at all.
constexpr int maximumSections = 4096;

template <typename T> bool readAt(QFile& file, qint64 offset, T& value)
{
    // value holds the file's bytes only when this returns true; a short read at the end of the
    // file gives false.
    return offset >= 0 && file.seek(offset) && file.read(reinterpret_cast<char*>(&value), sizeof value) == sizeof value;
}

QByteArray readBytesAt(QFile& file, qint64 offset, qint64 size)
{
    // An empty result stands for every refusal, such as offset 900 with size 200 in a 1000-byte
    // file, or any block larger than 64 KiB.
    if (offset < 0 || size < 0 || size > maximumBlockSize || offset + size > file.size() || !file.seek(offset))
        return {};
    return file.read(size);
}

// The ELF layout of one word size, read from a file of this machine's byte order.
template <typename Header, typename ProgramHeader, typename SectionHeader> class ElfReader {
public:
    explicit ElfReader(QFile& file)
        : file_(file)
    {
        // Only little-endian files are accepted, and every field is used exactly as read.
        valid_ = readAt(file, 0, header_) && header_.e_ident[EI_DATA] == ELFDATA2LSB;
    }

    bool isProgram()
    {
        if (!valid_)
            return false;
        if (header_.e_type == ET_EXEC)
            return true;
        // A position-independent program names its loader; a shared library does not.
        if (header_.e_type != ET_DYN || header_.e_phentsize != sizeof(ProgramHeader))
            return false;
        // Each program header sits at e_phoff plus index times the struct size; the e_phentsize
        // check above makes that stride match the file.
        for (int index = 0; index < header_.e_phnum; ++index) {
            ProgramHeader segment;
            if (!readAt(file_, qint64(header_.e_phoff) + qint64(index) * sizeof segment, segment))
                return false;
            if (segment.p_type == PT_INTERP)
                return true;
        }
        return false;
    }

    std::optional<QByteArray> section(const char* wanted)
    {
        // The entry-size check makes index times sizeof(SectionHeader) match the file's layout.
        if (!valid_ || header_.e_shentsize != sizeof(SectionHeader) || header_.e_shnum > maximumSections)
            return std::nullopt;
        SectionHeader names;
        // This is the section-name string table; the sh_name of every header is an offset into it.
        if (!sectionHeader(header_.e_shstrndx, names))
            return std::nullopt;
        // The name is compared together with its closing NUL, so a longer name that starts with
        // the wanted one does not match.
        const qint64 nameLength = qint64(std::strlen(wanted)) + 1;
        for (int index = 0; index < header_.e_shnum; ++index) {
            SectionHeader candidate;
            if (!sectionHeader(index, candidate) || candidate.sh_name >= names.sh_size)
                continue;
            const QByteArray name = readBytesAt(file_, qint64(names.sh_offset) + candidate.sh_name, nameLength);
            if (name.size() != nameLength || std::memcmp(name.constData(), wanted, nameLength) != 0)
                continue;
            // The first header with the wanted name decides the result: a section with no bytes in
            // the file gives nullopt, and the search does not go on.
            if (candidate.sh_type == SHT_NOBITS || candidate.sh_size == 0)
                return std::nullopt;
            QByteArray bytes = readBytesAt(file_, qint64(candidate.sh_offset), qint64(candidate.sh_size));
            if (bytes.isEmpty())
                return std::nullopt;
            return bytes;
        }
        return std::nullopt;
    }

private:
    bool sectionHeader(int index, SectionHeader& header)
    {
        return index < header_.e_shnum &&
               readAt(file_, qint64(header_.e_shoff) + qint64(index) * sizeof(SectionHeader), header);
    }

    QFile& file_;
    Header header_{};
    bool valid_ = false;
};

using Elf64Reader = ElfReader<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>;
using Elf32Reader = ElfReader<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>;

// Runs work with the reader for the file's word size; otherwise gives fallback.
template <typename Result, typename Work> Result withElf(const QString& path, Result fallback, Work work)
{
    QFile file(path);
    unsigned char ident[EI_NIDENT];
    // The first EI_NIDENT bytes choose the word size; ElfReader then reads the full header again
    // from offset 0.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) ||
        file.read(reinterpret_cast<char*>(ident), EI_NIDENT) != EI_NIDENT || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return fallback;
    if (ident[EI_CLASS] == ELFCLASS64) {
        Elf64Reader reader(file);
        return work(reader);
    }
    if (ident[EI_CLASS] == ELFCLASS32) {
        Elf32Reader reader(file);
        return work(reader);
    }
    return fallback;
}

} // namespace

QString fileTypeName(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QString();
    // The comment of a MIME type is the shared MIME database's readable description of it.
    return QMimeDatabase().mimeTypeForFile(path).comment();
}

bool isProgramFile(const QString& path)
{
    // Gives false for any file that withElf cannot open or recognise.
    return withElf(path, false, [](auto& reader) { return reader.isProgram(); });
}

std::optional<QByteArray> readVersionBlock(const QString& path)
{
    return withElf(path, std::optional<QByteArray>(), [](auto& reader) { return reader.section(versionSectionName); });
}

} // namespace sysutils
