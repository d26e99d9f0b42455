/*
 * Builds a fresh database in a temporary folder that environment variables point the lookup rules
 * at, adds a few reference rows through a direct connection, and publishes a shared module through
 * the global DesktopSharedModule. The SQL module under test is rebuilt on each open().
 * otherProgram and addOtherProgramRows give data-driven tests a second program that either holds
 * the write lock or swaps the file.
 */
#include "ModuleFixture.h"

#include "core/DatabaseLocation.h"
#include "dbcreate/CreateDatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>

ModuleFixture::ModuleFixture()
{
    // These are set before the database is created, so every later lookup of these folders
    // resolves inside dir_, which is removed with the fixture.
    qputenv("ORVEL_COMMON_APPDATA", dir_.path().toUtf8());
    qputenv("ORVEL_COMMON_DOCUMENTS", dir_.filePath(QStringLiteral("documents")).toUtf8());
    QDir().mkpath(dir_.filePath(QStringLiteral("Orvel")));
    const QString path = dir_.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb"));
    dbcreate::createDatabase(path);
    direct_ = std::make_unique<db::Connection>(core::ConnectionStringFor(path));
    direct_->open();
    direct_->execute(QStringLiteral("INSERT INTO Comune VALUES (1, 'PADOVA', 'PD', '405028060', NULL), "
                                    "(2, 'VECCHIO COMUNE', 'PD', '405028999', 32874), "
                                    "(3, 'ROMA', 'RM', '412058091', NULL)"));
    direct_->execute(QStringLiteral("INSERT INTO ProvinciaRegione VALUES ('PD', '05'), ('RM', '12')"));
    direct_->execute(QStringLiteral("INSERT INTO Nazione (Nome, Sigla, CodiceQuestura) VALUES ('FRANCIA', 'F', "
                                    "'100000215'), ('Italia', 'X', '999999999')"));
    // The Italia row inserted above has another code, so italia comes from a row the created
    // database already holds.
    italia = scalar(QStringLiteral("SELECT ID FROM Nazione WHERE Nome = 'ITALIA' AND CodiceQuestura = '100000100'"));
    francia = scalar(QStringLiteral("SELECT ID FROM Nazione WHERE CodiceQuestura = '100000215'"));
    padova = 1;
    ident = scalar(QStringLiteral("SELECT ID FROM TipoDocumento WHERE Codice = 'IDENT'"));
    shared_ = std::make_unique<TDesktopSharedModule>();
    DesktopSharedModule = shared_.get();
}

ModuleFixture::~ModuleFixture()
{
    // The module goes first, while DesktopSharedModule still points at shared_. The members are
    // destroyed only after this body.
    module_.reset();
    DesktopSharedModule = nullptr;
}

TDesktopSQLModule& ModuleFixture::open()
{
    // The old module is destroyed before the new one is built, so two of them are not open on the
    // database at once.
    module_.reset();
    module_ = std::make_unique<TDesktopSQLModule>();
    return *module_;
}

qint64 ModuleFixture::addGuest(const QVariantMap& columns)
{
    // The keys of a QVariantMap come sorted, and each becomes a parameter of the same name. For
    // example, {"B":2,"A":1} gives INSERT INTO Ospite (A,B) VALUES (:A,:B).
    QStringList names = columns.keys();
    QStringList parameters;
    for (const QString& name : names)
        parameters << u':' + name;
    direct_->execute(QStringLiteral("INSERT INTO Ospite (%1) VALUES (%2)").arg(names.join(u','), parameters.join(u',')),
                     columns);
    return direct_->lastInsertId();
}

QVariant ModuleFixture::scalar(const QString& sql, const QVariantMap& parameters)
{
    return direct_->scalar(sql, parameters);
}

void ModuleFixture::addOtherProgramRows()
{
    QTest::addColumn<QString>("otherProgram");
    QTest::addColumn<QString>("detail");
    QTest::newRow("another desk is saving") << "locks"
                                            << "Il database è occupato da un altro programma o da un'altra operazione: "
                                               "riprovare tra poco. Dettaglio tecnico: database is locked";
    QTest::newRow("a restore replaced the file")
        << "replaces"
        << "Il database non può essere modificato: verificare i permessi del file e della sua cartella. Dettaglio "
           "tecnico: attempt to write a readonly database";
}

void ModuleFixture::otherProgram(const QString& action)
{
    if (action == u"locks") {
        // The transaction is left open, and the lock holds until the test rolls back on direct().
        direct_->beginTransaction();
        return;
    }
    const QString path = direct_->fileName();
    const QString copy = path + QStringLiteral(".restored");
    // The copy is renamed over the original, so the path now names another file, as after a
    // restore.
    QFile::copy(path, copy);
    std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData());
}
