// The real kelvora-update-server on a loopback port against requests an
// attacker sends: raw bytes on raw sockets, checked against the answer and the
// log line each one must leave.

#include "core/league/league_file.h"
#include "support/league_builder.h"
#include "support/update_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kelvora;
using namespace kelvora::testing;

// A client socket from `source` (any 127.x.y.z) to the server; closed with the object.
class TClient
{
public:
    TClient(int port, const char *source = "127.0.0.1")
    {
        // A source address with port 0 is bound before connecting, so the server sees that address
        // and the system picks the local port.
        Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in from {};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source, &from.sin_addr);
        ::bind(Socket, reinterpret_cast<sockaddr *>(&from), sizeof from);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(quint16(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        // Connected records only whether the blocking connect succeeded; the other methods still
        // run on a socket that failed to connect.
        Connected = ::connect(Socket, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
    }
    // Copying is deleted so that exactly one object owns and closes each socket.
    ~TClient() { ::close(Socket); }
    TClient(const TClient &) = delete;
    TClient &operator=(const TClient &) = delete;

    bool IsConnected() const { return Connected; }

    // Sends what the server takes; false once it refuses more.
    bool Send(const std::string &bytes)
    {
        // The send loop runs because send may take only part of the bytes. MSG_NOSIGNAL makes a
        // closed connection return an error instead of raising SIGPIPE, so Send returns false and
        // the test process keeps running.
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n
                = ::send(Socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += std::size_t(n);
        }
        return true;
    }

    // Everything the server sends until it closes the connection, or until
    // `waitMs` pass without a byte. Closed() tells which.
    std::string ReadUntilClosed(int waitMs = 5000)
    {
        std::string received;
        // waitMs limits each wait for the next bytes, not the whole read, so a server that keeps
        // sending keeps this loop going. A timeout returns what has arrived and leaves
        // ClosedByServer unchanged; a recv of 0 or an error sets it.
        for (;;) {
            pollfd ready { Socket, POLLIN, 0 };
            if (::poll(&ready, 1, waitMs) <= 0)
                return received;
            char buffer[65536];
            const ssize_t n = ::recv(Socket, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ClosedByServer = true;
                return received;
            }
            received.append(buffer, std::size_t(n));
        }
    }

    // One answer on a kept-alive connection: its head and a body of its
    // Content-Length.
    std::string ReadAnswer(int waitMs = 5000)
    {
        std::string received;
        for (;;) {
            // The answer is complete once the head's blank line is found and the body holds
            // Content-Length bytes. The offset 16 skips "Content-Length: ", and stoul stops at the
            // following CR. Only a field before the blank line counts; without one the length is
            // 0. Example: a blank line starting at index 40 with Content-Length 10 needs 54 bytes.
            const std::size_t end = received.find("\r\n\r\n");
            if (end != std::string::npos) {
                const std::size_t field = received.find("Content-Length: ");
                const std::size_t length
                    = field < end ? std::stoul(received.substr(field + 16)) : 0;
                if (received.size() >= end + 4 + length)
                    return received;
            }
            pollfd ready { Socket, POLLIN, 0 };
            if (::poll(&ready, 1, waitMs) <= 0)
                return received;
            char buffer[65536];
            const ssize_t n = ::recv(Socket, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ClosedByServer = true;
                return received;
            }
            received.append(buffer, std::size_t(n));
        }
    }

    // This becomes true only after a read has seen the end of the connection, never from a
    // timeout.
    bool Closed() const { return ClosedByServer; }

private:
    int Socket = -1;
    bool Connected = false;
    bool ClosedByServer = false;
};

// Without a CR LF this returns the whole answer.
std::string StatusLine(const std::string &answer)
{
    return answer.substr(0, answer.find("\r\n"));
}

std::string Body(const std::string &answer)
{
    const std::size_t end = answer.find("\r\n\r\n");
    // An answer without a complete head has an empty body.
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

// Root holds leagues/7.kvl for the server, and League keeps its bytes so the full-download answer
// can be compared byte for byte.
struct THttpLimitsTest : ::testing::Test
{
    QTemporaryDir Root;
    QByteArray League;

    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkdir(QStringLiteral("leagues")));
        TLeague league = MakeNumberedLeague(20);
        TMatchList matches;
        // The loop builds 20 teams and 380 matches over rounds 1 to 38. The away team is always 7
        // places after the home team, so a team never plays itself. Example: k = 25 gives round 3,
        // team 6 against team 13, 1:1.
        for (int k = 0; k < 380; ++k)
            matches.Append(Played(quint16(k / 10 + 1), quint16(k % 20 + 1),
                                  quint16((k + 7) % 20 + 1), quint16(k % 4), quint16(k % 3)));
        TWriteOptions stamp;
        stamp.StampDownloadDate = true;
        // This stamped date is the 10-byte body "03.04.2021" that the plain check logs as "200 10"
        // and the slow-client test compares.
        stamp.Today = QDate(2021, 4, 3);
        League = SerializeLeagueFile(league, matches, {}, stamp);
        matches.Clear();
        QFile file(QDir(Root.path()).filePath(QStringLiteral("leagues/7.kvl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(League);
    }

    // The server's log lines but its start-up line.
    static QStringList LogLines(const TUpdateServerProcess &server)
    {
        // SkipEmptyParts drops the empty piece after the final newline.
        QStringList lines = server.Log().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeIf([](const QString &line) {
            return line.startsWith(QStringLiteral("kelvora-update-server:"));
        });
        return lines;
    }

    // Waits until the log holds `count` request lines (or 5 s pass).
    static QStringList WaitForLines(const TUpdateServerProcess &server, qsizetype count)
    {
        // This polls every 20 ms and returns whatever lines exist after 5 s, so the caller's size
        // assertion reports a shortfall instead of hanging.
        QElapsedTimer waited;
        waited.start();
        QStringList lines = LogLines(server);
        while (lines.size() < count && waited.elapsed() < 5000) {
            QThread::msleep(20);
            lines = LogLines(server);
        }
        return lines;
    }
};

TEST_F(THttpLimitsTest, EveryAttackGetsItsAnswerAndExactlyOneLogLine)
{
    TUpdateServerProcess server(Root.path());
    ASSERT_GT(server.ServerPort(), 0) << server.Log().toStdString();

    // There are 2,500 ranges, each covering the whole file; the expected answer is a plain 200
    // with the full file.
    std::string ranges = "bytes=0-";
    for (int i = 1; i < 2500; ++i)
        ranges += ",0-";
    std::string manyFields;
    // The 65 X- fields come on top of the Host and Connection fields added by end.
    for (int i = 0; i < 65; ++i)
        manyFields += "X-" + std::to_string(i) + ": y\r\n";
    std::string hugeHead;
    // 200,000 lines of 6 bytes each make the 1.2 MB head.
    for (int i = 0; i < 200000; ++i)
        hugeHead += "X: y\r\n";

    struct TCase
    {
        const char *Name;
        std::string Request;
        const char *Status;
        // What the request's log line holds after the client address.
        QString Logged;
    };
    // Connection: close makes the server close after answering, so ReadUntilClosed ends at the
    // close instead of waiting out its timeout.
    const std::string end = "Host: x\r\nConnection: close\r\n\r\n";
    // Logged is the expected text after the client address. It is "-" where the server could not
    // take the method or target from the request, and the byte count after the status is checked
    // only where a case spells it out.
    const TCase cases[] = {
        { "plain check", "GET /upd.php?lid=7 HTTP/1.1\r\n" + end, "200",
          QStringLiteral("GET /upd.php?lid=7 200 10") },
        { "league given twice", "GET /upd.php?lid=7&lid=7 HTTP/1.1\r\n" + end, "400",
          QStringLiteral("GET /upd.php?lid=7&lid=7 400 ") },
        { "2,500 ranges", "GET /updf.php?lid=7 HTTP/1.1\r\nRange: " + ranges + "\r\n" + end, "200",
          QStringLiteral("GET /updf.php?lid=7 200 %1").arg(League.size()) },
        { "CR LF in the path", "GET /upd.php\r\n?lid=7 HTTP/1.1\r\n" + end, "400",
          QStringLiteral("- - 400 0") },
        { "HTTP/2.0 request line", "GET /upd.php?lid=7 HTTP/2.0\r\n" + end, "505",
          QStringLiteral("- - 505 0") },
        { "PATCH", "PATCH /upd.php?lid=7 HTTP/1.1\r\n" + end, "405",
          QStringLiteral("PATCH /upd.php?lid=7 405 ") },
        { "OPTIONS", "OPTIONS * HTTP/1.1\r\n" + end, "405", QStringLiteral("OPTIONS * 405 ") },
        { "TRACE", "TRACE /upd.php HTTP/1.1\r\n" + end, "405",
          QStringLiteral("TRACE /upd.php 405 ") },
        { "CONNECT", "CONNECT example.org:443 HTTP/1.1\r\n" + end, "405",
          QStringLiteral("CONNECT example.org:443 405 ") },
        { "unknown method", "BREW /upd.php HTTP/1.1\r\n" + end, "405",
          QStringLiteral("BREW /upd.php 405 ") },
        { "POST without its body", "POST /upd.php?lid=7 HTTP/1.1\r\nContent-Length: 1000\r\n" + end,
          "405", QStringLiteral("POST /upd.php?lid=7 405 ") },
        { "PUT without its body", "PUT /updf.php?lid=7 HTTP/1.1\r\nContent-Length: 1000\r\n" + end,
          "405", QStringLiteral("PUT /updf.php?lid=7 405 ") },
        { "C1 control, line separator, right-to-left override",
          "GET /upd\xC2\x85\xE2\x80\xA8\xE2\x80\xAE.php?lid=7 HTTP/1.1\r\n" + end, "404",
          QStringLiteral("GET /upd\\u{0085}\\u{2028}\\u{202E}.php?lid=7 404 ") },
        { "escaped controls in the query", "GET /upd.php?lid=7%0D%0Ax%C2%9B HTTP/1.1\r\n" + end,
          "400", QStringLiteral("GET /upd.php?lid=7\\x0D\\x0Ax\\u{009B} 400 ") },
        { "65 header fields", "GET /upd.php?lid=7 HTTP/1.1\r\n" + manyFields + end, "431",
          QStringLiteral("GET /upd.php?lid=7 431 ") },
        { "1.2 MB of header lines", "GET /upd.php?lid=7 HTTP/1.1\r\n" + hugeHead + end, "431",
          QStringLiteral("- /upd.php?lid=7 431 ") },
    };

    // The count of request lines seen so far; each case must add exactly one.
    qsizetype logged = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TClient client(server.ServerPort());
        ASSERT_TRUE(client.IsConnected());
        // The server may stop reading a head it refuses; its answer counts.
        client.Send(c.Request);
        const std::string answer = client.ReadUntilClosed();
        EXPECT_TRUE(client.Closed());
        // Twelve characters are "HTTP/1.1 " plus the three-digit status.
        EXPECT_EQ(StatusLine(answer).substr(0, 12), std::string("HTTP/1.1 ") + c.Status)
            << StatusLine(answer);
        if (std::string(c.Name) == "2,500 ranges") {
            EXPECT_EQ(Body(answer), League.toStdString());
        }

        const QStringList lines = WaitForLines(server, logged + 1);
        ASSERT_EQ(lines.size(), logged + 1) << server.Log().toStdString();
        const QString &line = lines.back();
        // Each log line must hold the client address followed by the case's expected text. Every
        // character must also be printable ASCII, so the raw controls and separators sent in two
        // of the cases can reach the log only in escaped form.
        EXPECT_TRUE(line.contains(QStringLiteral(" 127.0.0.1 ") + c.Logged)) << line.toStdString();
        for (const QChar ch : line)
            EXPECT_TRUE(ch.unicode() >= 0x20 && ch.unicode() < 0x7F) << line.toStdString();
        ++logged;
    }
    // Nothing more turns up later: one line per request.
    QThread::msleep(200);
    EXPECT_EQ(LogLines(server).size(), logged) << server.Log().toStdString();
}

TEST_F(THttpLimitsTest, AHeadNotCompleteInTimeIsAnswered408AndClosed)
{
    // --head-deadline 1 gives each request head one second in total.
    TUpdateServerProcess server(Root.path(),
                                { QStringLiteral("--head-deadline"), QStringLiteral("1") });
    ASSERT_GT(server.ServerPort(), 0) << server.Log().toStdString();

    struct TCase
    {
        const char *Name;
        std::string Start;
        QString Logged;
    };
    // The first case finishes the request line and then trickles header bytes, so its log line
    // names the target; the second never finishes the request line, so both method and target are
    // "-".
    const TCase cases[] = {
        { "header fields dribbled", "GET /upd.php?lid=7 HTTP/1.1\r\n",
          QStringLiteral("- /upd.php?lid=7 408 0 request head not complete in 1 s") },
        { "request line dribbled", "GET /upd.php?li",
          QStringLiteral("- - 408 0 request line not complete in 1 s") },
    };
    qsizetype logged = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TClient client(server.ServerPort());
        ASSERT_TRUE(client.Send(c.Start));
        // One byte every 200 ms keeps the connection busy, never idle; the
        // whole head gets 1 s. Stop after 30 bytes (6 s) at the latest.
        std::string answer;
        // After a complete line the test sends "X", which starts a header field; otherwise it
        // sends "d", which continues the query. Each byte is followed by a 200 ms read. The loop
        // stops once the server closes or a send fails.
        for (int i = 0; i < 30 && !client.Closed(); ++i) {
            if (!client.Send(c.Start.back() == '\n' ? "X" : "d"))
                break;
            answer += client.ReadUntilClosed(200);
        }
        // A final one-second read collects the 408 if the loop ended before the answer arrived.
        answer += client.ReadUntilClosed(1000);
        EXPECT_TRUE(client.Closed());
        EXPECT_EQ(StatusLine(answer), "HTTP/1.1 408 Request Timeout");
        const QStringList lines = WaitForLines(server, logged + 1);
        ASSERT_EQ(lines.size(), logged + 1) << server.Log().toStdString();
        EXPECT_TRUE(lines.back().contains(QStringLiteral(" 127.0.0.1 ") + c.Logged))
            << lines.back().toStdString();
        ++logged;
    }

    // A kept-alive connection gets the same time for its next head.
    TClient client(server.ServerPort());
    // There is no Connection: close here, so ReadAnswer stops at the end of the body and the
    // connection stays open. Nothing more is sent, and the 408 must come within 3 s, so the next
    // head gets its own one-second deadline.
    ASSERT_TRUE(client.Send("GET /softupd.php HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_EQ(StatusLine(client.ReadAnswer()), "HTTP/1.1 200 OK");
    EXPECT_FALSE(client.Closed());
    EXPECT_EQ(StatusLine(client.ReadUntilClosed(3000)), "HTTP/1.1 408 Request Timeout");
    EXPECT_TRUE(client.Closed());
}

TEST_F(THttpLimitsTest, SlowClientsDoNotHoldBackOthers)
{
    TUpdateServerProcess server(Root.path());
    ASSERT_GT(server.ServerPort(), 0) << server.Log().toStdString();
    // More slow clients than the old server had workers, from several
    // addresses, each with half a head sent.
    std::vector<std::unique_ptr<TClient>> slow;
    for (int i = 0; i < 120; ++i) {
        const std::string source = "127.0.0." + std::to_string(2 + i % 8);
        slow.push_back(std::make_unique<TClient>(server.ServerPort(), source.c_str()));
        ASSERT_TRUE(slow.back()->Send("GET /upd.php?lid=7 HTTP/1.1\r\nX-a: "));
    }
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        TClient client(server.ServerPort());
        ASSERT_TRUE(client.Send("GET /upd.php?lid=7 HTTP/1.1\r\nHost: x\r\n\r\n"));
        const std::string answer = client.ReadAnswer();
        EXPECT_EQ(StatusLine(answer), "HTTP/1.1 200 OK");
        // This is the download date stamped in SetUp.
        EXPECT_EQ(Body(answer), "03.04.2021");
    }
}

TEST_F(THttpLimitsTest, ConnectionsBeyondTheLimitsAreTurnedAway)
{
    // At most 4 connections are allowed in all and 3 per address.
    TUpdateServerProcess server(Root.path(),
                                { QStringLiteral("--max-connections"), QStringLiteral("4"),
                                  QStringLiteral("--max-per-address"), QStringLiteral("3") });
    ASSERT_GT(server.ServerPort(), 0) << server.Log().toStdString();
    const std::string request = "GET /upd.php?lid=7 HTTP/1.1\r\nHost: x\r\n\r\n";

    // Three idle connections from 127.0.0.2: a fourth from there is closed
    // unanswered, one from another address is served.
    std::vector<std::unique_ptr<TClient>> idle;
    for (int i = 0; i < 3; ++i)
        idle.push_back(std::make_unique<TClient>(server.ServerPort(), "127.0.0.2"));
    // Let the server take them before the next one comes.
    for (const auto &client : idle) {
        ASSERT_TRUE(client->Send("G"));
    }
    // The pause gives the server time to accept the three connections, so the fourth from the same
    // address meets the per-address limit.
    QThread::msleep(200);
    {
        TClient refused(server.ServerPort(), "127.0.0.2");
        // A connection over the per-address limit is closed without a single byte, so its Send
        // result is not checked.
        refused.Send(request);
        EXPECT_EQ(refused.ReadUntilClosed(), "");
        EXPECT_TRUE(refused.Closed());
    }
    // With the three idle connections this makes four, which is still within --max-connections; it
    // stays open after its answer.
    TClient fourth(server.ServerPort(), "127.0.0.3");
    ASSERT_TRUE(fourth.Send(request));
    EXPECT_EQ(StatusLine(fourth.ReadAnswer()), "HTTP/1.1 200 OK");

    // Five open connections are one more than served: the fifth hears 503.
    TClient fifth(server.ServerPort(), "127.0.0.4");
    ASSERT_TRUE(fifth.Send(request));
    const std::string busy = fifth.ReadUntilClosed();
    EXPECT_EQ(StatusLine(busy), "HTTP/1.1 503 Service Unavailable");
    EXPECT_NE(busy.find("Retry-After: "), std::string::npos);
    EXPECT_TRUE(fifth.Closed());
    EXPECT_TRUE(server.Log().contains(QStringLiteral(" 127.0.0.4 GET /upd.php?lid=7 503 ")))
        << server.Log().toStdString();

    // Once the idle ones are gone there is room again.
    idle.clear();
    QThread::msleep(200);
    TClient later(server.ServerPort(), "127.0.0.2");
    ASSERT_TRUE(later.Send(request));
    EXPECT_EQ(StatusLine(later.ReadAnswer()), "HTTP/1.1 200 OK");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
