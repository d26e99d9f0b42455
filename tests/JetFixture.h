#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

// Access (Jet 4) files of the previous version kept for the tests in tests/fixtures/jet,
// compressed with qCompress. "date-1e300.mdb": one table DateTest (IDCol long integer,
// DateTimeCol, DateCol, TimeCol date-time, LongTextCol memo, ShortTextCol text 255) of six
// rows, dates in year 9999 and before 1900, texts with line breaks; the DateTimeCol of row 2
// holds 1e300 days and that of row 6 is empty. "raw-oom.mdb" and
// "raw-props-heap-overread.mdb": damaged files that made libmdb fail.
inline QByteArray jetFixtureBytes(const QString& name)
{
    QFile file(qEnvironmentVariable("ORVEL_SOURCE_DIR") + QStringLiteral("/tests/fixtures/jet/") + name +
               QStringLiteral(".qz"));
    return file.open(QIODevice::ReadOnly) ? qUncompress(file.readAll()) : QByteArray();
}

// The bytes written as a file of the folder, with the bytes at the given offsets changed;
// its path.
inline QString writeJetFile(const QString& folder, const QString& name, QByteArray bytes,
                            const QList<QPair<qint64, char>>& changes = {})
{
    for (const auto& [offset, value] : changes)
        bytes[offset] = value;
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}
