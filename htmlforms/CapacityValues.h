#pragma once

#include <QString>
#include <QStringList>

// The capacity form values text: the entries of one submission, each followed by CR LF, as
// they stand (no encoding: a value holding a line break spreads over two lines). The same text
// goes to the Province and, split into lines, into ".ohd" data files.
QString ValuesText(const QStringList& entries);

// Writes the values text as a data file: each of its lines followed by CR LF, in the ANSI code
// page without a byte-order mark; no values make an empty file. An existing file is replaced.
void SaveValuesFile(const QString& path, const QString& values);

// The lines of a data file: a UTF-8 or UTF-16 byte-order mark decides the encoding, else it is
// ANSI; lines end at CR LF, LF or CR.
QStringList LoadValuesFile(const QString& path);

// Saved lines made ready for a restore: a line that names no control of the form (or has no
// "=") after the line of a multi-line control continues that control's value, joined with
// CR LF, as it was before the save split it; any other such line stays as it is.
QStringList JoinContinuedValues(const QStringList& lines, const QStringList& controlNames,
                                const QStringList& multiLineNames);
