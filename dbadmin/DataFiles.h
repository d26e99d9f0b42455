#pragma once

#include <QString>

// Compacts the database file Source into the new file Target, written under a temporary
// name beside it and given its name only when complete and intact. An existing Target is
// refused and left as it was.
void DataBackup(const QString& Source, const QString& Target);

// Compacts Source into a new file (Target followed by ".~restore") and puts it in Target's
// place. On failure the work file is deleted and Target is not touched. Target is a working
// copy that no program has open.
void DataRestore(const QString& Source, const QString& Target);

// Writes the intact database Copy over the current database Target, which no other program
// may have open meanwhile; Target keeps its permissions and owner.
void DataWriteOver(const QString& Copy, const QString& Target);

// Deletes a working file together with the journal files the engine keeps beside it.
void RemoveDatabaseFile(const QString& path);
