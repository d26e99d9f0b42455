// Sends 50 000 guests not yet sent to a stand-in Province server and prints the median time
// of several whole calls: building the table, encoding, posting, the server's reading and
// answer, stamping. Against a peer doing the same by hand (see ProvinceSendPeer.h), whose
// request must hold the same bytes. The server runs in a process of its own (this program,
// started with "--server"); it answers with the number of guests it found in the request and,
// as the error text, a digest of the request from its method on.

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "ProvinceSendPeer.h"
#include "ProvinceServer.h"
#include "data/DMSQL.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "rpc/DataSet.h"
#include "rpc/JsonRpcCodec.h"
#include "sysutils/Clock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int guestCount = 50000;
constexpr int runs = 5;
constexpr double goalRatio = 2.0;
// The moment of every send, so that the two requests can be compared byte for byte.
constexpr double sendDay = 46000.5;

// The request from its method on: the call's number differs from one sender to the other.
QString digestOf(const QByteArray& body)
{
    const QByteArray call = body.mid(body.indexOf(R"(,"method")"));
    return QString::fromLatin1(QCryptographicHash::hash(call, QCryptographicHash::Sha1).toHex());
}

QByteArray guestSendAnswer(const ProvinceServer& server, const ProvinceServer::Exchange& exchange)
{
    rpc::Record answer;
    answer.set(QStringLiteral("Ricevuta"), 1);
    answer.set(QStringLiteral("SpedizioneOK"), true);
    answer.set(QStringLiteral("Inseriti"), exchange.call.params.value(QStringLiteral("Ospiti")).dataSet().rowCount());
    answer.set(QStringLiteral("Errore"), digestOf(exchange.body));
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

// What one sender got back.
struct Sent {
    int received = 0;
    QString digest;
};

// The digest and the count the peer's undecoded answer holds.
Sent readPeerAnswer(const std::string& answer)
{
    const QByteArray text = QByteArray::fromStdString(answer);
    const auto after = [&text](const QByteArray& key) {
        const qsizetype at = text.indexOf(key);
        return at < 0 ? QByteArray() : text.mid(at + key.size());
    };
    const QByteArray count = after(R"("Inseriti":)");
    const QByteArray digest = after(R"("Errore":")");
    return {count.left(count.indexOf(',')).toInt(), QString::fromLatin1(digest.left(digest.indexOf('"')))};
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
    const quint16 port = server.readLine().trimmed().toUShort();

    QTemporaryDir folder;
    createBenchDatabase(folder, guestCount);
    QFile ini(DesktopIniPath());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    ini.write(QStringLiteral("[Orvel]\nServerAddr=127.0.0.1\nServerPort=%1\n").arg(port).toUtf8());
    ini.close();
    sysutils::setFixedNow(sysutils::DateTime(sendDay));

    TDesktopSQLModule module;
    TOrvelClient client;
    OrvelClient = &client;
    const auto unsend = [&] { module.dbConnection.execute(QStringLiteral("UPDATE Ospite SET TSInvioProvincia = NULL")); };
    Sent ours;
    Sent peer;
    bool allReceived = true;
    std::vector<Seconds> ourTimes;
    std::vector<Seconds> peerTimes;
    // Alternate the two so that a busy machine weighs on both alike.
    for (int run = 0; run < runs; ++run) {
        unsend();
        ourTimes.push_back(timeOf([&] {
            const std::unique_ptr<TGuestSendResult> result = module.OspitiSendProvincia();
            ours = {result->Inseriti, result->Errore};
        }));
        unsend();
        peerTimes.push_back(timeOf(
            [&] { peer = readPeerAnswer(sendGuestsByHand(module.dbConnection.fileName(), port, sendDay).answer); }));
        allReceived = allReceived && ours.received == guestCount && peer.received == guestCount;
    }
    const Seconds ourTime = medianOf(ourTimes);
    const Seconds peerTime = medianOf(peerTimes);
    std::printf("%d guests sent and stamped in %.3f s (median of %d); by hand (SQL join, JSON written "
                "directly): %.3f s, same request bytes: %s\n  ratio to the peer: %.2fx wall, %.2fx processor "
                "(goal: at most %.1fx)%s\n",
                guestCount, ourTime.wall, runs, peerTime.wall, ours.digest == peer.digest ? "yes" : "NO",
                ourTime.wall / peerTime.wall, ourTime.processor / peerTime.processor, goalRatio,
                allReceived ? "" : "\n  the server did NOT receive every guest in some runs");
    OrvelClient = nullptr;
    QFile::remove(DesktopIniPath());
    server.closeWriteChannel();
    server.waitForFinished();
    return allReceived && ours.digest == peer.digest ? 0 : 1;
}
