// The update client's limits and checks: a request ends at its deadline or
// when cancelled however the server behaves, no request without a server, and
// a downloaded league the editing dialogs could not have produced is refused.

#include "core/league/editable_league.h"
#include "core/league/league_file.h"
#include "core/net/web_update.h"
#include "support/drip_server.h"
#include "support/league_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

using namespace kelvora;
using namespace kelvora::testing;
using namespace std::chrono_literals;

namespace {

// Creates one QCoreApplication on the first call and returns it afterwards; the static argc and
// argv stay valid for its whole life, as Qt requires, and each test calls this before any
// networking.
QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "update_client_test";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    return app;
}

// Each byte well within the pause allowed between pieces of data.
THttpLimits ShortLimits()
{
    // The connect and transfer timeouts of 2 seconds are far above any single pause, so only the
    // overall deadline of 800 ms can end a slow answer.
    THttpLimits limits;
    limits.ConnectTimeoutMs = 2000;
    limits.TransferTimeoutMs = 2000;
    limits.DeadlineMs = 800;
    return limits;
}

TEST(UpdateClient, ADrippingAnswerEndsAtTheDeadline)
{
    App();
    // With 100 ms between pieces the 100-byte answer cannot finish within 800 ms, while no single
    // pause comes near the transfer timeout.
    TDripServer server(QByteArray(100, 'x'), 100ms);
    ASSERT_FALSE(server.BaseUrl().isEmpty());
    QNetworkAccessManager manager;
    const THttpResult result
        = HttpGet(manager, QUrl(server.BaseUrl() + QStringLiteral("upd.php")), ShortLimits());
    EXPECT_FALSE(result.Ok);
    // The message gives the deadline in seconds: 800 ms is shown as 0.8.
    EXPECT_EQ(result.Error.toStdString(),
              "The server did not send its whole answer within the deadline of 0.8 seconds.");
}

TEST(UpdateClient, CheckAndDownloadEachHaveTheDeadline)
{
    App();
    TDripServer server(QByteArray("10.09.2022"), 300ms);
    TPreferences preferences;
    preferences.UpdateServerURL = server.BaseUrl();
    TLeague league = MakeLeague({ "A", "B" });
    league.UpdateId = 5;
    // Check and download are separate requests, and each fails on its own deadline.
    const TCheckResult check = CheckLeagueUpdate(league, preferences, ShortLimits());
    EXPECT_EQ(check.Outcome, TCheckOutcome::ConnectionFailed);
    EXPECT_TRUE(check.Error.contains(QLatin1String("deadline"))) << check.Error.toStdString();
    const TDownloadResult download = DownloadLeagueFile(league, preferences, ShortLimits());
    EXPECT_FALSE(download);
    EXPECT_TRUE(download.Error.contains(QLatin1String("deadline"))) << download.Error.toStdString();
}

TEST(UpdateClient, CancelEndsTheRunningRequestAndAnyLater)
{
    App();
    TDripServer server(QByteArray(100, 'x'), 100ms);
    TPreferences preferences;
    preferences.UpdateServerURL = server.BaseUrl();
    THttpLimits limits = ShortLimits();
    // A one-minute deadline leaves cancellation as the only way this request can end early.
    limits.DeadlineMs = 60000;
    TLeague league = MakeLeague({ "A", "B" });
    TCancelFlag cancel;
    // The timer can only fire while an event loop runs, so CheckLeagueUpdate must process events
    // while it waits for the answer.
    QTimer::singleShot(300, &cancel, &TCancelFlag::Cancel);
    const TCheckResult check = CheckLeagueUpdate(league, preferences, limits, &cancel);
    EXPECT_EQ(check.Outcome, TCheckOutcome::ConnectionFailed);
    EXPECT_EQ(check.Error, TCancelFlag::Reason());
    EXPECT_TRUE(cancel.IsCancelled());

    // The flag stays cancelled: the later download fails with the same reason and opens no new
    // connection to the server.
    const int connections = server.ConnectionCount();
    const TDownloadResult download = DownloadLeagueFile(league, preferences, limits, &cancel);
    EXPECT_EQ(download.Error, TCancelFlag::Reason());
    EXPECT_EQ(server.ConnectionCount(), connections);
}

TEST(UpdateClient, NoServerSetMeansNoRequest)
{
    App();
    // In these cases a blank or whitespace address, or a host that is or ends in the placeholder
    // label, in either letter case, counts as unset; a host that merely contains or begins with
    // that word counts as set.
    const struct
    {
        const char *Url;
        bool Set;
    } cases[] = {
        { "", false },
        { "   ", false },
        { "https://update.orvanti.example/kelvora/", false },
        { "http://example/", false },
        { "https://UPDATES.ORVANTI.EXAMPLE/k/", false },
        // Reachable through a proxy, or named in /etc/hosts.
        { "http://update.invalid/kelvora/", true },
        { "https://updates.example.org/k/", true },
        { "http://127.0.0.1:8080/", true },
        { "https://updates.orvanti.com/kelvora/", true },
        { "https://myexample.com/", true },
        { "https://example.orvanti.com/", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Url);
        EXPECT_EQ(UpdateServerIsSet(QString::fromLatin1(c.Url)), c.Set);
        // Addresses that count as set are only classified here; requesting them could reach a real
        // host.
        if (c.Set)
            continue;
        TPreferences preferences;
        preferences.UpdateServerURL = QString::fromLatin1(c.Url);
        // With no server both calls fail at once with the same message.
        const TCheckResult check = CheckLeagueUpdate(MakeLeague({ "A", "B" }), preferences);
        EXPECT_EQ(check.Outcome, TCheckOutcome::NoServer);
        EXPECT_EQ(check.Error, NoUpdateServerMessage());
        EXPECT_EQ(DownloadLeagueFile(MakeLeague({ "A", "B" }), preferences).Error,
                  NoUpdateServerMessage());
    }
    // The message names the setting to fill in, and a default TPreferences has no server, so a
    // fresh setup makes no request.
    EXPECT_TRUE(NoUpdateServerMessage().contains(QLatin1String("Preferences > Web Update")));
    EXPECT_TRUE(TPreferences().UpdateServerURL.isEmpty());
}

QByteArray LeagueBytes(const TLeague &league, std::initializer_list<TMatchEntry> entries)
{
    // Serializes the league and entries as a league file with no image and default write options.
    TMatchList list = MakeList(entries);
    QByteArray bytes = SerializeLeagueFile(league, list, QImage(), TWriteOptions {});
    list.Clear();
    return bytes;
}

TEST(DownloadedLeague, OnlyWhatTheEditingDialogsCouldHaveProduced)
{
    // Each league or entry below breaks one rule the dialogs keep: a draw while NoDraws is set, a
    // blank name, 31 February, one goal count unknown, round 0.
    TLeague noDraws = MakeLeague({ "A", "B", "C" });
    noDraws.NoDraws = true;
    TLeague blankName = MakeLeague({ "A", "B" });
    blankName.Teams[2].Name = QStringLiteral("  ");
    TMatchEntry badDate = Played(1, 1, 2, 1, 0);
    badDate.Day = 31;
    badDate.Month = 2;
    TMatchEntry halfScore = Played(1, 1, 2, 1, 0);
    halfScore.AwayGoals = UnknownGoals;
    TMatchEntry roundZero = Played(1, 1, 2, 1, 0);
    roundZero.Round = 0;
    const TLeague abc = MakeLeague({ "A", "B", "C" });
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        const char *Fault;
    } cases[] = {
        { "fine", LeagueBytes(abc, { Played(1, 1, 2, 1, 0), Upcoming(2, 2, 3) }), "" },
        { "no teams", LeagueBytes(MakeLeague({}), {}), "it has no teams" },
        { "team plays itself", LeagueBytes(abc, { Played(1, 1, 2, 1, 0), Played(1, 3, 3, 0, 0) }),
          "team 3 plays itself" },
        { "same name", LeagueBytes(MakeLeague({ "Alpha", "Beta", "ALPHA" }), {}),
          "teams 1 and 3 have the same name" },
        { "no name", LeagueBytes(blankName, {}), "team 2 has no name" },
        { "twice", LeagueBytes(abc, { Played(1, 1, 2, 1, 0), Played(1, 1, 2, 2, 0) }),
          "match entry 2: the same match is entered twice" },
        { "not a day", LeagueBytes(abc, { badDate }), "is not a real day" },
        { "half a score", LeagueBytes(abc, { halfScore }), "is not a score" },
        { "round 0", LeagueBytes(abc, { roundZero }), "round 0" },
        { "draw without draws", LeagueBytes(noDraws, { Played(1, 1, 2, 1, 1) }),
          "a draw in a league without draws" },
        { "not a league", QByteArray("<html>Not Found</html>"), "is not a league file" },
    };
    // Each case expects a fault containing its Fault text, except the one with empty text, which
    // must pass without any fault.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString fault = DownloadedLeagueFault(c.Bytes);
        if (*c.Fault == 0) {
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            continue;
        }
        EXPECT_TRUE(fault.contains(QLatin1String(c.Fault))) << fault.toStdString();
    }
}

// Every sample league is one the editing dialogs could have produced.
TEST(DownloadedLeague, TheSampleLeaguesPass)
{
    // KELVORA_DATA_DIR is a build-time definition; the test requires at least one .kvl sample, so
    // an empty folder fails rather than passes.
    const QDir samples(QStringLiteral(KELVORA_DATA_DIR "/samples"));
    const QStringList names = samples.entryList({ QStringLiteral("*.kvl") });
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(samples.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(DownloadedLeagueFault(file.readAll()).toStdString(), "");
    }
}

} // namespace
