// Sends 50 000 guests not yet sent to a stand-in Province server and prints the median time
// of several whole calls: building the table, encoding, posting, the server's reading and
// answer, stamping. The server runs in a process of its own (this program, started with
// "--server") and answers with the number of guests it found in the request, which must be
// all of them.

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "ProvinceServer.h"
#include "data/DMSQL.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "rpc/DataSet.h"
#include "rpc/JsonRpcCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int guestCount = 50000;
constexpr int runs = 5;

// The answer to a guest send: accepted, with the number of guests the request holds.
QByteArray guestSendAnswer(const ProvinceServer& server, const ProvinceServer::Exchange& exchange)
{
    rpc::Record answer;
    answer.set(QStringLiteral("Ricevuta"), 1);
    answer.set(QStringLiteral("SpedizioneOK"), true);
    answer.set(QStringLiteral("Inseriti"), exchange.call.params.value(QStringLiteral("Ospiti")).dataSet().rowCount());
    answer.set(QStringLiteral("Errore"), QString());
    answer.newDataSet(QStringLiteral("LogData"));
    return ProvinceServer::httpAnswer(server.codec().writeAnswer(exchange.call.id, rpc::Value(answer)));
}

// Prints its port, then answers every guest send until its input closes.
int runServer(QCoreApplication& app)
{
    ProvinceServer server(std::make_unique<rpc::JsonRpcCodec>());
    ProvinceServer::Reply answer = [&](const ProvinceServer::Exchange& exchange) {
        server.reply(answer);
        return ProvinceServer::Answer{guestSendAnswer(server, exchange)};
    };
    server.reply(answer);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        if (read(STDIN_FILENO, &byte, 1) <= 0)
            app.quit();
    });
    std::printf("%d\n", server.port());
    std::fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--server")
        return runServer(app);

    QProcess server;
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--server")});
    if (!server.waitForReadyRead(10000))
        return 1;
    const int port = server.readLine().trimmed().toInt();

    QTemporaryDir folder;
    createBenchDatabase(folder, guestCount);
    QFile ini(DesktopIniPath());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    ini.write(QStringLiteral("[Orvel]\nServerAddr=127.0.0.1\nServerPort=%1\n").arg(port).toUtf8());
    ini.close();

    TDesktopSQLModule module;
    TOrvelClient client;
    OrvelClient = &client;
    int received = 0;
    bool allReceived = true;
    const double seconds = medianSeconds(
        runs, [&] { module.dbConnection.execute(QStringLiteral("UPDATE Ospite SET TSInvioProvincia = NULL")); },
        [&] {
            received = module.OspitiSendProvincia()->Inseriti;
            allReceived = allReceived && received == guestCount;
        });
    std::printf("%d guests sent and stamped in %.3f s (median of %d; target: under 2 s); the server received %d%s\n",
                guestCount, seconds, runs, received, allReceived ? "" : " (NOT ALL in some runs)");
    OrvelClient = nullptr;
    QFile::remove(DesktopIniPath());
    server.closeWriteChannel();
    server.waitForFinished();
    return allReceived ? 0 : 1;
}
