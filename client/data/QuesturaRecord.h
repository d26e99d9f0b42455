#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// What a police record is made of: stored guest columns and the police-code lookups of the
// export selection, each null when empty.
struct QuesturaGuest {
    QVariant TipoAlloggiamentoID, DataArrivo, DataPartenza, Cognome, Nome, Sesso, NascitaData, NascitaComuneCodice,
        NascitaComuneProvincia, NascitaNazioneCodice, CittadinanzaNazioneCodice, DocumentoTipoCodice, DocumentoNumero,
        DocumentoComuneCodice, DocumentoNazioneCodice;
};

// Each member of QuesturaGuest with the name of the field it is read from.
const std::vector<std::pair<QString, QVariant QuesturaGuest::*>>& QuesturaGuestFields();

// The police record of one guest: 168 characters at fixed positions.
QString QuesturaRecord(const QuesturaGuest& guest);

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
