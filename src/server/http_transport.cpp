#include "server/http_transport.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/tcp.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kelvora::server {

using TClock = std::chrono::steady_clock;

// One open socket: when its current request head began and whether it is
// complete.
struct THttpTransport::TConnection
{
    MHD_Connection *Handle = nullptr;
    QString Peer;
    TClock::time_point HeadStarted;
    bool HeadComplete = false;
    bool Expired = false;
    // Bytes received up to the last logged request.
    std::uint64_t ReceivedAtLastLog = 0;
    // The request whose line has arrived and whose log line is not written yet.
    TExchange *Current = nullptr;
    std::list<std::unique_ptr<TConnection>>::iterator Self;
};

// One request from its request line to its log line.
struct THttpTransport::TExchange
{
    TConnection *Connection = nullptr;
    // The request target as sent, for the log when the library refuses the head.
    std::string RawTarget;
    TRequest Request;
    TResponse Response;
    bool HeadSeen = false;
    bool Answered = false;
};

namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>;

MHD_Result Collect(void *pairs, MHD_ValueKind, const char *key, std::size_t keySize,
                   const char *value, std::size_t valueSize)
{
    static_cast<TPairs *>(pairs)->emplace_back(
        std::string(key, keySize), value ? std::string(value, valueSize) : std::string());
    return MHD_YES;
}

TPairs Values(MHD_Connection *connection, MHD_ValueKind kind)
{
    TPairs pairs;
    MHD_get_connection_values_n(connection, kind, Collect, &pairs);
    return pairs;
}

// Bytes the kernel has received on the socket so far.
std::uint64_t BytesReceived(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info
        = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    tcp_info tcp {};
    socklen_t size = sizeof tcp;
    if (!info || getsockopt(info->connect_fd, IPPROTO_TCP, TCP_INFO, &tcp, &size) != 0)
        return 0;
    return tcp.tcpi_bytes_received;
}

QString PeerAddress(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info
        = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return QStringLiteral("-");
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr *address = info->client_addr;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(address)->sin_addr, text,
                  sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr, text,
                  sizeof text);
    return text[0] ? QString::fromLatin1(text) : QStringLiteral("-");
}

} // namespace

struct TDaemonCallbacks
{
    using TConnection = THttpTransport::TConnection;
    using TExchange = THttpTransport::TExchange;

    // The library's messages; the one kept says which status it answered to a
    // request it refused before the handler saw it. The rest (connection
    // limits, time-outs) would only repeat what the log lines say.
    static void LibraryMessage(void *self, const char *format, va_list arguments)
    {
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        static const char Refused[] = "Error processing request (HTTP response code is ";
        if (std::strncmp(text, Refused, sizeof Refused - 1) != 0)
            return;
        const int status = std::atoi(text + sizeof Refused - 1);
        static_cast<THttpTransport *>(self)->Refusals.push_back({ status, TClock::now() });
    }

    static void *RequestLineReceived(void *self, const char *uri, MHD_Connection *connection)
    {
        (void)self;
        auto *exchange = new TExchange;
        exchange->RawTarget = uri ? uri : "";
        const MHD_ConnectionInfo *info
            = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (info && info->socket_context) {
            exchange->Connection = static_cast<TConnection *>(info->socket_context);
            exchange->Connection->Current = exchange;
        }
        return exchange;
    }

    static MHD_Result Answer(void *self, MHD_Connection *connection, const char *url,
                             const char *method, const char *, const char *,
                             std::size_t *uploadSize, void **context)
    {
        auto *transport = static_cast<THttpTransport *>(self);
        auto *exchange = static_cast<TExchange *>(*context);
        if (!exchange) {
            exchange = static_cast<TExchange *>(RequestLineReceived(self, url, connection));
            *context = exchange;
        }
        if (exchange->Answered) {
            // A body nobody asked for: drop it, the answer is queued already.
            *uploadSize = 0;
            return MHD_YES;
        }
        TRequest &request = exchange->Request;
        if (!exchange->HeadSeen) {
            exchange->HeadSeen = true;
            if (exchange->Connection)
                exchange->Connection->HeadComplete = true;
            request.Method = method ? method : "";
            request.Path = url ? url : "";
            request.Query = Values(connection, MHD_GET_ARGUMENT_KIND);
            request.Headers = Values(connection, MHD_HEADER_KIND);
            // The library keeps a connection open only for an answer queued
            // once it knows the request is complete, at the next call. A
            // request with a body is answered at once and its connection
            // closed: nothing here takes a body, so it is not waited for.
            const std::string_view verb = method ? method : "";
            const bool bodiless = (verb == "GET" || verb == "HEAD")
                && !MHD_lookup_connection_value(connection, MHD_HEADER_KIND,
                                                MHD_HTTP_HEADER_CONTENT_LENGTH)
                && !MHD_lookup_connection_value(connection, MHD_HEADER_KIND,
                                                MHD_HTTP_HEADER_TRANSFER_ENCODING);
            if (bodiless)
                return MHD_YES;
        }
        exchange->Answered = true;

        TResponse &response = exchange->Response;
        const bool crowded = int(transport->Connections.size()) > transport->Limits.MaxConnections;
        if (crowded) {
            response.Status = 503;
            response.Body = "Error: server busy";
            response.LogNote
                = QStringLiteral("server busy (%1 connections)").arg(transport->Connections.size());
        } else {
            response = transport->Handler.Handle(request);
        }

        // The library sends the body from a shared copy (no bytes copied) and
        // frees it when the answer is done.
        auto *body = new QByteArray(response.Body);
        MHD_Response *answer = MHD_create_response_from_buffer_with_free_callback_cls(
            std::size_t(body->size()), const_cast<char *>(body->constData()),
            [](void *held) { delete static_cast<QByteArray *>(held); }, body);
        if (!answer) {
            delete body;
            return MHD_NO;
        }
        MHD_add_response_header(answer, MHD_HTTP_HEADER_CONTENT_TYPE,
                                response.ContentType.constData());
        if (!response.Location.isEmpty())
            MHD_add_response_header(answer, MHD_HTTP_HEADER_LOCATION,
                                    response.Location.constData());
        if (crowded) {
            MHD_add_response_header(answer, MHD_HTTP_HEADER_RETRY_AFTER, "5");
            MHD_add_response_header(answer, MHD_HTTP_HEADER_CONNECTION, "close");
        }
        const MHD_Result queued = MHD_queue_response(connection, unsigned(response.Status), answer);
        MHD_destroy_response(answer);
        return queued;
    }

    static void Completed(void *self, MHD_Connection *connection, void **context,
                          MHD_RequestTerminationCode how)
    {
        auto *transport = static_cast<THttpTransport *>(self);
        std::unique_ptr<TExchange> exchange(static_cast<TExchange *>(*context));
        *context = nullptr;
        if (!exchange)
            return;
        TConnection *socket = exchange->Connection;
        if (!exchange->Answered && exchange->HeadSeen) {
            // The client left between its head and the answer.
            exchange->Response.Body.clear();
            exchange->Response.Status = 0;
            exchange->Response.LogNote = QStringLiteral("closed before the answer");
        } else if (!exchange->Answered) {
            // Refused by the library before the handler saw it (a head too
            // large or malformed), or cut off by the client or a deadline.
            exchange->Request.Path = exchange->RawTarget;
            const MHD_ConnectionInfo *status
                = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_HTTP_STATUS);
            exchange->Response.Body.clear();
            exchange->Response.Status = status ? int(status->http_status) : 0;
            // This refusal has its client; it is not logged again without.
            for (auto r = transport->Refusals.begin(); r != transport->Refusals.end(); ++r) {
                if (r->Status == exchange->Response.Status) {
                    transport->Refusals.erase(r);
                    break;
                }
            }
            if (socket && socket->Expired) {
                exchange->Response.Status = 408;
                exchange->Response.LogNote = QStringLiteral("request head not complete in %1 s")
                                                 .arg(transport->Limits.HeadDeadlineSeconds);
            } else if (exchange->Response.Status == 0) {
                exchange->Response.LogNote
                    = QStringLiteral("closed before the request head was complete");
            } else {
                exchange->Response.LogNote = QStringLiteral("request head refused");
            }
        }
        if (how != MHD_REQUEST_TERMINATED_COMPLETED_OK && exchange->Answered)
            exchange->Response.LogNote += QStringLiteral(" (answer not delivered)");
        transport->Write(socket ? socket->Peer : PeerAddress(connection), exchange->Request,
                         exchange->Response);
        if (socket) {
            socket->Current = nullptr;
            socket->HeadComplete = false;
            socket->HeadStarted = TClock::now();
            socket->ReceivedAtLastLog = BytesReceived(connection);
        }
    }

    static void ConnectionChanged(void *self, MHD_Connection *connection, void **context,
                                  MHD_ConnectionNotificationCode change)
    {
        auto *transport = static_cast<THttpTransport *>(self);
        if (change == MHD_CONNECTION_NOTIFY_STARTED) {
            auto socket = std::make_unique<TConnection>();
            socket->Handle = connection;
            socket->Peer = PeerAddress(connection);
            socket->HeadStarted = TClock::now();
            TConnection *raw = socket.get();
            transport->Connections.push_front(std::move(socket));
            raw->Self = transport->Connections.begin();
            *context = raw;
            return;
        }
        auto *socket = static_cast<TConnection *>(*context);
        if (!socket)
            return;
        if (socket->Current) {
            // A request line without a completion notice: log it here.
            void *exchange = socket->Current;
            Completed(self, connection, &exchange, MHD_REQUEST_TERMINATED_WITH_ERROR);
        } else if (!socket->Expired && !transport->Refusals.empty()
                   && BytesReceived(connection) > socket->ReceivedAtLastLog) {
            // Sent something that never became a request, and the library
            // refused a request line meanwhile: this is its client.
            TResponse response;
            response.Status = transport->Refusals.front().Status;
            transport->Refusals.erase(transport->Refusals.begin());
            response.LogNote = QStringLiteral("request line refused");
            transport->Write(socket->Peer, {}, response);
        }
        transport->Connections.erase(socket->Self);
        *context = nullptr;
    }
};

THttpTransport::THttpTransport(const TUpdateHandler &handler, TLog log, TTransportLimits limits)
    : Handler(handler)
    , Log(std::move(log))
    , Limits(limits)
{ }

THttpTransport::~THttpTransport()
{
    Stop();
    if (Daemon)
        MHD_stop_daemon(Daemon);
    if (ListenSocket >= 0)
        ::close(ListenSocket);
}

int THttpTransport::Bind(const std::string &host, int port)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0)
        return -1;
    int bound = -1;
    for (addrinfo *a = found; a && bound < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 1024) == 0)
            bound = fd;
        else
            ::close(fd);
    }
    freeaddrinfo(found);
    if (bound < 0)
        return -1;
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (getsockname(bound, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(bound);
        return -1;
    }
    ListenSocket = bound;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6 *>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in *>(&address)->sin_port);
}

bool THttpTransport::Run()
{
    if (ListenSocket < 0)
        return false;
    // A few more sockets than served, so that the ones beyond the limit hear
    // 503 instead of a reset.
    const unsigned accepted = unsigned(Limits.MaxConnections + Limits.MaxConnections / 16 + 16);
    Daemon = MHD_start_daemon(
        MHD_USE_EPOLL | MHD_USE_ERROR_LOG, 0, nullptr, nullptr, &TDaemonCallbacks::Answer, this,
        MHD_OPTION_LISTEN_SOCKET, ListenSocket, MHD_OPTION_CONNECTION_LIMIT, accepted,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, unsigned(Limits.MaxPerAddress),
        MHD_OPTION_CONNECTION_TIMEOUT, unsigned(Limits.IdleSeconds),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, std::size_t(Limits.HeadBufferBytes),
        MHD_OPTION_URI_LOG_CALLBACK, &TDaemonCallbacks::RequestLineReceived, this,
        MHD_OPTION_NOTIFY_COMPLETED, &TDaemonCallbacks::Completed, this,
        MHD_OPTION_NOTIFY_CONNECTION, &TDaemonCallbacks::ConnectionChanged, this,
        MHD_OPTION_EXTERNAL_LOGGER, &TDaemonCallbacks::LibraryMessage, this, MHD_OPTION_END);
    if (!Daemon)
        return false;
    Running = true;
    auto lastSweep = TClock::now();
    bool ok = true;
    while (!StopRequested) {
        if (MHD_run_wait(Daemon, 100) != MHD_YES) {
            ok = false;
            break;
        }
        if (TClock::now() - lastSweep >= std::chrono::milliseconds(100)) {
            EnforceHeadDeadline();
            FlushRefusals();
            lastSweep = TClock::now();
        }
    }
    MHD_stop_daemon(Daemon);
    Daemon = nullptr;
    // The library closed the listening socket it was given.
    ListenSocket = -1;
    Running = false;
    return ok;
}

void THttpTransport::EnforceHeadDeadline()
{
    const auto deadline = TClock::now() - std::chrono::seconds(Limits.HeadDeadlineSeconds);
    static const char Timeout[] = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\n"
                                  "Content-Length: 0\r\n\r\n";
    for (const auto &socket : Connections) {
        if (socket->HeadComplete || socket->Expired || socket->HeadStarted > deadline)
            continue;
        const MHD_ConnectionInfo *info
            = MHD_get_connection_info(socket->Handle, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info)
            continue;
        socket->Expired = true;
        // Nothing is being written on a connection still reading its head, so
        // the 408 cannot interleave with an answer. Shutting the socket down
        // (not closing it) lets the library see the end and free it itself.
        (void)::send(info->connect_fd, Timeout, sizeof Timeout - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(info->connect_fd, SHUT_RDWR);
        if (!socket->Current) {
            TResponse response;
            response.Status = 408;
            response.LogNote = QStringLiteral("request line not complete in %1 s")
                                   .arg(Limits.HeadDeadlineSeconds);
            Write(socket->Peer, {}, response);
        }
    }
}

void THttpTransport::FlushRefusals()
{
    const auto claimed = TClock::now() - std::chrono::seconds(1);
    while (!Refusals.empty() && Refusals.front().When < claimed) {
        TResponse response;
        response.Status = Refusals.front().Status;
        response.LogNote = QStringLiteral("request refused");
        Write(QStringLiteral("-"), {}, response);
        Refusals.erase(Refusals.begin());
    }
}

void THttpTransport::Write(const QString &peer, const TRequest &request, const TResponse &response)
{
    if (Log)
        Log(LogLine(peer, request, response));
}

void THttpTransport::Stop()
{
    StopRequested = true;
}

bool THttpTransport::IsRunning() const
{
    return Running;
}

} // namespace kelvora::server
