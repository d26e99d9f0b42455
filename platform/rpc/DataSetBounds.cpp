/*
 * Limits the data sets read from one text. The constructor sets a cell budget of 65536 plus four
 * per byte, capped at maxCells: a 1000-byte text allows 69536 cells. check compares a set's rows
 * times fields with what remains, and spend deducts the set once it has been read.
 */
#include "rpc/DataSetBounds.h"

#include "rpc/DataSet.h"
#include "rpc/Error.h"

#include <algorithm>

namespace rpc {

namespace {

// Room for small texts, and cells per byte of text: even a row that names one short value
// of a table of many fields stays within it.
constexpr qsizetype baseCells = 1 << 16;
constexpr qsizetype cellsPerByte = 4;

qsizetype cellsOf(const DataSet& dataSet)
{
    return qsizetype(dataSet.rowCount()) * dataSet.fieldCount();
}

} // namespace

DataSetBounds::DataSetBounds(qsizetype textSize)
    : budget_(std::min(baseCells + cellsPerByte * textSize, maxCells))
    , capped_(budget_ == maxCells)
{
}

void DataSetBounds::check(const DataSet& dataSet) const
{
    if (dataSet.fieldCount() > maxFields)
        throw Error(QStringLiteral("I dati ricevuti sono stati rifiutati: una loro tabella ha più di %1 campi.")
                        .arg(maxFields));
    // When capped, the message names the fixed maximum rather than the text size, since a longer
    // text would have allowed no more.
    if (cellsOf(dataSet) > budget_ && capped_)
        throw Error(QStringLiteral("I dati ricevuti sono stati rifiutati: una loro tabella di %1 righe e %2 campi "
                                   "supera il massimo di %3 valori.")
                        .arg(dataSet.rowCount())
                        .arg(dataSet.fieldCount())
                        .arg(maxCells));
    if (cellsOf(dataSet) > budget_)
        throw Error(QStringLiteral("I dati ricevuti sono stati rifiutati: una loro tabella di %1 righe e %2 campi "
                                   "occuperebbe troppa memoria per la dimensione del testo che la contiene.")
                        .arg(dataSet.rowCount())
                        .arg(dataSet.fieldCount()));
}

void DataSetBounds::spend(const DataSet& dataSet)
{
    // check tests one set against the remainder, so the sets of one text share the budget only
    // when each is spent after it is read.
    budget_ -= cellsOf(dataSet);
}

} // namespace rpc
