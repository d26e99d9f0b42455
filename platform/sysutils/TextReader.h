#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace sysutils {

// Reads a text file line by line without holding it whole: UTF-8 unless a byte-order mark
// names UTF-8 or UTF-16; lines end at CR LF, LF or CR, the last one needs no end. Bytes that
// are not valid in the encoding read as U+FFFD.
class TextReader {
public:
    // Raises sysutils::Exception when the file cannot be opened.
    explicit TextReader(const QString& path);

    // The next line without its end, or nothing at the end of the file. Raises when the file
    // cannot be read.
    std::optional<QString> readLine();

private:
    bool fill();

    // A decoder that tells whether the input stopped inside a character.
    class Decoder : public QStringDecoder {
    public:
        using QStringDecoder::QStringDecoder;
        bool midCharacter() const { return state.remainingChars != 0; }
    };

    QFile file_;
    std::optional<Decoder> decoder_;
    QString buffer_;
    qsizetype position_ = 0;
    bool atEnd_ = false;
};

} // namespace sysutils
