#pragma once

#include <QString>
#include <QStringView>

// The pieces a server-page template is turned into a script with. Positions count from 0.

// Appends the Print call for the template's characters from first to last (inclusive):
// quoted runs and #9, #10, #13 codes next to each other, then one line break for every line
// feed of the literal, so that the script keeps the template's rows. Nothing for an empty
// literal.
void WriteLiteralAsPrint(QString& script, QStringView aTemplate, qsizetype first, qsizetype last);
// Appends at most count characters from start, never past the end of the template.
void WriteCodeSpan(QString& script, QStringView aTemplate, qsizetype start, qsizetype count);
// Appends the characters from start to the end of the template.
void WriteCodeToEnd(QString& script, QStringView aTemplate, qsizetype start);
