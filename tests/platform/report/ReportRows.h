/*
 * Builds an in-memory table with a 40-character text field Nome and integer fields Arrivati and
 * Partiti, filled from (name, arrived, left) tuples, for report tests to bind as a data set.
 */
#pragma once

#include "db/MemTable.h"

#include <QList>
#include <QString>
#include <tuple>

// A table "Dati" of names (nations, provinces) with arrivals and departures, for layouts to print.
class ReportRows : public db::MemTable {
public:
    explicit ReportRows(const QList<std::tuple<QString, int, int>>& rows)
    {
        addFieldDef(QStringLiteral("Nome"), db::FieldType::ftString, 40);
        addFieldDef(QStringLiteral("Arrivati"), db::FieldType::ftInteger);
        addFieldDef(QStringLiteral("Partiti"), db::FieldType::ftInteger);
        // The fields are defined before open(), and each row is then appended, filled and posted,
        // in that order.
        open();
        for (const auto& [name, arrived, left] : rows) {
            append();
            fieldByName(QStringLiteral("Nome")).setText(name);
            fieldByName(QStringLiteral("Arrivati")).setInt(arrived);
            fieldByName(QStringLiteral("Partiti")).setInt(left);
            post();
        }
    }
};
