/*
 * Exposes platform db data sets to scripts as the classes TDataset, TField and TFields, plus the
 * enumerated types their properties use. A TDataset value wraps the db::DataSet itself, so each of
 * its callbacks casts self straight back to it. TField and TFields values instead wrap small
 * QObject handles parented to the data set. fieldValue and fieldsValue find such a handle again or
 * make one on demand, so repeated requests reuse it and Qt deletes the handles with their data
 * set. A field handle keeps only the field's name and resolves it through fieldByName on every
 * access.
 */
#include "pascalscript/db/DataSetPlugin.h"

#include "pascalscript/classes/ObjectAccess.h"
#include "pascalscript/classes/StringListObject.h"
#include "pascalscript/runtime/QtValues.h"

#include "db/DataSet.h"
#include "db/Error.h"

#include <QObject>

namespace pascalscript {

namespace {

// A script's handle on a field, by name: a data set makes its fields anew at every
// opening, so the field is looked up at each use. It lives as a child of its data set.
class FieldHandle : public QObject {
public:
    // Parenting to the data set is what dataSet() relies on, since it casts parent() back; a
    // handle moved to another parent would break every TField callback.
    FieldHandle(db::DataSet& dataSet, const QString& name)
        : QObject(&dataSet)
        , name_(name)
    {
    }
    db::DataSet& dataSet() const { return *static_cast<db::DataSet*>(parent()); }
    // Resolved by name on every call, so after a reopening, which rebuilds the data set's fields,
    // the handle reaches the new field of that name.
    db::Field& field() const { return dataSet().fieldByName(name_); }
    const QString& name() const { return name_; }

private:
    QString name_;
};

// The script's TFields of a data set.
class FieldsHandle : public QObject {
public:
    // fieldsValue reuses any existing one before making a new one. Like FieldHandle, it finds its
    // data set through parent().
    explicit FieldsHandle(db::DataSet& dataSet)
        : QObject(&dataSet)
    {
    }
    db::DataSet& dataSet() const { return *static_cast<db::DataSet*>(parent()); }
};

// Callers pass the upper-case form of the registered name, for example "TFIELD" for the class
// registered as TField.
ClassInfo* classNamed(CallContext& c, const char* key)
{
    return c.exec().program.findClass(key);
}

// A null field becomes nil, which is how FindField reports an unknown name. Otherwise the data
// set's children are scanned for a FieldHandle whose name matches case-insensitively, so
// FieldByName('ID') and FieldByName('id') share one handle. A new handle is made only on a miss.
// The wrap is not owned, so a script's Free leaves the handle alone, and it goes away with its
// data set.
Value fieldValue(CallContext& c, db::Field* field)
{
    if (!field)
        return Value::shared(BaseType::Class, nullptr);
    db::DataSet& dataSet = field->dataSet();
    FieldHandle* handle = nullptr;
    for (QObject* child : dataSet.children())
        if (auto* h = dynamic_cast<FieldHandle*>(child); h && h->name().compare(field->name(), Qt::CaseInsensitive) == 0)
            handle = h;
    if (!handle)
        handle = new FieldHandle(dataSet, field->name());
    return c.objects().wrap(classNamed(c, "TFIELD"), handle, false, handle);
}

// Same scheme as fieldValue, but with no name: any FieldsHandle child of the data set is reused.
Value fieldsValue(CallContext& c, db::DataSet& dataSet)
{
    FieldsHandle* handle = nullptr;
    for (QObject* child : dataSet.children())
        if (auto* h = dynamic_cast<FieldsHandle*>(child))
            handle = h;
    if (!handle)
        handle = new FieldsHandle(dataSet);
    return c.objects().wrap(classNamed(c, "TFIELDS"), handle, false, handle);
}

// Valid only inside TDataset callbacks, where self is the wrapped db::DataSet.
db::DataSet& dataSetOf(CallContext& c)
{
    return *static_cast<db::DataSet*>(c.self());
}

// Valid only inside TField callbacks, where self is a FieldHandle; the field is looked up anew
// each time.
db::Field& fieldOf(CallContext& c)
{
    return static_cast<FieldHandle*>(c.self())->field();
}

// Checks the script's index against 0..fieldCount()-1 before narrowing it to int. For example,
// index 5 of a data set with 5 fields raises "List index (5) out of bounds".
db::Field* fieldAt(db::DataSet& dataSet, int64_t index)
{
    if (index < 0 || index >= dataSet.fieldCount())
        raiseException("List index (" + std::to_string(index) + ") out of bounds");
    return &dataSet.field(static_cast<int>(index));
}

// Text, AsString and DisplayText all read the field's text. AsCurrency travels as a double, like
// AsFloat. AsDateTime goes through the day count of sysutils::DateTime in both directions.
void registerField(Registrar& r)
{
    ClassBuilder field = r.addClass(QStringLiteral("TField"), QStringLiteral("TObject"));
    field.addProperty(
        QStringLiteral("AsString"), QStringLiteral("string"),
        [](CallContext& c) { c.returnString(fieldOf(c).text()); },
        [](CallContext& c) { fieldOf(c).setText(c.stringArg(0)); });
    field.addProperty(
        QStringLiteral("Text"), QStringLiteral("string"), [](CallContext& c) { c.returnString(fieldOf(c).text()); },
        [](CallContext& c) { fieldOf(c).setText(c.stringArg(0)); });
    field.addProperty(QStringLiteral("DisplayText"), QStringLiteral("string"),
                      [](CallContext& c) { c.returnString(fieldOf(c).text()); });
    field.addProperty(
        QStringLiteral("AsInteger"), QStringLiteral("LongInt"), [](CallContext& c) { c.returnInt(fieldOf(c).toInt()); },
        [](CallContext& c) { fieldOf(c).setInt(static_cast<int>(c.intArg(0))); });
    field.addProperty(
        QStringLiteral("AsFloat"), QStringLiteral("Double"), [](CallContext& c) { c.returnFloat(fieldOf(c).toDouble()); },
        [](CallContext& c) { fieldOf(c).setDouble(c.floatArg(0)); });
    field.addProperty(
        QStringLiteral("AsCurrency"), QStringLiteral("Currency"),
        [](CallContext& c) { c.returnFloat(fieldOf(c).toDouble()); },
        [](CallContext& c) { fieldOf(c).setDouble(c.floatArg(0)); });
    field.addProperty(
        QStringLiteral("AsBoolean"), QStringLiteral("Boolean"), [](CallContext& c) { c.returnBool(fieldOf(c).toBool()); },
        [](CallContext& c) { fieldOf(c).setBool(c.boolArg(0)); });
    field.addProperty(
        QStringLiteral("AsDateTime"), QStringLiteral("TDateTime"),
        [](CallContext& c) { c.returnFloat(fieldOf(c).toDateTime().days()); },
        [](CallContext& c) { fieldOf(c).setDateTime(sysutils::DateTime(c.floatArg(0))); });
    // Value and AsVariant share one getter and setter pair, converting between script values and
    // QVariant.
    for (const char* name : {"Value", "AsVariant"})
        field.addProperty(
            QString::fromLatin1(name), QStringLiteral("Variant"),
            [](CallContext& c) { c.returnValue(valueFromQVariant(fieldOf(c).value())); },
            [](CallContext& c) { fieldOf(c).setValue(qvariantFromValue(c.arg(0))); });
    field.addProperty(QStringLiteral("IsNull"), QStringLiteral("Boolean"),
                      [](CallContext& c) { c.returnBool(fieldOf(c).isNull()); });
    field.addProperty(QStringLiteral("FieldName"), QStringLiteral("string"),
                      [](CallContext& c) { c.returnString(fieldOf(c).name()); });
    field.addProperty(QStringLiteral("DisplayName"), QStringLiteral("string"),
                      [](CallContext& c) { c.returnString(fieldOf(c).name()); });
    // Returns the ordinal of the db type. It lines up with TFieldType because that enumeration is
    // built from the db type names in order of value.
    field.addProperty(QStringLiteral("DataType"), QStringLiteral("TFieldType"),
                      [](CallContext& c) { c.returnInt(static_cast<int>(fieldOf(c).type())); });
    field.addProperty(QStringLiteral("Size"), QStringLiteral("Integer"),
                      [](CallContext& c) { c.returnInt(fieldOf(c).size()); });
    field.addProperty(QStringLiteral("Index"), QStringLiteral("Integer"),
                      [](CallContext& c) { c.returnInt(fieldOf(c).index()); });
    field.addProperty(QStringLiteral("Required"), QStringLiteral("Boolean"),
                      [](CallContext& c) { c.returnBool(fieldOf(c).isRequired()); });
    // Calculated and Lookup both compare the single kind() value, so a field answers True to at
    // most one of them.
    field.addProperty(QStringLiteral("Calculated"), QStringLiteral("Boolean"), [](CallContext& c) {
        c.returnBool(fieldOf(c).kind() == db::FieldKind::Calculated);
    });
    field.addProperty(QStringLiteral("Lookup"), QStringLiteral("Boolean"),
                      [](CallContext& c) { c.returnBool(fieldOf(c).kind() == db::FieldKind::Lookup); });
    field.addMethod(QStringLiteral("procedure Clear;"), [](CallContext& c) { fieldOf(c).clear(); });

    ClassBuilder fields = r.addClass(QStringLiteral("TFields"), QStringLiteral("TObject"));
    // TFields callbacks reach the data set through the FieldsHandle that fieldsValue wrapped as
    // self.
    auto set = [](CallContext& c) -> db::DataSet& { return static_cast<FieldsHandle*>(c.self())->dataSet(); };
    fields.addProperty(QStringLiteral("Count"), QStringLiteral("Integer"),
                       [set](CallContext& c) { c.returnInt(set(c).fieldCount()); });
    // This indexed property is read-only, and the Integer index arrives as argument 0.
    fields.addProperty(
        QStringLiteral("Fields"), QStringLiteral("TField Integer"),
        [set](CallContext& c) { c.returnValue(fieldValue(c, fieldAt(set(c), c.intArg(0)))); }, {}, true);
    // fieldByName yields a reference, taken here as a pointer, so this never gives nil. FindField
    // below may yield null, which becomes nil.
    fields.addMethod(QStringLiteral("function FieldByName(const FieldName: string): TField;"), [set](CallContext& c) {
        c.returnValue(fieldValue(c, &set(c).fieldByName(c.stringArg(0))));
    });
    fields.addMethod(QStringLiteral("function FindField(const FieldName: string): TField;"), [set](CallContext& c) {
        c.returnValue(fieldValue(c, set(c).findField(c.stringArg(0))));
    });
}

// The enumerated types, then TField and TFields, are registered before TDataset, so each type
// exists before a property or method that names it.
void registerDataSet(Registrar& r, const QStringList& fieldTypes)
{
    // Joins the names into an enumeration declaration: names A and B give "(A, B)". Each name's
    // position equals its db::FieldType value.
    r.addType(QStringLiteral("TFieldType"), QLatin1Char('(') + fieldTypes.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // State returns the ordinal of the db state as is, so these names match it purely by position.
    r.addType(QStringLiteral("TDataSetState"), QStringLiteral("(dsInactive, dsBrowse, dsEdit, dsInsert)"));
    r.addType(QStringLiteral("TLocateOption"), QStringLiteral("(loCaseInsensitive, loPartialKey)"));
    r.addType(QStringLiteral("TLocateOptions"), QStringLiteral("set of TLocateOption"));
    registerField(r);

    ClassBuilder dataSet = r.addClass(QStringLiteral("TDataset"), QStringLiteral("TObject"));
    // TObject.Free destroys only owned wrappers, so a host data set wrapped with owned false is
    // not deleted by a script's Free.
    dataSet.setDestroy([](void* instance) { delete static_cast<db::DataSet*>(instance); });
    // Turns a parameterless DataSet member function into a callback that calls it on self. The
    // table below pairs each one with its script declaration.
    auto step = [](void (db::DataSet::*action)()) {
        return [action](CallContext& c) { (dataSetOf(c).*action)(); };
    };
    const std::pair<const char*, void (db::DataSet::*)()> actions[] = {
        {"procedure Open;", &db::DataSet::open},       {"procedure Close;", &db::DataSet::close},
        {"procedure First;", &db::DataSet::first},     {"procedure Last;", &db::DataSet::last},
        {"procedure Next;", &db::DataSet::next},       {"procedure Prior;", &db::DataSet::prior},
        {"procedure Edit;", &db::DataSet::edit},       {"procedure Insert;", &db::DataSet::insert},
        {"procedure Append;", &db::DataSet::append},   {"procedure Post;", &db::DataSet::post},
        {"procedure Cancel;", &db::DataSet::cancel},   {"procedure Delete;", &db::DataSet::deleteRow},
        {"procedure Refresh;", &db::DataSet::refresh}, {"procedure DisableControls;", &db::DataSet::disableControls},
        {"procedure EnableControls;", &db::DataSet::enableControls},
    };
    for (const auto& [declaration, action] : actions)
        dataSet.addMethod(QString::fromLatin1(declaration), step(action));
    // Writing Active calls open or close, so "Active := True" behaves like Open.
    dataSet.addProperty(
        QStringLiteral("Active"), QStringLiteral("Boolean"),
        [](CallContext& c) { c.returnBool(dataSetOf(c).isActive()); },
        [](CallContext& c) {
            if (c.boolArg(0))
                dataSetOf(c).open();
            else
                dataSetOf(c).close();
        });
    dataSet.addProperty(QStringLiteral("Bof"), QStringLiteral("Boolean"),
                        [](CallContext& c) { c.returnBool(dataSetOf(c).isBof()); });
    dataSet.addProperty(QStringLiteral("Eof"), QStringLiteral("Boolean"),
                        [](CallContext& c) { c.returnBool(dataSetOf(c).isEof()); });
    dataSet.addProperty(QStringLiteral("FieldCount"), QStringLiteral("Integer"),
                        [](CallContext& c) { c.returnInt(dataSetOf(c).fieldCount()); });
    dataSet.addProperty(QStringLiteral("Fields"), QStringLiteral("TFields"),
                        [](CallContext& c) { c.returnValue(fieldsValue(c, dataSetOf(c))); });
    dataSet.addProperty(QStringLiteral("RecordCount"), QStringLiteral("Integer"),
                        [](CallContext& c) { c.returnInt(dataSetOf(c).recordCount()); });
    // The script's record number counts from 1 and the data set's from 0. A recNo() of 0 reads as
    // 1, and assigning 5 moves to index 4.
    dataSet.addProperty(
        QStringLiteral("RecNo"), QStringLiteral("Integer"),
        [](CallContext& c) { c.returnInt(dataSetOf(c).recNo() + 1); },
        [](CallContext& c) { dataSetOf(c).moveTo(static_cast<int>(c.intArg(0) - 1)); });
    dataSet.addProperty(QStringLiteral("State"), QStringLiteral("TDataSetState"),
                        [](CallContext& c) { c.returnInt(static_cast<int>(dataSetOf(c).state())); });
    dataSet.addProperty(QStringLiteral("Modified"), QStringLiteral("Boolean"),
                        [](CallContext& c) { c.returnBool(dataSetOf(c).isModified()); });
    // Indexed by field name in argument 0; writing passes the new value as argument 1. Each access
    // goes through fieldByName directly, without a handle.
    dataSet.addProperty(
        QStringLiteral("FieldValues"), QStringLiteral("Variant string"),
        [](CallContext& c) {
            c.returnValue(valueFromQVariant(dataSetOf(c).fieldByName(c.stringArg(0)).value()));
        },
        [](CallContext& c) { dataSetOf(c).fieldByName(c.stringArg(0)).setValue(qvariantFromValue(c.arg(1))); },
        true);
    dataSet.addMethod(QStringLiteral("function IsEmpty: Boolean;"),
                      [](CallContext& c) { c.returnBool(dataSetOf(c).isEmpty()); });
    // Steps one record at a time and counts only the moves made: forward while not Eof, back while
    // not Bof. With Distance 3 and Eof reached after two Next calls, it returns 2. With Distance
    // -2 only the second loop runs, and it returns -2 if Bof is not reached first.
    dataSet.addMethod(QStringLiteral("function MoveBy(Distance: Integer): Integer;"), [](CallContext& c) {
        db::DataSet& d = dataSetOf(c);
        const int64_t distance = c.intArg(0);
        int64_t moved = 0;
        for (; moved < distance && !d.isEof(); ++moved)
            d.next();
        for (; moved > distance && !d.isBof(); --moved)
            d.prior();
        c.returnInt(moved);
    });
    dataSet.addMethod(QStringLiteral("function FieldByName(const FieldName: string): TField;"), [](CallContext& c) {
        c.returnValue(fieldValue(c, &dataSetOf(c).fieldByName(c.stringArg(0))));
    });
    dataSet.addMethod(QStringLiteral("function FindField(const FieldName: string): TField;"), [](CallContext& c) {
        c.returnValue(fieldValue(c, dataSetOf(c).findField(c.stringArg(0))));
    });
    dataSet.addMethod(
        QStringLiteral("function Locate(const KeyFields: string; const KeyValues: Variant; Options: TLocateOptions): Boolean;"),
        [](CallContext& c) {
            // Passes the key fields and key values to the data set; the result is whether it found
            // a match.
            c.returnBool(dataSetOf(c).locate(c.stringArg(0), qvariantFromValue(c.arg(1))));
        });
    dataSet.addMethod(
        QStringLiteral("function Lookup(const KeyFields: string; const KeyValues: Variant; const ResultFields: string): Variant;"),
        [](CallContext& c) {
            c.returnValue(valueFromQVariant(
                dataSetOf(c).lookup(c.stringArg(0), qvariantFromValue(c.arg(1)), c.stringArg(2))));
        });
    // Fills a script TStrings with the field names in field order, replacing its previous
    // contents. When objectArg gives no string list, nothing happens.
    dataSet.addMethod(QStringLiteral("procedure GetFieldNames(List: TStrings);"), [](CallContext& c) {
        if (auto* list = objectArg<StringListObject>(c, 0)) {
            list->clear();
            for (db::Field* f : dataSetOf(c).fields())
                list->add(ansiFromQString(f->name()));
        }
    });
}

} // namespace

// The field type names are collected for db::FieldType 0 up to fieldTypeCount-1, so each name's
// position matches its ordinal.
Plugin dataSetPlugin()
{
    return [](Registrar& r) {
        QStringList types;
        for (int k = 0; k < db::fieldTypeCount; ++k)
            types << db::fieldTypeName(static_cast<db::FieldType>(k));
        registerDataSet(r, types);
    };
}

Value dataSetValue(CallContext& context, db::DataSet* dataSet, bool owned)
{
    // TDataset is looked up in the running program at call time, so this plug-in must have been
    // registered in that program.
    return context.objects().wrap(classNamed(context, "TDATASET"), dataSet, owned, dataSet);
}

} // namespace pascalscript
