#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace sysutils {

// Base of every failure the programs raise: a message shown to the user as it stands,
// and a kind name printed where a list of errors names the kind of each.
class Exception : public std::exception {
public:
    explicit Exception(const QString& message);

    const QString& message() const { return message_; }
    virtual QString kindName() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A value that cannot be read as the type asked for, such as letters written into a number.
class ConvertError : public Exception {
public:
    using Exception::Exception;
    QString kindName() const override { return QStringLiteral("EConvertError"); }
};

// The failure that ends an operation the user chose to stop.
class AbortError : public Exception {
public:
    AbortError()
        : Exception(QStringLiteral("Operation aborted"))
    {
    }
    QString kindName() const override { return QStringLiteral("EAbort"); }
};

// The message of any exception, for error boxes that catch everything.
QString messageOf(const std::exception& error);

} // namespace sysutils
