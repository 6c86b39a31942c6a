#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace kelvora {

// Limits of one request to the update server.
struct THttpLimits
{
    // Until the server has sent its answer's headers.
    int ConnectTimeoutMs = 15000;
    // Longest pause between two pieces of the body.
    int TransferTimeoutMs = 30000;
    // Longest time for the whole request, from sending it to the last byte of
    // the body: a server that drips its answer cannot hold the caller longer.
    int DeadlineMs = DefaultDeadlineSeconds * 1000;
    static constexpr int DefaultDeadlineSeconds = 180;
    // A longer body is refused. A league at the model's limits is about 165 KB;
    // the file format allows a few MB.
    qint64 MaxBodyBytes = 8 * 1024 * 1024;
};

// How a request ended.
struct THttpResult
{
    bool Ok = false;
    // The body (complete only when Ok).
    QByteArray Body;
    // Why it failed, for the log or a command line; empty when Ok.
    QString Error;
};

// Lets a window stop the update it started: Cancel ends the request running
// now, and any request started afterwards fails at once.
class TCancelFlag final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    void Cancel();
    bool IsCancelled() const { return Cancelled; }
    // The reason a cancelled request reports.
    static QString Reason();

signals:
    void CancelRequested();

private:
    bool Cancelled = false;
};

// One GET through `manager` (whose proxy is already set up), without blocking:
// Finished is emitted once, on the thread of the manager. Destroying the object
// aborts the request and emits nothing, so a check still running when its
// window goes away reports nothing.
class THttpGet final : public QObject
{
    Q_OBJECT

public:
    THttpGet(QNetworkAccessManager &manager, const QUrl &url, const THttpLimits &limits,
             QObject *parent = nullptr);
    ~THttpGet() override;

    // Ends the request now; Finished reports it as failed.
    void Abort(const QString &reason);
    // Finished has been emitted; Result() holds what it carried.
    bool IsFinished() const { return Reported; }
    const THttpResult &Result() const { return Outcome; }

signals:
    void Finished(const kelvora::THttpResult &result);

private:
    void Fail(const QString &reason);
    void ReadBody();
    void Done();

    QPointer<QNetworkReply> Reply;
    QTimer *ConnectTimer = nullptr;
    QTimer *DeadlineTimer = nullptr;
    THttpLimits Limits;
    QByteArray Body;
    QString FailReason;
    THttpResult Outcome;
    bool Reported = false;
};

// The same request, waiting in a local event loop: the windows keep painting
// and taking input meanwhile. It ends within limits.DeadlineMs, or as soon as
// `cancel` (when given) is cancelled.
THttpResult HttpGet(QNetworkAccessManager &manager, const QUrl &url, const THttpLimits &limits = {},
                    const TCancelFlag *cancel = nullptr);

} // namespace kelvora
