#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The texts and files of the error windows.

// The error text with the line "Ricevuta N." and the receipt number on top when the server
// issued a receipt (a number above 0).
QString ErrorTextWithReceipt(const QString& errors, qint64 ricevuta);

// Writes the error text as it stands, in the ANSI code page, without byte-order mark and
// without adding a line break. Raises when the file cannot be written.
void SaveErrorText(const QString& fileName, const QString& text);

// The file that takes the grid beside the chosen one: its name without extension followed
// by "_grid.txt".
QString GridFileName(const QString& fileName);

// A grid as a text file in UTF-16 little-endian with byte-order mark: the headings, then
// one line per row, every cell padded with blanks to the widest text of its column and two
// more, each line ended by CR LF. Widths count every character of a cell, line breaks too.
QByteArray GridText(const QStringList& headings, const QList<QStringList>& rows);
void SaveGridText(const QString& fileName, const QStringList& headings, const QList<QStringList>& rows);
