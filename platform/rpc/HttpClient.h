#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>

class QTcpSocket;
class QUrl;

namespace rpc {

// How long a call may take and how much it may receive.
struct CallLimits {
    // From the start of the call until the server accepts the connection.
    std::chrono::milliseconds connect{30'000};
    // From the request sent until the whole answer is in, however slowly it comes.
    std::chrono::milliseconds answer{180'000};
    qint64 maxAnswerSize = 16 * 1024 * 1024;
};

// A plain HTTP/1.1 connection to one server, through which remote calls are posted. A request
// carries only the headers the remote-call wire form has (host, user agent, content type and
// length). Posting waits for the answer in a local event loop: windows stay painted, while
// user input is dropped, except for the one control that may cancel the wait. A request is
// never sent twice.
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

    void setLimits(const CallLimits& limits) { limits_ = limits; }
    const CallLimits& limits() const { return limits_; }

    // While a call waits, user input reaches only this object and its children (the button
    // that cancels); without one a call takes no input.
    void setCancelControl(QObject* control) { cancelControl_ = control; }
    bool isWaiting() const { return static_cast<bool>(stopWait_); }
    // Ends the wait of the running call, which then fails; nothing when no call waits.
    void cancel();

    // Posts the body to the path of the server, opening the connection when closed, and
    // returns the answer's body whatever its HTTP status. Raises rpc::Error with
    // "Error: Connection problems." when the server cannot be reached,
    // "Error: Connection problems, no response received." when the connection ends before the
    // whole answer, and "Error: Application Terminating." when the program is asked to quit
    // meanwhile; and with an Italian text when a limit is passed or the wait is cancelled.
    QByteArray post(const QString& path, const QByteArray& contentType, const QByteArray& body);

private:
    QUrl serverUrl(const QString& path) const;
    quint16 port() const;
    // A socket connected or connecting to the server; one the server has closed is replaced.
    QTcpSocket& openSocket(const QUrl& url);
    void dropSocket();

    CallLimits limits_;
    QPointer<QObject> cancelControl_;
    // Set while a call waits: ends the wait with a failure.
    std::function<void()> stopWait_;
    QTcpSocket* socket_ = nullptr;
    QString serverAddress_;
    QString serverPort_;
    bool connected_ = false;
};

} // namespace rpc
