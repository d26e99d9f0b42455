#pragma once

#include "rpc/Currency.h"
#include "sysutils/DateTime.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <variant>

namespace rpc {

class Record;
class Array;
class DataSet;

enum class ValueKind {
    Null,
    Boolean,
    Integer,  // 32 bits
    LargeInt, // 64 bits
    Float,
    Currency,
    String,
    DateTime,
    Record,
    Array,
    DataSet,
    Exception, // the text of a failure that the server reports instead of an answer
};

// One remote value. Records, arrays and data sets are held by value: copying a value copies
// what it contains.
//
// Reading a value in another kind converts it: null reads as false, 0, the empty string and
// day zero; Booleans as 0 and 1 and "True" and "False"; numbers as each other (rounded to an
// integer with halves to even, with a range check), as their decimal text with "." and as
// the day count of a date-time; strings by their text (a number in C notation, "True" or
// "False" in any case, a date-time in its ISO form). Records, arrays, data sets and exception
// values read only as themselves. A value that cannot be converted raises rpc::Error.
class Value {
public:
    Value();
    Value(bool value);
    Value(int value);
    Value(qint64 value);
    Value(double value);
    Value(Currency value);
    Value(QString value);
    Value(sysutils::DateTime value);
    Value(Record value);
    Value(Array value);
    Value(DataSet value);
    // A pointer to characters would otherwise silently become a Boolean.
    Value(const char*) = delete;
    static Value exception(QString message);
    // The value of a local field read without a type: an invalid variant is null, the
    // others keep their kind (integers, doubles, Booleans, texts, dates and date-times).
    static Value fromVariant(const QVariant& value);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    ValueKind kind() const;
    bool isNull() const { return kind() == ValueKind::Null; }
    bool isException() const { return kind() == ValueKind::Exception; }

    bool toBoolean() const;
    qint32 toInteger() const;
    qint64 toLargeInt() const;
    double toFloat() const;
    Currency toCurrency() const;
    QString toString() const;
    sysutils::DateTime toDateTime() const;
    // The value read in the given kind; null stays null.
    Value converted(ValueKind kind) const;
    // The value as a local field takes it: an invalid variant for null, currency as a double,
    // a date-time as sysutils::DateTime.
    QVariant toVariant() const;

    // The text of a string value, without a copy; raises for any other kind.
    const QString& string() const;
    const Record& record() const;
    Record& record();
    const Array& array() const;
    Array& array();
    const DataSet& dataSet() const;
    DataSet& dataSet();
    const QString& exceptionMessage() const;

private:
    // A heap object copied deeply, so that values can hold the containers that hold values.
    template <class T> struct Box {
        explicit Box(T&& object);
        Box(const Box& other);
        Box(Box&& other) noexcept = default;
        Box& operator=(const Box& other);
        Box& operator=(Box&& other) noexcept;
        ~Box();
        std::unique_ptr<T> object;
    };
    struct ExceptionText {
        QString message;
    };

    [[noreturn]] void failKind(ValueKind wanted) const;

    std::variant<std::monostate, bool, qint32, qint64, double, Currency, QString, sysutils::DateTime, Box<Record>,
                 Box<Array>, Box<DataSet>, ExceptionText>
        data_;
};

// The kind as messages name it: "nullo", "testo", "tabella di dati", ...
QString kindName(ValueKind kind);

} // namespace rpc
