#pragma once

#include <QFile>
#include <QString>
#include <QStringConverter>
#include <optional>

namespace sysutils {

// Reads a text file line by line without holding it whole: a byte-order mark that names UTF-8
// or UTF-16 decides the encoding, else the file is UTF-8 or, when asked, ANSI; lines end at
// CR LF, LF or CR, the last one needs no end. Bytes that are not valid in the encoding read as
// U+FFFD.
class TextReader {
public:
    enum class Unmarked { Utf8, Ansi };

    // Raises sysutils::Exception when the file cannot be opened.
    explicit TextReader(const QString& path, Unmarked unmarked = Unmarked::Utf8);

    // The next line without its end, or nothing at the end of the file. Raises when the file
    // cannot be read.
    std::optional<QString> readLine();

private:
    bool fill();

    QFile file_;
    Unmarked unmarked_;
    std::optional<QStringConverter::Encoding> encoding_;
    bool ansi_ = false;
    // Each read is decoded on its own: bytes of a character cut by the end of a read wait
    // here for the next one.
    QByteArray pending_;
    QString buffer_;
    qsizetype position_ = 0;
    bool atEnd_ = false;
};

} // namespace sysutils
