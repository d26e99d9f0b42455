#pragma once

#include <QString>

// Compacts the database file Source into the new file Target. An existing Target is
// refused and left as it was.
void DataBackup(const QString& Source, const QString& Target);

// Compacts Source into a new file (Target followed by ".~restore") and puts it in Target's
// place. On failure the work file is deleted and Target is not touched.
void DataRestore(const QString& Source, const QString& Target);

// Puts the file source in target's place in one step, so target is either the old file or
// the new one. The new file keeps the old one's permissions and, where allowed, its owner.
void MoveFileOver(const QString& source, const QString& target);
