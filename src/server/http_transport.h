#pragma once

#include "server/update_handler.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace kelvora::server {

// What one server lets its clients hold.
struct TTransportLimits
{
    // Open connections served; one beyond is answered 503 (and a few dozen
    // more are taken only to say so; the rest are closed at once).
    int MaxConnections = 1000;
    // Open connections from one client address; more are closed at once.
    int MaxPerAddress = 64;
    // From a connection's start (or its previous answer) to the end of the
    // request head: a client that dribbles its head gets 408 and is closed.
    int HeadDeadlineSeconds = 10;
    // No byte in either direction for this long ends a connection.
    int IdleSeconds = 10;
    // A connection's buffer for the request head and the answer's headers; a
    // head that does not fit is answered 431 by the HTTP library.
    int HeadBufferBytes = 32 * 1024;
};

// Carries requests between sockets and a TUpdateHandler with GNU
// libmicrohttpd in one event loop (epoll), so a slow client holds a socket,
// never a thread; writes one log line per request after its answer.
class THttpTransport
{
public:
    using TLog = std::function<void(const QString &line)>;

    THttpTransport(const TUpdateHandler &handler, TLog log, TTransportLimits limits = {});
    ~THttpTransport();
    THttpTransport(const THttpTransport &) = delete;
    THttpTransport &operator=(const THttpTransport &) = delete;

    // Binds the address; port 0 takes any free port. Returns the port, or -1
    // when the address cannot be bound.
    int Bind(const std::string &host, int port);
    // Serves until Stop; returns false when serving failed.
    bool Run();
    // Ends Run from any thread.
    void Stop();
    bool IsRunning() const;

    struct TConnection;
    struct TExchange;

private:
    friend struct TDaemonCallbacks;

    // Closes the connections whose request head is overdue.
    void EnforceHeadDeadline();
    // Logs the refusals no close has claimed for a second, without their client.
    void FlushRefusals();
    void Write(const QString &peer, const TRequest &request, const TResponse &response);

    const TUpdateHandler &Handler;
    TLog Log;
    TTransportLimits Limits;
    int ListenSocket = -1;
    MHD_Daemon *Daemon = nullptr;
    std::atomic<bool> Running { false };
    std::atomic<bool> StopRequested { false };
    std::list<std::unique_ptr<TConnection>> Connections;
    // Statuses the HTTP library answered to requests it refused before the
    // handler saw them, waiting for the completion or close that names their
    // client.
    struct TRefusal
    {
        int Status;
        std::chrono::steady_clock::time_point When;
    };
    std::vector<TRefusal> Refusals;
};

} // namespace kelvora::server
