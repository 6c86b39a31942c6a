#pragma once

#include "server/update_handler.h"

#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace kelvora::server {

// Carries requests between sockets (cpp-httplib) and a TUpdateHandler, and
// writes one log line per request.
class THttpTransport
{
public:
    using TLog = std::function<void(const QString &line)>;

    THttpTransport(const TUpdateHandler &handler, TLog log, int threads = 64);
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

private:
    const TUpdateHandler &Handler;
    TLog Log;
    std::unique_ptr<httplib::Server> Server;
};

} // namespace kelvora::server
