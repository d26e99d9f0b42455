/*
 * Checks how report::TextTemplate parses text with bracketed expressions and evaluates it against
 * a fixed set of values, and how report::Expression refuses oversized input. The Values context
 * answers both variables and data-set fields from one case-folded hash, which values() fills anew
 * for every test row. texts() compares the printed result for a text and a format pattern, and
 * faults() compares the message of an evaluation that fails. dataSetNames() and
 * deepNestingIsRefused() check the parser alone. The expected outputs print decimals with a comma
 * and group thousands with a dot.
 */
#include "FailureMessage.h"
#include "report/TextTemplate.h"
#include "sysutils/DateTime.h"

#include <QtTest>

namespace {

// Variables by name and the fields of one data set "Dati".
class Values : public report::ExpressionContext {
public:
    // Looks the name up case-folded, so every key in values must be stored lower-case: "ADay" and
    // "aday" find the same entry. An unknown name throws report::ExpressionError with the name as
    // written. The faults rows expect this text after the bracketed expression, for example
    // "[Anno]: variabile ...".
    QVariant variable(const QString& name) override
    {
        const auto found = values.constFind(name.toCaseFolded());
        if (found == values.cend())
            throw report::ExpressionError(QStringLiteral("variabile \"%1\" sconosciuta").arg(name));
        return *found;
    }
    // Fields are kept as "dataset.field" variables: Dati.Cognome is found under "dati.cognome".
    // The quoted-field row shows that the quotes around "Data di nascita" are gone by the time the
    // name reaches this method.
    QVariant field(const QString& dataSet, const QString& field) override { return variable(dataSet + u'.' + field); }
    QHash<QString, QVariant> values;
};

} // namespace

class ExpressionsTest : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void faults_data();
    void faults();
    void dataSetNames();
    void deepNestingIsRefused();

private:
    // Builds a fresh context on each call, so no test row sees values left behind by another.
    Values values();
};

// Dates go in as sysutils::DateTime. ADay is a bare day and Arrivo is the same day at 10:05, which
// is why the two print differently when no pattern is given. Vuoto holds a null QVariant for the
// rows on null handling.
Values ExpressionsTest::values()
{
    Values context;
    context.values.insert(QStringLiteral("aday"), QVariant::fromValue(sysutils::DateTime::fromDate(QDate(2014, 3, 9))));
    context.values.insert(QStringLiteral("arrivo"),
                          QVariant::fromValue(sysutils::DateTime::fromDateAndTime(QDate(2014, 3, 9), QTime(10, 5))));
    context.values.insert(QStringLiteral("anumprog"), 57);
    context.values.insert(QStringLiteral("importo"), 1234.5);
    context.values.insert(QStringLiteral("vuoto"), QVariant());
    context.values.insert(QStringLiteral("dati.cognome"), QStringLiteral("Rossi"));
    context.values.insert(QStringLiteral("dati.nome"), QStringLiteral("Mario"));
    context.values.insert(QStringLiteral("dati.data di nascita"), QStringLiteral("x"));
    context.values.insert(QStringLiteral("dati.arrivati"), 3);
    context.values.insert(QStringLiteral("dati.partiti"), 1);
    return context;
}

void ExpressionsTest::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("printed");

    QTest::newRow("plain text") << "Numero scheda"
                                << ""
                                << "Numero scheda";
    // Data-set and field names match regardless of case, since both spellings fold to the stored
    // keys.
    QTest::newRow("two fields") << "[Dati.Cognome] [dati.NOME]"
                                << ""
                                << "Rossi Mario";
    QTest::newRow("quoted field") << "[Dati.\"Data di nascita\"]"
                                  << ""
                                  << "x";
    QTest::newRow("date by pattern") << "Il [ADay]"
                                     << "dd/mm/yyyy"
                                     << "Il 09/03/2014";
    QTest::newRow("year of a date") << "[ADay]"
                                    << "yyyy"
                                    << "2014";
    QTest::newRow("date without pattern") << "[ADay]"
                                          << ""
                                          << "09/03/2014";
    QTest::newRow("date and time without pattern") << "[Arrivo]"
                                                   << ""
                                                   << "09/03/2014 10.05.00";
    // Usual precedence applies: 3 + 1 * 2 - 1 = 4. With the parentheses of the next row, (3 + 1) *
    // 2 = 8.
    QTest::newRow("integer arithmetic") << "[Dati.Arrivati + Dati.Partiti * 2 - 1]"
                                        << ""
                                        << "4";
    QTest::newRow("parentheses") << "[(Dati.Arrivati + Dati.Partiti) * 2]"
                                 << ""
                                 << "8";
    // Dividing two integers yields a fraction: 3 / 2 prints as 1,5.
    QTest::newRow("division gives a fraction") << "[Dati.Arrivati / 2]"
                                               << ""
                                               << "1,5";
    QTest::newRow("unary minus") << "[-Dati.Partiti]"
                                 << ""
                                 << "-1";
    // A text plus a number joins them, with the number turned to text.
    QTest::newRow("text joined to a number") << "['N. ' + ANumProg]"
                                             << ""
                                             << "N. 57";
    QTest::newRow("quote inside a text") << "['l''ospite']"
                                         << ""
                                         << "l'ospite";
    QTest::newRow("bracket inside a text") << "['[x]']"
                                           << ""
                                           << "[x]";
    // Text that does not close, or does not parse as an expression, is printed unchanged and
    // scanning goes on. In "[n. [ANumProg]" the first bracket stays as text, and the inner
    // expression still prints 57.
    QTest::newRow("unclosed bracket prints as it is") << "Nota [vedi retro"
                                                      << ""
                                                      << "Nota [vedi retro";
    QTest::newRow("bracket before an expression") << "[n. [ANumProg]"
                                                  << ""
                                                  << "[n. 57";
    QTest::newRow("brackets around an expression") << "[[Dati.Cognome]]"
                                                   << ""
                                                   << "[Rossi]";
    // Empty, blank and incomplete brackets stay literal, while the later [ANumProg] is still
    // evaluated.
    QTest::newRow("not an expression") << "Totale [1 +] [] [ ] [ANumProg]"
                                       << ""
                                       << "Totale [1 +] [] [ ] 57";
    QTest::newRow("unclosed quote after a bracket") << "[l'ospite] [ANumProg]"
                                                    << ""
                                                    << "[l'ospite] 57";
    QTest::newRow("bracket as a text") << "['[']"
                                       << ""
                                       << "[";
    // Patterns are written with a dot for decimals and a comma for grouping, but the printed
    // result swaps them: 1234.5 with "#,##0.00" gives "1.234,50".
    QTest::newRow("number pattern") << "[Importo]"
                                    << "#,##0.00"
                                    << "1.234,50";
    QTest::newRow("number pattern, integer") << "[ANumProg]"
                                             << "000"
                                             << "057";
    QTest::newRow("number pattern, optional decimals") << "[Importo]"
                                                       << "0.##"
                                                       << "1234,5";
    QTest::newRow("number pattern with text") << "[Importo]"
                                              << "EUR #,##0.00"
                                              << "EUR 1.234,50";
    // The format applies only to values of the kind it fits. Other values in the same text print
    // in their default form.
    QTest::newRow("text ignores the pattern") << "[Dati.Cognome]"
                                              << "0.00"
                                              << "Rossi";
    QTest::newRow("number ignores a date pattern") << "[ANumProg] [ADay]"
                                                   << "dd/mm/yyyy"
                                                   << "57 09/03/2014";
    QTest::newRow("date ignores a number pattern") << "[Importo] [ADay]"
                                                   << "0.0"
                                                   << "1234,5 09/03/2014";
    QTest::newRow("null prints nothing") << "<[Vuoto]>"
                                         << ""
                                         << "<>";
    // Arithmetic with a null yields null, which prints as nothing.
    QTest::newRow("null in arithmetic") << "[Vuoto + 1]"
                                        << ""
                                        << "";
    QTest::newRow("comparison") << "[Dati.Arrivati = 3]"
                                << ""
                                << "True";
    QTest::newRow("both zero") << "[(Dati.Arrivati = 0) and (Dati.Partiti = 0)]"
                               << ""
                               << "False";
    QTest::newRow("not, or") << "[not (Dati.Arrivati < 2) or False]"
                             << ""
                             << "True";
    QTest::newRow("dates compare") << "[Arrivo > ADay]"
                                   << ""
                                   << "True";
    QTest::newRow("texts compare") << "[Dati.Cognome <> 'Rossi']"
                                   << ""
                                   << "False";
    QTest::newRow("null equals null") << "[Vuoto = Vuoto]"
                                      << ""
                                      << "True";
}

// One format is given for the whole text and applied to each expression whose value it suits.
void ExpressionsTest::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, printed);
    Values context = values();
    QCOMPARE(report::TextTemplate::parse(text).evaluate(context, format), printed);
}

void ExpressionsTest::faults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown variable") << "[Anno]"
                                      << "[Anno]: variabile \"Anno\" sconosciuta";
    // Partiti is 1, so the divisor is 0.
    QTest::newRow("division by zero") << "[ANumProg / (Dati.Partiti - 1)]"
                                      << "[ANumProg / (Dati.Partiti - 1)]: divisione per zero";
    QTest::newRow("text in arithmetic") << "[Dati.Cognome * 2]"
                                        << "[Dati.Cognome * 2]: operazione \"*\" non valida per questi valori";
    QTest::newRow("text as a condition") << "[not Dati.Cognome]"
                                         << "[not Dati.Cognome]: operazione \"or\" non valida per questi valori";
}

// parse runs outside failureMessageOf, so every faults row must parse cleanly and fail only when
// evaluated, with an empty format.
void ExpressionsTest::faults()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    Values context = values();
    const report::TextTemplate parsed = report::TextTemplate::parse(text);
    QCOMPARE(failureMessageOf([&] { parsed.evaluate(context, {}); }), message);
}

// Only the data-set prefixes of parsed expressions count, each in its first spelling. "a.z"
// repeats "A" regardless of case, "[Giorno]" has no prefix, and the unclosed "[c.w" is no
// expression, which leaves A and b.
void ExpressionsTest::dataSetNames()
{
    const auto parsed = report::TextTemplate::parse(QStringLiteral("[A.x + b.Y] [a.z] [Giorno] [c.w"));
    QCOMPARE(parsed.dataSetNames(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
}

// Three inputs go past the parser's bounds. 1000 nested parentheses and 5000 stacked unary minus
// signs both count as depth, while 5000 terms in one flat sum hit the length bound instead.
void ExpressionsTest::deepNestingIsRefused()
{
    const QString deep = QString(1000, u'(') + u'1' + QString(1000, u')');
    QCOMPARE(failureMessageOf([&] { report::Expression::parse(deep); }),
             QStringLiteral("espressione annidata troppo profondamente"));
    QStringList terms(5000, QStringLiteral("1"));
    QCOMPARE(failureMessageOf([&] { report::Expression::parse(terms.join(u'+')); }),
             QStringLiteral("espressione troppo lunga"));
    QCOMPARE(failureMessageOf([&] { report::Expression::parse(QString(5000, u'-') + u'1'); }),
             QStringLiteral("espressione annidata troppo profondamente"));
}

QTEST_GUILESS_MAIN(ExpressionsTest)
#include "tst_expressions.moc"
