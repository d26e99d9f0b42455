#include "dbcreate/SyntheticGuests.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "sysutils/DateTime.h"

#include <QDate>
#include <random>
#include <vector>

namespace dbcreate {

namespace {

const QStringList surnames = {QStringLiteral("ROSSI"),    QStringLiteral("BIANCHI"), QStringLiteral("FERRARI"),
                              QStringLiteral("ESPOSITO"), QStringLiteral("RUSSO"),   QStringLiteral("COLOMBO"),
                              QStringLiteral("MÜLLER"),   QStringLiteral("DUPONT"),  QStringLiteral("NICCOLÒ"),
                              QStringLiteral("SMITH")};
const QStringList names = {QStringLiteral("MARIO"), QStringLiteral("GIULIA"), QStringLiteral("LUCA"),
                           QStringLiteral("ANNA"),  QStringLiteral("JOSÉ"),   QStringLiteral("CHIARA")};

std::vector<qlonglong> ids(db::Connection& connection, const QString& sql)
{
    std::vector<qlonglong> result;
    db::Statement select(connection, sql);
    while (select.next())
        result.push_back(select.value(0).toLongLong());
    return result;
}

QVariant pick(const std::vector<qlonglong>& values, std::mt19937& random)
{
    if (values.empty())
        return QVariant();
    return values[random() % values.size()];
}

} // namespace

void addSyntheticGuests(db::Connection& connection, int count)
{
    if (count <= 0)
        return;
    std::mt19937 random(20261212);
    const std::vector<qlonglong> comuni =
        ids(connection, QStringLiteral("SELECT ID FROM Comune WHERE DataScadenza IS NULL"));
    const QVariant italia = connection.scalar(QStringLiteral("SELECT ID FROM Nazione WHERE Nome = 'ITALIA'"));
    const QVariant ident = connection.scalar(QStringLiteral("SELECT ID FROM TipoDocumento WHERE Codice = 'IDENT'"));
    const QVariant ente = connection.scalar(QStringLiteral("SELECT ID FROM TipoEnte WHERE Tipo = 'COMUNE'"));

    db::Statement insert(
        connection,
        QStringLiteral(
            "INSERT INTO Ospite (NumeroScheda, ProgressivoScheda, TipoAlloggiamentoID, Cognome, Nome, Sesso, "
            "DataArrivo, DataPartenza, NascitaData, NascitaComuneID, NascitaNazioneID, "
            "CittadinanzaNazioneID, "
            "ResidenzaComuneID, ResidenzaNazioneID, DocumentoTipoID, DocumentoNumero, DocumentoData, "
            "DocumentoComuneID, "
            "DocumentoNazioneID, DocumentoTipoEnteID, Motivo, Mezzo, TSInserimento, Camera, "
            "TASSA_DI_SOGGIORNO, "
            "CAMERE_OCCUPATE) VALUES (:Scheda, :Progressivo, :Tipo, :Cognome, :Nome, :Sesso, :Arrivo, "
            ":Partenza, "
            ":Nascita, :Comune, :Italia, :Italia, :Comune, :Italia, :Doc, :DocNumero, :DocData, :DocComune, "
            ":DocNazione, "
            ":Ente, 'TURISMO', 'AUTO', :Arrivo, :Camera, 1, 1)"));

    // About twenty guests arrive a day, ending today, so the demo shows current cards.
    QDate day = QDate::currentDate().addDays(-(count / 20));
    int year = day.year();
    int card = 0;
    int progressive = 0;
    int membersLeft = 0;
    int memberType = 0;
    for (int i = 0; i < count; ++i) {
        if (i % 20 == 0 && i > 0)
            day = day.addDays(1);
        if (day.year() != year) {
            year = day.year();
            card = 0;
            membersLeft = 0;
        }
        int type = 16;
        if (membersLeft > 0) {
            type = memberType;
            --membersLeft;
            ++progressive;
        } else {
            const unsigned roll = random() % 10;
            type = roll < 6 ? 16 : (roll < 9 ? 17 : 18);
            membersLeft = type == 16 ? 0 : static_cast<int>(1 + random() % (type == 17 ? 3 : 6));
            memberType = type == 17 ? 19 : 20;
            ++card;
            progressive = 1;
        }
        const bool opensCard = type <= 18;
        const sysutils::DateTime arrival = sysutils::DateTime::fromDate(day);
        insert.bind(QStringLiteral("Scheda"), card);
        insert.bind(QStringLiteral("Progressivo"), progressive);
        insert.bind(QStringLiteral("Tipo"), type);
        insert.bind(QStringLiteral("Cognome"), surnames[random() % surnames.size()]);
        insert.bind(QStringLiteral("Nome"), names[random() % names.size()]);
        insert.bind(QStringLiteral("Sesso"), static_cast<int>(1 + random() % 2));
        insert.bind(QStringLiteral("Arrivo"), arrival.days());
        insert.bind(QStringLiteral("Partenza"), arrival.days() + 1 + random() % 14);
        insert.bind(QStringLiteral("Nascita"),
                    sysutils::DateTime::fromDate(day.addYears(-18 - int(random() % 60))).days());
        insert.bind(QStringLiteral("Comune"), pick(comuni, random));
        insert.bind(QStringLiteral("Italia"), italia);
        insert.bind(QStringLiteral("Doc"), opensCard ? ident : QVariant());
        insert.bind(QStringLiteral("DocNumero"), opensCard ? QStringLiteral("AX%1").arg(100000 + i) : QString());
        insert.bind(QStringLiteral("DocData"), opensCard ? QVariant(arrival.days() - 1000) : QVariant());
        insert.bind(QStringLiteral("DocComune"), opensCard ? pick(comuni, random) : QVariant());
        insert.bind(QStringLiteral("DocNazione"), opensCard ? italia : QVariant());
        insert.bind(QStringLiteral("Ente"), opensCard ? ente : QVariant());
        insert.bind(QStringLiteral("Camera"), QString::number(100 + random() % 30));
        insert.execute();
    }
}

} // namespace dbcreate
