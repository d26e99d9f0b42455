#pragma once

#include "data/GuestFieldReader.h"

// The police record of one guest: 168 characters at fixed positions. The reader is asked for
// the stored guest columns and the police-code lookups of the export selection.
QString QuesturaRecord(const GuestFieldReader& field);

// Builds the export text card by card: a run of rows with one card number forms a group in
// which the heads (types 17 and 18) come first; CR LF between records, none after the last.
class QuesturaTextBuilder {
public:
    void add(int cardNumber, int accommodationType, const QString& record);
    // The whole text; the builder starts empty again.
    QString takeText();

private:
    QString result_;
    QString group_;
    int previousCard_ = 0;
};
