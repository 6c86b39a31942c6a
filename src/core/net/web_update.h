#pragma once

#include "core/league/league.h"
#include "core/league/league_file.h"
#include "core/net/http_get.h"
#include "core/settings/preferences.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace kelvora {

// What the update server says about a league.
enum class TCheckOutcome
{
    UpdateAvailable,
    UpToDate,
    ConnectionFailed,
    BadAnswer,
    // No update server address is set: nothing was asked.
    NoServer,
};

struct TCheckResult
{
    TCheckOutcome Outcome = TCheckOutcome::ConnectionFailed;
    // The server's date of the league's data (valid for the first two outcomes).
    QDate ServerDate;
    // Why the check failed, for a command line or a log.
    QString Error;
};

// Applies the proxy preferences to every request of `manager`: only with
// UseProxy on, the proxy host and port, and the user name and password when
// both are filled in. False, and nothing set, when the port is not a number
// in 1..65535: the request must then fail like a lost connection.
bool SetUpProxy(QNetworkAccessManager &manager, const TPreferences &preferences);

// Whether `baseUrl` names an update server: not empty, and not a placeholder
// under the top-level domain reserved for examples (".example"), as earlier
// versions stored by default.
bool UpdateServerIsSet(const QString &baseUrl);

// What the update commands say when no server is set, and where to set one.
QString NoUpdateServerMessage();

// The address of `script` ("upd.php") on the server whose base is `baseUrl`
// (the folder in front of the scripts), with `lid` in the query when given.
// Invalid when the base is not an absolute http or https address.
QUrl UpdateServerUrl(const QString &baseUrl, const QString &script,
                     std::optional<quint16> lid = std::nullopt);

// The date the league was last downloaded; 1 January 2000 when its download
// words do not form a date (a league written by Save).
QDate LocalDownloadDate(const TLeague &league);

// Reads the check answer: trimmed of blanks and control characters, exactly
// ten characters "DD.MM.YYYY" (any separators) forming a real day, and no
// "Error" anywhere. Nothing for a bad answer.
std::optional<QDate> ParseServerDate(const QByteArray &answer);

// Compares the answer's day with the league's download day.
TCheckResult ClassifyCheckAnswer(const TLeague &league, const QByteArray &answer);

// Asks the server for the date of the league's data. Waits in a local event
// loop (see HttpGet) for at most limits.DeadlineMs, or until `cancel` is
// cancelled (ConnectionFailed, with TCancelFlag::Reason()).
TCheckResult CheckLeagueUpdate(const TLeague &league, const TPreferences &preferences,
                               const THttpLimits &limits = {}, const TCancelFlag *cancel = nullptr);

struct TDownloadResult
{
    // Read with the league reader and all its limits; empty when Error is set.
    QByteArray Bytes;
    QString Error;
    explicit operator bool() const { return Error.isEmpty(); }
};

// Downloads the league's file and reads it as a league before handing it out:
// an error page, a cut or hostile body, or a league the editing dialogs could
// not have produced (EditableLeagueFault) is an error, never a league. Touches
// no file. Waits as CheckLeagueUpdate does.
TDownloadResult DownloadLeagueFile(const TLeague &league, const TPreferences &preferences,
                                   const THttpLimits &limits = {},
                                   const TCancelFlag *cancel = nullptr);

// The check of a downloaded body DownloadLeagueFile makes: empty when it is a
// league file holding a league the editing dialogs could have produced, else
// why not.
QString DownloadedLeagueFault(const QByteArray &body);

// A version as the server announces it: "1.6.2 Build 2901".
struct TSoftwareVersion
{
    quint32 Major = 0;
    quint32 Minor = 0;
    quint32 Release = 0;
    quint32 Build = 0;

    auto operator<=>(const TSoftwareVersion &) const = default;
    QString ToString() const;
};

// Accepts only "x.y.z Build nnnn" (numbers of digits, a four-digit build,
// case as written) after trimming blanks and control characters.
std::optional<TSoftwareVersion> ParseSoftwareVersion(const QByteArray &text);

// Asks the server for the newest version, without blocking: Finished carries the
// version, or nothing when the check failed (proxy port, connection, HTTP error,
// an answer of another form). Destroying the object cancels the request and
// reports nothing.
class TSoftwareCheck final : public QObject
{
    Q_OBJECT

public:
    // Takes its own copy of the preferences.
    TSoftwareCheck(const TPreferences &preferences, const THttpLimits &limits = {},
                   QObject *parent = nullptr);
    // Starts the request; Finished may come before this returns (bad proxy port).
    void Start();

signals:
    void Finished(std::optional<kelvora::TSoftwareVersion> newest);

private:
    TPreferences Prefs;
    THttpLimits Limits;
    QNetworkAccessManager *Manager = nullptr;
};

} // namespace kelvora
