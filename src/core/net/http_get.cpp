/*
 * Runs one HTTP GET under three time limits and a size cap: a connect timer stopped when the
 * headers arrive, Qt's transfer timeout between pieces of data, and a single deadline for the
 * whole exchange. Any limit, or a cancel, goes through Abort, which keeps the first reason and
 * aborts the reply. Qt then emits finished, and Done turns the reply's state into one THttpResult,
 * stores it and emits Finished once. HttpGet wraps the object in a local event loop and connects a
 * cancel flag to Abort.
 */
#include "core/net/http_get.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace kelvora {
namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::HttpGet", text);
}

QString Seconds(int milliseconds)
{
    return QString::number(milliseconds / 1000.0);
}

} // namespace

void TCancelFlag::Cancel()
{
    // A second call emits nothing, so connected requests are asked to stop only once.
    if (Cancelled)
        return;
    Cancelled = true;
    emit CancelRequested();
}

QString TCancelFlag::Reason()
{
    return Tr("The update was cancelled.");
}

THttpGet::THttpGet(QNetworkAccessManager &manager, const QUrl &url, const THttpLimits &limits,
                   QObject *parent)
    : QObject(parent)
    , Limits(limits)
{
    QNetworkRequest request(url);
    // Qt's own inactivity limit covers a server that stops in the middle of the body.
    request.setTransferTimeout(Limits.TransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    Reply = manager.get(request);

    ConnectTimer = new QTimer(this);
    ConnectTimer->setSingleShot(true);
    // Fires only when no headers came in time, because metaDataChanged stops this timer.
    connect(ConnectTimer, &QTimer::timeout, this, [this] {
        Abort(Tr("The server did not answer within %1 seconds.")
                  .arg(Seconds(Limits.ConnectTimeoutMs)));
    });
    ConnectTimer->start(Limits.ConnectTimeoutMs);

    // The time-outs above restart with every piece of data; this one does not.
    DeadlineTimer = new QTimer(this);
    DeadlineTimer->setSingleShot(true);
    connect(DeadlineTimer, &QTimer::timeout, this, [this] {
        Abort(Tr("The server did not send its whole answer within the deadline of %1 seconds.")
                  .arg(Seconds(Limits.DeadlineMs)));
    });
    DeadlineTimer->start(Limits.DeadlineMs);

    connect(Reply, &QNetworkReply::metaDataChanged, this, [this] {
        ConnectTimer->stop();
        const QVariant length = Reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the cap fails before any body is read; without the header,
        // ReadBody enforces the cap.
        if (length.isValid() && length.toLongLong() > Limits.MaxBodyBytes)
            Abort(Tr("The answer is %1 bytes long, more than the %2 bytes accepted.")
                      .arg(length.toLongLong())
                      .arg(Limits.MaxBodyBytes));
    });
    connect(Reply, &QIODevice::readyRead, this, &THttpGet::ReadBody);
    connect(Reply, &QNetworkReply::finished, this, &THttpGet::Done);
}

THttpGet::~THttpGet()
{
    if (Reply) {
        // Disconnecting first keeps the abort's finished signal from reaching Done, so a destroyed
        // object emits no Finished.
        disconnect(Reply, nullptr, this, nullptr);
        Reply->abort();
        Reply->deleteLater();
    }
}

void THttpGet::Abort(const QString &reason)
{
    // Only the first reason is kept, so the cancellation error that abort() itself causes never
    // replaces it.
    if (FailReason.isEmpty())
        FailReason = reason;
    if (Reply)
        Reply->abort();
}

void THttpGet::ReadBody()
{
    if (!Reply || !FailReason.isEmpty())
        return;
    // Example: with a cap of 8 and 5 bytes held, room is 3 and up to 4 bytes are read; if all 4
    // arrive, the body is 9 bytes and the request fails.
    const qint64 room = Limits.MaxBodyBytes - Body.size();
    // One byte beyond the limit is enough to know that the body is too long.
    Body += Reply->read(room + 1);
    if (Body.size() > Limits.MaxBodyBytes) {
        Abort(Tr("The answer is longer than the %1 bytes accepted.").arg(Limits.MaxBodyBytes));
    }
}

void THttpGet::Done()
{
    if (Reported || !Reply)
        return;
    ConnectTimer->stop();
    DeadlineTimer->stop();
    // Picks up bytes still buffered when finished arrives without a last readyRead.
    ReadBody();
    THttpResult result;
    const int status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!FailReason.isEmpty()) {
        result.Error = FailReason;
    } else if (Reply->error() == QNetworkReply::OperationCanceledError) {
        result.Error = Tr("The server stopped answering for %1 seconds.")
                           .arg(Seconds(Limits.TransferTimeoutMs));
    } else if (Reply->error() != QNetworkReply::NoError) {
        result.Error = Reply->errorString();
    } else if (status < 200 || status > 299) {
        result.Error = Tr("The server answered with HTTP status %1.").arg(status);
    } else {
        result.Ok = true;
        result.Body = std::move(Body);
    }
    // Set before emitting, so a slot that calls IsFinished or Result sees the outcome.
    Reported = true;
    Outcome = result;
    // deleteLater, not delete, because this runs inside the reply's own finished signal.
    Reply->deleteLater();
    Reply = nullptr;
    emit Finished(result);
}

THttpResult HttpGet(QNetworkAccessManager &manager, const QUrl &url, const THttpLimits &limits,
                    const TCancelFlag *cancel)
{
    // A flag that is already cancelled fails the request before anything is sent.
    if (cancel && cancel->IsCancelled()) {
        THttpResult cancelled;
        cancelled.Error = TCancelFlag::Reason();
        return cancelled;
    }
    QEventLoop loop;
    THttpGet get(manager, url, limits);
    QObject::connect(&get, &THttpGet::Finished, &loop, &QEventLoop::quit);
    if (cancel) {
        // The lambda holds get by reference; get is the connection's context, so the connection
        // ends when get is destroyed at return.
        QObject::connect(cancel, &TCancelFlag::CancelRequested, &get,
                         [&get] { get.Abort(TCancelFlag::Reason()); });
    }
    // A reply may have finished before the connection was made.
    if (!get.IsFinished())
        loop.exec();
    // Copied out before get is destroyed; its destructor then finds Reply null and does nothing.
    return get.Result();
}

} // namespace kelvora
