#pragma once

#include "db/FieldType.h"
#include "db/KeyIndex.h"
#include "sysutils/DateTime.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {

class DataSet;
class Field;

enum class FieldKind {
    Data,       // a column the data set reads (and writes back)
    Calculated, // set by the data set's calculation event for every row
    Lookup,     // a value of another data set, found by a key of this one
};

// Where a lookup field finds its value: the row of lookupDataSet whose lookupKeyField equals
// this data set's keyField gives resultField. Empty when the key is null or names no row.
struct LookupDefinition {
    QString keyField;
    QPointer<DataSet> lookupDataSet;
    QString lookupKeyField;
    QString resultField;
};

using FieldChangeHandler = std::function<void(Field&)>;

// One field of an open data set, reading and writing the data set's current row. Fields
// live from the opening of their data set to its closing.
class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    int size() const { return size_; }
    bool isRequired() const { return required_; }
    FieldKind kind() const { return kind_; }
    const LookupDefinition& lookupDefinition() const { return lookup_; }
    // Position among the data set's fields.
    int index() const { return index_; }
    DataSet& dataSet() const { return *dataSet_; }

    bool isNull() const;
    // The value as the field holds it: QString, int, qlonglong, bool, double,
    // sysutils::DateTime or QByteArray by the type; an invalid QVariant when null.
    QVariant value() const;
    QString text() const;
    int toInt() const;
    qint64 toInt64() const;
    double toDouble() const;
    bool toBool() const;
    sysutils::DateTime toDateTime() const;

    // Writes need the data set in edit or insert state (calculated fields: in its
    // calculation event). The value is converted to the field's type.
    void setValue(const QVariant& value);
    void setText(const QString& text);
    void setInt(int value);
    void setInt64(qint64 value);
    void setDouble(double value);
    void setBool(bool value);
    void setDateTime(sysutils::DateTime value);
    void clear();

private:
    friend class DataSet;

    // Applies reader to the value without copying a stored cell.
    template <typename Reader> auto read(Reader reader) const;

    struct Spec {
        QString name;
        FieldType type = FieldType::ftUnknown;
        int size = 0;
        bool required = false;
        FieldKind kind = FieldKind::Data;
        LookupDefinition lookup;
    };

    Field(DataSet& dataSet, const Spec& spec, int index, int cell);

    DataSet* dataSet_;
    QString name_;
    FieldType type_;
    int size_;
    bool required_;
    FieldKind kind_;
    LookupDefinition lookup_;
    int index_;
    // The row cell holding the value; -1 for a lookup field.
    int cell_;
    FieldChangeHandler onChange_;
    // Resolved when the data set opens: the key field of a lookup.
    const Field* lookupKey_ = nullptr;
    // Fields of the lookup data set, valid while its generation is unchanged.
    mutable const Field* lookupTargetKey_ = nullptr;
    mutable const Field* lookupTargetResult_ = nullptr;
    mutable quint64 lookupTargetGeneration_ = 0;
    // The last key looked up and its value, valid while the lookup rows keep their version.
    mutable KeyValue lookupLastKey_;
    mutable QVariant lookupLastValue_;
    mutable quint64 lookupLastVersion_ = 0;
};

} // namespace db
