/*
 * Keeps one running allowance, set from the text size, from which each allocation a reader makes
 * is subtracted first.
 */
#include "rpc/ReadBudget.h"

#include "rpc/Error.h"

#include <QString>

namespace rpc {

ReadBudget::ReadBudget(qsizetype textSize)
    : left_(baseBytes + bytesPerTextByte * textSize)
{
}

void ReadBudget::spend(qsizetype bytes)
{
    // The check comes before the subtraction, so left_ never goes below zero.
    if (bytes > left_)
        throw Error(QStringLiteral("I dati ricevuti sono stati rifiutati: occuperebbero troppa memoria per la "
                                   "dimensione del testo che li contiene."));
    left_ -= bytes;
}

void ReadBudget::spendBlock(qsizetype count, qsizetype size)
{
    if (count > 0)
        spend(count > left_ / size ? left_ + 1 : count * size + blockOverhead);
}

void ReadBudget::spendText(qsizetype length)
{
    // With its header of 16 bytes and the terminating null.
    if (length > 0)
        spendBlock(length + 9, qsizetype(sizeof(char16_t)));
}

} // namespace rpc
