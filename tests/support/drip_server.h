#pragma once

// A loopback HTTP server on its own thread that answers every request with a
// status line and headers at once and then the body one byte at a time, with a
// pause between bytes: the server that keeps a client waiting although data
// keeps coming. Being on its own thread it also serves a client that runs as
// another process while the test waits for it.

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kelvora::testing {

class TDripServer
{
public:
    TDripServer(QByteArray body, std::chrono::milliseconds pause)
        : Body(std::move(body))
        , Pause(pause)
    {
        Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (Listener < 0 || ::bind(Listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(Listener, 8) != 0
            || ::getsockname(Listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        Port = ntohs(address.sin_port);
        Thread = std::thread([this] { Serve(); });
    }
    ~TDripServer()
    {
        Stop = true;
        if (Thread.joinable())
            Thread.join();
        if (Listener >= 0)
            ::close(Listener);
    }
    TDripServer(const TDripServer &) = delete;
    TDripServer &operator=(const TDripServer &) = delete;

    // "http://127.0.0.1:PORT/"; empty when the server could not listen.
    QString BaseUrl() const
    {
        return Port > 0 ? QStringLiteral("http://127.0.0.1:%1/").arg(Port) : QString();
    }
    // Connections accepted so far.
    int ConnectionCount() const { return Connections; }

private:
    bool Wait(int fd, short events) const
    {
        pollfd p { fd, events, 0 };
        return ::poll(&p, 1, 50) > 0;
    }

    void Serve()
    {
        while (!Stop) {
            if (!Wait(Listener, POLLIN))
                continue;
            const int client = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++Connections;
            Answer(client);
            ::close(client);
        }
    }

    // One client at a time: the head is read, then the body drips until it is
    // all sent, the client goes or the server stops.
    void Answer(int client)
    {
        QByteArray head;
        char buffer[4096];
        while (!Stop && !head.contains("\r\n\r\n")) {
            if (!Wait(client, POLLIN))
                continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            head.append(buffer, n);
        }
        const QByteArray start = "HTTP/1.1 200 OK\r\nContent-Length: "
            + QByteArray::number(Body.size()) + "\r\nConnection: close\r\n\r\n";
        if (::send(client, start.constData(), std::size_t(start.size()), MSG_NOSIGNAL) < 0)
            return;
        for (qsizetype i = 0; i < Body.size() && !Stop; ++i) {
            const auto until = std::chrono::steady_clock::now() + Pause;
            while (!Stop && std::chrono::steady_clock::now() < until) {
                pollfd p { client, POLLIN, 0 };
                // The client closed its end: it gave up.
                if (::poll(&p, 1, 10) > 0
                    && ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT) <= 0)
                    return;
            }
            if (::send(client, Body.constData() + i, 1, MSG_NOSIGNAL) != 1)
                return;
        }
    }

    QByteArray Body;
    std::chrono::milliseconds Pause;
    int Listener = -1;
    int Port = 0;
    std::atomic<bool> Stop = false;
    std::atomic<int> Connections = 0;
    std::thread Thread;
};

} // namespace kelvora::testing
