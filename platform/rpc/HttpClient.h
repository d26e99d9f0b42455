#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;
class QUrl;

namespace rpc {

// A plain HTTP/1.1 connection to one server, through which remote calls are posted. A request
// carries only the headers the remote-call wire form has (host, user agent, content type and
// length). Posting waits for the answer in a local event loop that handles no user input:
// windows stay painted, while keyboard and mouse input waits until the answer is in. There is
// no time limit, and a request is never sent twice.
class HttpClient : public QObject {
    Q_OBJECT

public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Take effect at the next connection. The port is text as configured, checked when used.
    void setServerAddress(const QString& address) { serverAddress_ = address; }
    const QString& serverAddress() const { return serverAddress_; }
    void setServerPort(const QString& port) { serverPort_ = port; }
    const QString& serverPort() const { return serverPort_; }

    // Whether the connection was opened (by connectToServer or a post) and not closed since.
    bool isConnected() const { return connected_; }
    // Starts connecting unless connected; neither waits for nor reports the outcome.
    void connectToServer();
    // Closes the connection when connected.
    void disconnectFromServer();

    // Posts the body to the path of the server, opening the connection when closed, and
    // returns the answer's body whatever its HTTP status. Raises rpc::Error with
    // "Error: Connection problems." when the server cannot be reached,
    // "Error: Connection problems, no response received." when the connection ends before the
    // whole answer, and "Error: Application Terminating." when the program is asked to quit
    // meanwhile.
    QByteArray post(const QString& path, const QByteArray& contentType, const QByteArray& body);

private:
    QUrl serverUrl(const QString& path) const;
    quint16 port() const;
    // A socket connected or connecting to the server; one the server has closed is replaced.
    QTcpSocket& openSocket(const QUrl& url);
    void dropSocket();

    QTcpSocket* socket_ = nullptr;
    QString serverAddress_;
    QString serverPort_;
    bool connected_ = false;
};

} // namespace rpc
