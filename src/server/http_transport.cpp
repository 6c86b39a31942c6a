#include "server/http_transport.h"

#include <httplib.h>

namespace kelvora::server {

THttpTransport::THttpTransport(const TUpdateHandler &handler, TLog log, int threads)
    : Handler(handler)
    , Log(std::move(log))
    , Server(std::make_unique<httplib::Server>())
{
    // Each keep-alive connection holds a worker: as many workers as the
    // concurrent connections the server should carry.
    Server->new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
    Server->set_read_timeout(10, 0);
    Server->set_write_timeout(10, 0);
    Server->set_keep_alive_timeout(5);
    Server->set_payload_max_length(64 * 1024);
    // Answers are small: send them at once rather than wait for more to fill a packet.
    Server->set_tcp_nodelay(true);

    const auto serve = [this](const httplib::Request &in, httplib::Response &out) {
        TRequest request;
        request.Method = in.method;
        request.Path = in.path;
        for (const auto &[key, value] : in.params)
            request.Query.emplace_back(key, value);
        const TResponse response = Handler.Handle(request);
        out.status = response.Status;
        if (!response.Location.isEmpty())
            out.set_header("Location", response.Location.toStdString());
        out.set_content(response.Body.constData(), std::size_t(response.Body.size()),
                        response.ContentType.constData());
        if (Log)
            Log(LogLine(QString::fromStdString(in.remote_addr), request, response));
    };
    Server->Get(".*", serve);
    // Anything but GET and HEAD reaches the handler too, which refuses it.
    Server->Post(".*", serve);
    Server->Put(".*", serve);
    Server->Delete(".*", serve);
}

THttpTransport::~THttpTransport()
{
    Stop();
}

int THttpTransport::Bind(const std::string &host, int port)
{
    if (port == 0)
        return Server->bind_to_any_port(host);
    return Server->bind_to_port(host, port) ? port : -1;
}

bool THttpTransport::Run()
{
    return Server->listen_after_bind();
}

void THttpTransport::Stop()
{
    if (Server)
        Server->stop();
}

bool THttpTransport::IsRunning() const
{
    return Server->is_running();
}

} // namespace kelvora::server
