/*
 * Helpers for the administration tests that build SQLite files, run one-off statements on them and
 * answer message boxes. createClientDatabase builds a current-schema database, while
 * createOldDatabase writes the previous schema through the SQLite C API and then fills it through
 * db::Connection. scalarIn and executeIn each open their own connection for a single statement.
 * MessageBoxCatcher polls for a modal QMessageBox, records it and clicks Ok.
 */
#include "DbaTestSupport.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "dbcreate/CreateDatabase.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <sqlite3.h>
#include <stdexcept>

MessageBoxCatcher::MessageBoxCatcher()
{
    // The timer keeps firing while a box's own event loop runs, so a box opened from a blocking
    // click is still answered.
    connect(&timer_, &QTimer::timeout, this, &MessageBoxCatcher::answerOpenBox);
    timer_.start(5);
}

void MessageBoxCatcher::answerOpenBox()
{
    // Anything other than a visible QMessageBox as the active modal widget is left alone until a
    // later tick.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    // The box must fit the bold caption plus three title-bar heights. For a 200-pixel caption and
    // a 20-pixel bar it needs a width of at least 260.
    const bool wholeCaption =
        box->width() >= QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + 3 * titleBar;
    boxes_ << Box{box->windowTitle(), box->text(), box->icon(), wholeCaption};
    // Recording comes before the click, because the click closes the box.
    box->button(QMessageBox::Ok)->click();
}

namespace {

QString connectionStringFor(const QString& path)
{
    // A path of /tmp/a.mdb gives "Data Source=/tmp/a.mdb;", the form db::Connection is given
    // throughout these helpers.
    return QStringLiteral("Data Source=%1;").arg(path);
}

const char* oldSchema = R"(
CREATE TABLE Struttura (
  ID INTEGER PRIMARY KEY, RagioneSociale VARCHAR(100), Indirizzo VARCHAR(100), LuogoDislocazione VARCHAR(100),
  CodiceComune VARCHAR(9), Telefono VARCHAR(30), Fax VARCHAR(30), Email VARCHAR(100), Password VARCHAR(20),
  Logo LONGBINARY);
CREATE TABLE Ospiti (
  ID INTEGER PRIMARY KEY, Nu_Scheda INTEGER, Pr_Scheda INTEGER, TipoAlloggiamento INTEGER, Cognome VARCHAR(50),
  Nome VARCHAR(30), Sesso INTEGER, Data_Arrivo DATETIME, X_DataPartenza DATETIME, Data_Na DATETIME,
  Luogo_Na VARCHAR(100), LuogoResidenza VARCHAR(100), Doc_Luogo VARCHAR(100), Stato_Na VARCHAR(9),
  Cittadinanza VARCHAR(9), StatoResidenza VARCHAR(9), Doc_Stato VARCHAR(9), Doc_Id VARCHAR(6),
  Doc_Num VARCHAR(20), X_DocData DATETIME, X_DocEnte VARCHAR(100), Firma LONGTEXT, DATA_INSERIMENTO DATETIME,
  DataInvioQuestura DATETIME, DataInvioProvincia DATETIME);
)";

// Each map becomes one INSERT, and an empty list inserts nothing.
void insertRows(db::Connection& connection, const QString& table, const QList<QVariantMap>& rows)
{
    for (const QVariantMap& row : rows) {
        // Both joins walk the same sorted key list, so names and placeholders line up. A row
        // {Cognome, Nome} gives "INSERT INTO Ospiti (Cognome,Nome) VALUES (:Cognome, :Nome)".
        const QStringList columns = row.keys();
        connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                               .arg(table, columns.join(u','), columns.join(QStringLiteral(", :"))),
                           row);
    }
}

} // namespace

void createClientDatabase(const QString& path, const QString& denominazione)
{
    dbcreate::createDatabase(path);
    // The UPDATE has no WHERE, so every Struttura row takes the name.
    executeIn(path, QStringLiteral("UPDATE Struttura SET Denominazione = :D"), {{QStringLiteral("D"), denominazione}});
}

QVariant scalarIn(const QString& path, const QString& sql)
{
    // The connection exists only for this call, so no file stays open between test steps.
    db::Connection connection(connectionStringFor(path));
    connection.open();
    return connection.scalar(sql);
}

void executeIn(const QString& path, const QString& sql, const QVariantMap& parameters)
{
    db::Connection connection(connectionStringFor(path));
    connection.open();
    connection.execute(sql, parameters);
}

void createOldDatabase(const QString& path, const QList<QVariantMap>& struttura, const QList<QVariantMap>& ospiti)
{
    sqlite3* handle = nullptr;
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open is carried in created, so the handle is still closed before the throw.
    const int created = rc == SQLITE_OK ? sqlite3_exec(handle, oldSchema, nullptr, nullptr, nullptr) : rc;
    sqlite3_close(handle);
    if (created != SQLITE_OK)
        throw std::runtime_error("cannot create the old database");
    // The rows go in only after the raw handle is closed, through a fresh connection.
    db::Connection connection(connectionStringFor(path));
    connection.open();
    insertRows(connection, QStringLiteral("Struttura"), struttura);
    insertRows(connection, QStringLiteral("Ospiti"), ospiti);
}

void writeScript(const QString& path, const QByteArray& body)
{
    // The shebang line lets the body run as a shell script, and the trailing newline ends its last
    // line.
    writeFile(path, "#!/bin/sh\n" + body + '\n');
    // The execute bits for owner, group and others are added on top of whatever permissions the
    // file already has.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}
