// The data-set classes over platform/db data sets: reading and writing fields, moving, the
// fields list, errors of the data sets as script exceptions, and data sets the script owns.

#include "FailureMessage.h"
#include "pascalscript/Engine.h"
#include "pascalscript/Plugins.h"
#include "pascalscript/db/DataSetPlugin.h"

#include "db/MemTable.h"

#include <QPointer>
#include <QTest>

using namespace pascalscript;

namespace {

// Rooms in memory: a number, a name and a price.
db::MemTable* makeRooms(QObject* parent = nullptr)
{
    // Each room's price is its number halved, so 101 costs 50.5. The cursor is left on the first
    // row, so scripts start there.
    auto* rooms = new db::MemTable(parent);
    rooms->addFieldDef(QStringLiteral("Numero"), db::FieldType::ftInteger, 0, true);
    rooms->addFieldDef(QStringLiteral("Nome"), db::FieldType::ftWideString, 30);
    rooms->addFieldDef(QStringLiteral("Prezzo"), db::FieldType::ftFloat);
    rooms->open();
    const std::pair<int, const char*> rows[] = {{101, "Mare"}, {102, "Monti"}, {103, "Lago"}};
    for (const auto& [number, name] : rows) {
        rooms->append();
        rooms->fieldByName(QStringLiteral("Numero")).setInt(number);
        rooms->fieldByName(QStringLiteral("Nome")).setText(QString::fromLatin1(name));
        rooms->fieldByName(QStringLiteral("Prezzo")).setDouble(number / 2.0);
        rooms->post();
    }
    rooms->first();
    return rooms;
}

struct Host {
    Engine engine;
    QStringList printed;
    // The host owns this table and lends it to scripts as Rooms.
    std::unique_ptr<db::MemTable> rooms{makeRooms()};
    // A QPointer turns null when the query it points to is deleted, which lets the tests see when
    // the script freed it.
    QPointer<db::DataSet> lastQuery;

    Host()
    {
        engine.addPlugin(classesPlugin());
        engine.addPlugin(dateUtilsPlugin());
        engine.addPlugin(dataSetPlugin());
        engine.setCompileHandler([this](Registrar& r) {
            r.addFunction(QStringLiteral("procedure Print(const s: string);"),
                          [this](CallContext& c) { printed << c.stringArg(0); });
            // The SQL text is ignored, and each call builds a fresh table. The final true on
            // dataSetValue hands the table to the script.
            r.addFunction(QStringLiteral("function RunQuery(aSql: string): TDataset;"), [this](CallContext& c) {
                db::DataSet* query = makeRooms();
                lastQuery = query;
                c.returnValue(dataSetValue(c, query, true));
            });
            r.addVariable(QStringLiteral("Rooms"), QStringLiteral("TDataset"));
        });
        // Before each run, Rooms is bound to a wrapper over the host's table. The false flag means
        // the script does not own it.
        engine.setRunHandler([this](Engine& e) {
            e.setVariable(QStringLiteral("Rooms"),
                          e.objects().wrap(e.findClass(QStringLiteral("TDataset")), rooms.get(), false, rooms.get()));
        });
    }

    QStringList run(const char* script)
    {
        printed.clear();
        // If the script does not compile, the compiler messages are returned in place of printed
        // lines.
        if (!engine.compile(QByteArray(script))) {
            QStringList messages;
            for (const CompilerMessage& m : engine.messages())
                messages << QString::fromStdString(m.fullText());
            return messages;
        }
        if (!engine.run())
            printed << QString::fromStdString(engine.failure()->text()).section(QStringLiteral(" at "), 0, 0);
        return printed;
    }
};

} // namespace

class DataSetsTest : public QObject {
    Q_OBJECT

private slots:
    void readRows();
    void fields();
    void editRows();
    void errors();
    void ownedQuery();
};

void DataSetsTest::readRows()
{
    Host host;
    const QStringList printed = host.run("begin\n"
                                         "  Print(IntToStr(Rooms.RecordCount) + ' ' + IntToStr(Rooms.FieldCount));\n"
                                         "  while not Rooms.Eof do\n"
                                         "  begin\n"
                                         "    Print(Rooms.FieldByName('numero').AsString + ' ' + Rooms.FieldValues['Nome'] + ' '\n"
                                         "      + FloatToStr(Rooms.FieldByName('Prezzo').AsFloat) + ' ' + IntToStr(Rooms.RecNo));\n"
                                         "    Rooms.Next;\n"
                                         "  end;\n"
                                         "  Rooms.Last; Rooms.Prior;\n"
                                         "  Print(Rooms.FieldByName('Nome').Value);\n"
                                         "  if Rooms.Locate('Nome', 'lago', []) then Print('found ' + IntToStr(Rooms.RecNo));\n"
                                         "  Print(Rooms.Lookup('Numero', 101, 'Nome'));\n"
                                         "  Rooms.First;\n"
                                         "  Print(IntToStr(Rooms.MoveBy(5)));\n"
                                         "end.");
    // FieldByName and Locate find 'numero' and 'lago' without regard to case, even though Locate
    // gets no options. RecNo counts from 1, and FloatToStr prints twelve decimals. MoveBy(5) from
    // the first of three rows is expected to report 3, not 5.
    QCOMPARE(printed, (QStringList{QStringLiteral("3 3"), QStringLiteral("101 Mare 50.500000000000 1"),
                                   QStringLiteral("102 Monti 51.000000000000 2"),
                                   QStringLiteral("103 Lago 51.500000000000 3"), QStringLiteral("Monti"),
                                   QStringLiteral("found 3"), QStringLiteral("Mare"), QStringLiteral("3")}));
}

void DataSetsTest::fields()
{
    Host host;
    const QStringList printed = host.run("var f: TField; names: TStringList; i: Integer;\n"
                                         "begin\n"
                                         "  Print(Rooms.FieldByName('prezzo').FieldName);\n"
                                         "  for i := 0 to Rooms.Fields.Count - 1 do\n"
                                         "  begin\n"
                                         "    f := Rooms.Fields[i];\n"
                                         "    Print(f.FieldName + ' ' + IntToStr(f.Index) + ' ' + IntToStr(Ord(f.DataType)));\n"
                                         "  end;\n"
                                         "  if Rooms.FindField('Missing') = nil then Print('no field');\n"
                                         "  if Rooms.Fields.FieldByName('NOME').DataType = ftWideString then Print('wide');\n"
                                         "  names := TStringList.Create;\n"
                                         "  Rooms.GetFieldNames(names);\n"
                                         "  Print(names.CommaText);\n"
                                         "  if Rooms.State = dsBrowse then Print('browsing');\n"
                                         "end.");
    // 3, 24 and 6 are the ordinals of ftInteger, ftWideString and ftFloat. Index follows the order
    // of the field definitions, as does GetFieldNames.
    QCOMPARE(printed, (QStringList{QStringLiteral("Prezzo"), QStringLiteral("Numero 0 3"), QStringLiteral("Nome 1 24"), QStringLiteral("Prezzo 2 6"),
                                   QStringLiteral("no field"), QStringLiteral("wide"),
                                   QStringLiteral("Numero,Nome,Prezzo"), QStringLiteral("browsing")}));
}

void DataSetsTest::editRows()
{
    Host host;
    const QStringList printed = host.run("begin\n"
                                         "  Rooms.Edit;\n"
                                         "  Rooms.FieldByName('Nome').AsString := 'Mare blu';\n"
                                         "  Rooms.FieldValues['Prezzo'] := 80;\n"
                                         "  if Rooms.Modified then Print('modified');\n"
                                         "  Rooms.Post;\n"
                                         "  Rooms.Append;\n"
                                         "  Rooms.FieldByName('Numero').AsInteger := 104;\n"
                                         "  Rooms.FieldByName('Nome').Clear;\n"
                                         "  Rooms.Post;\n"
                                         "  if Rooms.FieldByName('Nome').IsNull then Print('null name');\n"
                                         "  Print(IntToStr(Rooms.RecordCount));\n"
                                         "end.");
    // Modified is true between the edits and Post. A field cleared while appending is posted as
    // null.
    QCOMPARE(printed, (QStringList{QStringLiteral("modified"), QStringLiteral("null name"), QStringLiteral("4")}));
    host.rooms->first();
    // The script's changes reach the host's own table.
    QCOMPARE(host.rooms->fieldByName(QStringLiteral("Nome")).text(), QStringLiteral("Mare blu"));
    QCOMPARE(host.rooms->fieldByName(QStringLiteral("Prezzo")).toDouble(), 80.0);
}

// The data sets' own failures reach scripts as exceptions with their messages.
void DataSetsTest::errors()
{
    Host host;
    db::MemTable& rooms = *host.rooms;
    // The expected text is the host-side failure message with "Exception: " in front, so a script
    // must see the data set's own message word for word.
    auto failure = [](const std::function<void()>& action) {
        return QStringLiteral("Exception: ") + failureMessageOf(action);
    };
    QCOMPARE(host.run("begin Print(Rooms.FieldByName('Piano').AsString); end.").value(0),
             failure([&] { rooms.fieldByName(QStringLiteral("Piano")); }));
    QCOMPARE(host.run("begin Rooms.FieldByName('Nome').AsString := 'x'; end.").value(0),
             failure([&] { rooms.fieldByName(QStringLiteral("Nome")).setText(QStringLiteral("x")); }));
    QCOMPARE(host.run("begin Print(Rooms.Fields[7].FieldName); end.").value(0),
             QStringLiteral("Exception: List index (7) out of bounds"));
    // A field kept by the script follows its data set: closed, the field is gone.
    const QString closed
        = host.run("var f: TField; begin f := Rooms.FieldByName('Nome'); Rooms.Close; Print(f.AsString); end.").value(0);
    QCOMPARE(closed, failure([&] { rooms.fieldByName(QStringLiteral("Nome")); }));
}

// A query is the script's: freed by Free or with its last reference.
void DataSetsTest::ownedQuery()
{
    Host host;
    QCOMPARE(host.run("var q: TDataset;\n"
                      "begin\n"
                      "  q := RunQuery('select * from Camere');\n"
                      "  Print(q.FieldByName('Nome').AsString);\n"
                      "  q.Free;\n"
                      "  try Print(q.FieldByName('Nome').AsString); except Print(ExceptionParam); end;\n"
                      "end."),
             (QStringList{QStringLiteral("Mare"), QStringLiteral("Access violation")}));
    QVERIFY(host.lastQuery.isNull());

    // Here q is a local variable, so the query is freed when Use returns, without any Free.
    QCOMPARE(host.run("procedure Use; var q: TDataset; begin q := RunQuery('x'); Print(IntToStr(q.RecordCount)); end;\n"
                      "begin Use; end."),
             QStringList{QStringLiteral("3")});
    QVERIFY(host.lastQuery.isNull());
    // The data set the host lent stays.
    QVERIFY(host.rooms->isActive());
}

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(DataSetsTest)
#include "tst_datasets.moc"
