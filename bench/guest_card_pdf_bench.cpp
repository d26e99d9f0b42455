// Renders 1 000 guest cards with the built-in layout into one PDF document, and prints how long
// filling the table, laying the pages out and writing the PDF took; then the time of one card
// printed on its own, as the guest-card command does, averaged over 100 prints.

#include "report/PdfExport.h"
#include "reports/DMReports.h"
#include "sysutils/DateTime.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Appends one row and posts it. Values go to fields by position, so the list's order must match
// the table's fields. For number 14 the third value is 1 + 14 % 3 = 3 and the date is 2014-03-15.
void addCard(db::MemTable& table, int number)
{
    const auto day = [](int year, int month, int dayOfMonth) {
        return QVariant::fromValue(sysutils::DateTime::fromDate(QDate(year, month, dayOfMonth)));
    };
    table.append();
    // The day of month stays in 1..28, so every generated date exists. The last-but-one value pads
    // the number to seven digits: 5 gives AB0000005.
    const QVariantList values = {QStringLiteral("Albergo Bellavista"),
                                 number,
                                 1 + number % 3,
                                 day(2014, 1 + number % 12, 1 + number % 28),
                                 QStringLiteral("ROSSI"),
                                 QStringLiteral("Mario"),
                                 QStringLiteral("PADOVA"),
                                 day(1970, 12, 1),
                                 QStringLiteral("ITALIA"),
                                 QStringLiteral("ROMA"),
                                 QStringLiteral("CARTA DI IDENTITA'"),
                                 QStringLiteral("AB%1").arg(number, 7, 10, QLatin1Char('0')),
                                 QStringLiteral("COMUNE")};
    for (int i = 0; i < values.size(); ++i)
        table.field(i).setValue(values[i]);
    table.post();
}

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform only when the caller set none, so the bench runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Both PDFs are written here and deleted with the folder when main returns.
    QTemporaryDir dir;
    TDesktopReportModule reports;
    constexpr int cards = 1000;

    QElapsedTimer timer;
    timer.start();
    reports.GuestItemTable.open();
    for (int i = 1; i <= cards; ++i)
        addCard(reports.GuestItemTable, i);
    // restart() returns the interval just ended and starts the next one, so table, layout and PDF
    // are timed separately.
    const qint64 filled = timer.restart();
    const report::PreparedReport prepared = reports.frxGuestItem.prepare();
    const qint64 laidOut = timer.restart();
    report::exportPdf(prepared, dir.filePath(QStringLiteral("cards.pdf")), reports.frxPDFExport1);
    const qint64 written = timer.elapsed();
    std::printf("%d guest cards, %zu pages: table %lld ms, layout %lld ms, PDF %lld ms, total %lld ms\n", cards,
                prepared.pages.size(), filled, laidOut, written, filled + laidOut + written);

    constexpr int prints = 100;
    timer.restart();
    for (int i = 0; i < prints; ++i) {
        // Each print closes and reopens the table with one card and reloads the layout before
        // exporting, so it times the whole path of a lone print.
        reports.GuestItemTable.close();
        reports.GuestItemTable.open();
        addCard(reports.GuestItemTable, i);
        reports.frxGuestItem.loadFromFile(QStringLiteral(":/reports/GuestItem.fr3"));
        report::exportPdf(reports.frxGuestItem.prepare(), dir.filePath(QStringLiteral("card.pdf")),
                          reports.frxPDFExport1);
    }
    // Dividing by a double keeps the fraction: 1234 ms over 100 prints gives 12.34 ms.
    std::printf("one card from its layout to a PDF file: %.2f ms\n", timer.elapsed() / double(prints));
    return 0;
}
