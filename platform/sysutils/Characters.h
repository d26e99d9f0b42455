#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace sysutils {

// Widths and positions of texts count characters (code points): a character outside the
// Basic Multilingual Plane, such as an emoji, is one character although it takes two UTF-16
// units. Cutting a text never splits such a character.

qsizetype characterCount(QStringView text);
// The first count characters (the whole text when it is shorter).
QStringView leftCharacters(QStringView text, qsizetype count);
// The last count characters (the whole text when it is shorter).
QStringView rightCharacters(QStringView text, qsizetype count);

// One text addressed by character positions, for reading many fields of one line.
class CharacterIndex {
public:
    explicit CharacterIndex(QStringView text);

    qsizetype size() const;
    // The characters from position (0-based) on, at most count of them.
    QStringView mid(qsizetype position, qsizetype count) const;

private:
    qsizetype unitOffset(qsizetype position) const;

    QStringView text_;
    // The unit offset of each character and the text's end; empty when every character is
    // one unit.
    std::vector<qsizetype> offsets_;
};

} // namespace sysutils
