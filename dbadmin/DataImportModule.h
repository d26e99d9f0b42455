#pragma once

#include <QString>

// Moves the facility record and every guest card of the previous version's database into a
// client database, in one transaction on the target: a failure leaves the target as it was.
class TDataImportModule {
public:
    // The four connection items for exactly that path, without any lookup.
    static QString GetConnectionString(const QString& path);

    // Overwrites ATarget's facility row with ASource's first Struttura row and appends every
    // row of ASource's Ospiti to ATarget's Ospite. Returns the number of guests inserted.
    int Import(const QString& ASource, const QString& ATarget);
};
