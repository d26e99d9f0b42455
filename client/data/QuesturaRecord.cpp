#include "data/QuesturaRecord.h"

#include "sysutils/DateTime.h"

#include <cmath>
#include <utility>

namespace {

const QString italyCode = QStringLiteral("100000100");
const QString lineBreak = QStringLiteral("\r\n");

QString fixed(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

QString text(const GuestFieldReader& field, const QString& name)
{
    return field(name).toString();
}

// An empty date counts as day zero, as the stored value would.
double days(const GuestFieldReader& field, const QString& name)
{
    const QVariant value = field(name);
    if (value.typeId() == qMetaTypeId<sysutils::DateTime>())
        return value.value<sysutils::DateTime>().days();
    return value.toDouble();
}

// dd/MM/yyyy, written directly: formatting by pattern costs more than the whole record.
QString date(const GuestFieldReader& field, const QString& name)
{
    const QDate value = sysutils::DateTime(days(field, name)).date();
    const auto two = [](int number) { return QString::number(number).rightJustified(2, u'0'); };
    return two(value.day()) + u'/' + two(value.month()) + u'/' + QString::number(value.year()).rightJustified(4, u'0');
}

int integer(const GuestFieldReader& field, const QString& name)
{
    return field(name).toInt();
}

bool opensCard(int accommodationType)
{
    return accommodationType >= 16 && accommodationType <= 18;
}

} // namespace

QString QuesturaRecord(const GuestFieldReader& field)
{
    const int type = integer(field, QStringLiteral("TipoAlloggiamentoID"));
    const auto stay = static_cast<qint64>(
        std::trunc(std::fabs(days(field, QStringLiteral("DataPartenza")) - days(field, QStringLiteral("DataArrivo")))));
    const QVariant sex = field(QStringLiteral("Sesso"));
    const bool bornInItaly = text(field, QStringLiteral("NascitaNazioneCodice")) == italyCode;
    const QString documentNation = text(field, QStringLiteral("DocumentoNazioneCodice"));

    QString record;
    record.reserve(168);
    // Two digits at least; an imported out-of-range type must not shift the fixed positions.
    record += fixed(QStringLiteral("%1").arg(type, 2, 10, QChar(u'0')), 2);
    record += date(field, QStringLiteral("DataArrivo"));
    record += fixed(QString::number(stay == 0 ? 1 : stay), 2);
    record += fixed(text(field, QStringLiteral("Cognome")), 50);
    record += fixed(text(field, QStringLiteral("Nome")), 30);
    record += fixed(sex.isNull() ? QString() : sex.toString(), 1);
    record += date(field, QStringLiteral("NascitaData"));
    record += fixed(bornInItaly ? text(field, QStringLiteral("NascitaComuneCodice")) : QString(), 9);
    record += fixed(bornInItaly ? text(field, QStringLiteral("NascitaComuneProvincia")) : QString(), 2);
    record += fixed(text(field, QStringLiteral("NascitaNazioneCodice")), 9);
    record += fixed(text(field, QStringLiteral("CittadinanzaNazioneCodice")), 9);
    if (opensCard(type)) {
        record += fixed(text(field, QStringLiteral("DocumentoTipoCodice")), 5);
        record += fixed(text(field, QStringLiteral("DocumentoNumero")), 20);
        record += fixed(
            documentNation == italyCode ? text(field, QStringLiteral("DocumentoComuneCodice")) : documentNation, 9);
    } else {
        record += QString(34, u' ');
    }
    return record;
}

void QuesturaTextBuilder::add(int cardNumber, int accommodationType, const QString& record)
{
    // A row without card number starts no group: it joins the rows after it.
    if (previousCard_ == 0)
        previousCard_ = cardNumber;
    if (cardNumber != previousCard_) {
        result_ += group_;
        group_.clear();
        previousCard_ = cardNumber;
    }
    if (accommodationType == 17 || accommodationType == 18)
        group_.prepend(record + lineBreak);
    else
        group_ += record + lineBreak;
}

QString QuesturaTextBuilder::takeText()
{
    result_ += group_;
    group_.clear();
    if (result_.endsWith(lineBreak))
        result_.chop(lineBreak.size());
    previousCard_ = 0;
    return std::exchange(result_, QString());
}
