// libFuzzer target: any bytes as a text file read line by line. The first byte chooses where
// the rest lies: as the whole file (any encoding its mark names), or just before the end of
// the reader's first read, so that its characters are cut there. The lines must be those of
// the UTF-8 text decoded in one piece.

#include "FuzzInput.h"
#include "sysutils/TextReader.h"

#include <QStringDecoder>

namespace {

constexpr qsizetype readSize = 1 << 16;

// How many bytes at the end begin a UTF-8 character that is not complete.
qsizetype cutCharacter(const QByteArray& bytes)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = byte >= 0xC2 && byte <= 0xDF   ? 2
                           : byte >= 0xE0 && byte <= 0xEF ? 3
                           : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                          : 0;
        return length > back ? back : 0;
    }
    return 0;
}

// The lines of UTF-8 bytes decoded in one piece; a character cut by the end is one U+FFFD.
QStringList expectedLines(const QByteArray& bytes)
{
    const qsizetype cut = cutCharacter(bytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes).first(bytes.size() - cut));
    if (cut > 0)
        text += QChar::ReplacementCharacter;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool atReadEnd = data[0] % 2 == 1;
    QByteArray bytes = fuzzBytes(data + 1, size - 1);
    if (atReadEnd)
        bytes.prepend(QByteArray(readSize - 1 - data[0] % 8, 'a'));
    const FuzzFile file(bytes);
    QStringList lines;
    sysutils::TextReader reader(file.path());
    while (const std::optional<QString> line = reader.readLine())
        lines << *line;
    if (atReadEnd && lines != expectedLines(bytes))
        __builtin_trap();
    return 0;
}
