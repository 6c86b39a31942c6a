/*
 * Refreshes a downloaded league file from the update server. The server address comes from
 * --base-url or the default preferences, and the league is opened through a session. Only a league
 * with a nonzero update number that has not been edited, unless --force is given, goes on to the
 * check. An up-to-date answer prints its outcome and stops; otherwise the file is downloaded and
 * applied to the session. Failures of the check or the download are thrown as errors.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/net/web_update.h"
#include "core/session/league_session.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace kelvora::cli {
namespace {

// Messages pass through Qt's translation under one context; with no translator installed the
// English text comes back unchanged.
QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::cli::Update", text);
}

void PrintOutcome(const char *outcome, const QDate &serverDate)
{
    QJsonObject json;
    json.insert(QStringLiteral("outcome"), QLatin1String(outcome));
    // The server's date is written as a two-digit day, a two-digit month and a four-digit year,
    // separated by dots.
    json.insert(QStringLiteral("serverDate"), serverDate.toString(QStringLiteral("dd.MM.yyyy")));
    PrintJson(json);
}

} // namespace

int RunUpdate(const TArguments &arguments)
{
    const QString path = arguments.RequirePositional(1, 0, QStringLiteral("league file name"));
    TPreferences preferences;
    // The default address comes from a fresh TPreferences; --base-url replaces it for this run
    // only.
    preferences.UpdateServerURL
        = arguments.Value(QStringLiteral("--base-url"), preferences.UpdateServerURL);
    if (!UpdateServerIsSet(preferences.UpdateServerURL))
        throw EUsage(Tr("no update server is set; give its address with --base-url URL"));
    // The address must yield a valid URL for the upd.php request before the league file is opened.
    if (!UpdateServerUrl(preferences.UpdateServerURL, QStringLiteral("upd.php")).isValid())
        throw EUsage(Tr("--base-url must be an http or https address"));
    // Each request (the check, the download) ends within this many seconds.
    THttpLimits limits;
    if (arguments.Has(QStringLiteral("--timeout")))
        limits.DeadlineMs = arguments.IntValue(QStringLiteral("--timeout"), 1, 24 * 3600) * 1000;

    TLeagueSession session;
    session.OpenFile(path);
    const TLeague &league = session.League();
    // Checked before any request, so a league with update number 0 never reaches the network.
    if (league.UpdateId == 0) {
        throw EKelvora(
            Tr("%1 did not come from the update server (its update number is 0).").arg(path));
    }
    // --force is the only way past an edited league.
    if (league.EditedAfterDownload && !arguments.Has(QStringLiteral("--force"))) {
        throw EKelvora(Tr("%1 has been modified after its download; an update would lose "
                          "those changes. Use --force to update it anyway.")
                           .arg(path));
    }

    const TCheckResult check = CheckLeagueUpdate(league, preferences, limits);
    // Only these two outcomes are errors; any outcome other than UpToDate goes on to the download.
    if (check.Outcome == TCheckOutcome::ConnectionFailed
        || check.Outcome == TCheckOutcome::BadAnswer) {
        throw EKelvora(Tr("The update check failed: %1").arg(check.Error));
    }
    if (check.Outcome == TCheckOutcome::UpToDate) {
        PrintOutcome("upToDate", check.ServerDate);
        return 0;
    }
    const TDownloadResult download = DownloadLeagueFile(league, preferences, limits);
    if (!download)
        throw EKelvora(Tr("The download failed: %1").arg(download.Error));
    // The session is changed only after both the check and the download have succeeded.
    session.UpdateFromDownload(download.Bytes, false);
    PrintOutcome("updated", check.ServerDate);
    return 0;
}

} // namespace kelvora::cli
