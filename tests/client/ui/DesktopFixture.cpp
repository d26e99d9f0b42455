#include "DesktopFixture.h"

#include "core/DatabaseLocation.h"
#include "db/Connection.h"
#include "dbcreate/CreateDatabase.h"

#include <QDir>

DesktopFixture::DesktopFixture(int guests)
{
    qputenv("ORVEL_COMMON_APPDATA", dir_.path().toUtf8());
    qputenv("ORVEL_COMMON_DOCUMENTS", dir_.filePath(QStringLiteral("documents")).toUtf8());
    QDir().mkpath(dir_.filePath(QStringLiteral("Orvel")));
    path_ = dir_.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb"));
    dbcreate::createDatabase(path_, {QString(), guests});
    SetMessageBoxAnswerer(&answerer_);
    module_ = std::make_unique<TDesktopSQLModule>();
    DesktopSQLModule = module_.get();
    shared_ = std::make_unique<TDesktopSharedModule>();
    DesktopSharedModule = shared_.get();
}

DesktopFixture::~DesktopFixture()
{
    DesktopSharedModule = nullptr;
    DesktopSQLModule = nullptr;
    SetMessageBoxAnswerer(nullptr);
}

QVariant DesktopFixture::scalar(const QString& sql)
{
    db::Connection connection(core::ConnectionStringFor(path_));
    connection.open();
    return connection.scalar(sql);
}
