#pragma once

#include "db/jet/JetFile.h"

#include <QString>
#include <functional>

// Moves the facility record and every guest card of the previous version's database into a
// client database, in one transaction on the target: a failure leaves the target as it was.
class TDataImportModule {
public:
    // Tells a file of the previous version by its format: an Access file. (The tests stand
    // SQLite files of the same tables in for Access files, which nothing here can write.)
    using FormatCheck = std::function<bool(const QString& path)>;

    explicit TDataImportModule(FormatCheck isPreviousVersionFile = db::jet::isJetFile);

    // The four connection items for exactly that path, without any lookup.
    static QString GetConnectionString(const QString& path);

    // Overwrites ATarget's facility row with ASource's first Struttura row and appends every
    // row of ASource's Ospiti to ATarget's Ospite. Returns the number of guests inserted.
    // Every value is converted to its column's type; one that the column cannot hold stops
    // the import with a message naming its table, row and field, and nothing is stored.
    int Import(const QString& ASource, const QString& ATarget);

private:
    FormatCheck isPreviousVersionFile_;
};
