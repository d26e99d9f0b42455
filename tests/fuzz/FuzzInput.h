#pragma once

#include <QByteArray>
#include <QTemporaryFile>
#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as a file for readers that take a path; removed with the object.
class FuzzFile {
public:
    FuzzFile(const QByteArray& bytes)
    {
        if (file_.open()) {
            file_.write(bytes);
            file_.close();
        }
    }
    QString path() const { return file_.fileName(); }

private:
    QTemporaryFile file_;
};

inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
