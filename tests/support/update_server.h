#pragma once

// The update server for tests: the real kelvora-update-server on a free
// loopback port, and a scripted stand-in for answers the real one never gives
// (a stalled server, an HTML page, a cut body, a proxy).

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace kelvora::testing {

// kelvora-update-server started on 127.0.0.1 with a port of its choosing.
class TUpdateServerProcess
{
public:
    // Starts the server over `root` (which must hold leagues/); an empty
    // BaseUrl() says it did not start, and Log() says why.
    explicit TUpdateServerProcess(const QString &root, const QStringList &extra = {})
    {
        // The log goes to a file: a pipe nobody reads would fill up and stop
        // the server at its next log line.
        LogPath = LogDir.filePath(QStringLiteral("server.log"));
        Process.setProgram(QStringLiteral(KELVORA_UPDATE_SERVER));
        Process.setArguments(QStringList { QStringLiteral("--root"), root,
                                           QStringLiteral("--listen"),
                                           QStringLiteral("127.0.0.1:0") }
                             + extra);
        Process.setStandardOutputFile(LogPath);
        Process.setStandardErrorFile(LogPath, QIODevice::Append);
        Process.start();
        if (!Process.waitForStarted(5000))
            return;
        static const QRegularExpression serving(QStringLiteral(" on 127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 && Process.state() == QProcess::Running) {
            const auto match = serving.match(Log());
            if (match.hasMatch()) {
                Port = match.captured(1).toInt();
                return;
            }
            QThread::msleep(10);
        }
    }
    ~TUpdateServerProcess()
    {
        Process.terminate();
        if (!Process.waitForFinished(5000))
            Process.kill();
        Process.waitForFinished(5000);
    }

    // "http://127.0.0.1:PORT/"; empty when the server did not start.
    QString BaseUrl() const
    {
        return Port > 0 ? QStringLiteral("http://127.0.0.1:%1/").arg(Port) : QString();
    }
    int ServerPort() const { return Port; }
    // Everything the server logged so far.
    QString Log() const
    {
        QFile file(LogPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
    qint64 Pid() const { return Process.processId(); }

private:
    QTemporaryDir LogDir;
    QString LogPath;
    QProcess Process;
    int Port = 0;
};

// A loopback listener that answers every request with what Answer returns for
// the request's head (request line and headers); an empty answer stalls the
// connection. Served from the event loop of the thread that made it, so the
// client under test must wait in an event loop (which it does).
class TScriptedServer
{
public:
    using TAnswer = std::function<QByteArray(const QByteArray &head)>;

    explicit TScriptedServer(TAnswer answer)
        : Answer(std::move(answer))
    {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, &Server, [this] {
            while (QTcpSocket *socket = Server.nextPendingConnection()) {
                ++Connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    Pending[socket] += socket->readAll();
                    const qsizetype end = Pending[socket].indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const QByteArray head = Pending[socket].left(end);
                    Pending[socket].remove(0, end + 4);
                    Heads.append(head);
                    const QByteArray answer = Answer(head);
                    if (answer.isEmpty())
                        return;
                    socket->write(answer);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QString BaseUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(Server.serverPort());
    }
    quint16 Port() const { return Server.serverPort(); }
    int ConnectionCount() const { return Connections; }
    const QList<QByteArray> &RequestHeads() const { return Heads; }

    // A whole HTTP/1.1 answer with this status and body.
    static QByteArray Http(int status, const QByteArray &body, const QByteArray &extraHeaders = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status)
            + " X\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

private:
    QTcpServer Server;
    TAnswer Answer;
    int Connections = 0;
    QList<QByteArray> Heads;
    QHash<QTcpSocket *, QByteArray> Pending;
};

} // namespace kelvora::testing
