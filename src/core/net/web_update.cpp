/*
 * Builds update server addresses, applies the proxy preferences and reads the server's answers.
 * CheckLeagueUpdate and DownloadLeagueFile follow the same order: server set, proxy, address, a
 * blocking HttpGet on a fresh manager, then the body, either a date compared with the league's
 * download date or a league file that must pass the editing checks. Each step that fails returns
 * its error at once and skips the rest. TSoftwareCheck asks for the newest version without
 * blocking, through a THttpGet it owns, and reports the outcome through its Finished signal.
 */
#include "core/net/web_update.h"

#include "core/error.h"
#include "core/league/editable_league.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QUrlQuery>

namespace kelvora {
namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::WebUpdate", text);
}

// Blanks and control characters at both ends, as the server's answers are read.
QByteArray TrimAnswer(const QByteArray &answer)
{
    qsizetype begin = 0;
    qsizetype end = answer.size();
    // Bytes 0 to 32 and DEL count as blank; the cast to unsigned keeps bytes above 127 from
    // reading as negative and counting as blank.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; };
    while (begin < end && blank(answer[begin]))
        ++begin;
    while (end > begin && blank(answer[end - 1]))
        --end;
    return answer.mid(begin, end - begin);
}

// A run of ASCII digits as a number; nothing for anything else.
std::optional<int> Digits(const QByteArray &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Only short runs reach this: ParseServerDate passes at most four digits, so the value cannot
    // overflow.
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

QString ProxyPortError()
{
    return Tr("The proxy port is not a number from 1 to 65535.");
}

QString BaseUrlError(const QString &baseUrl)
{
    return Tr("The update server address \"%1\" is not an http or https address.").arg(baseUrl);
}

} // namespace

bool UpdateServerIsSet(const QString &baseUrl)
{
    const QString trimmed = baseUrl.trimmed();
    // An address of only whitespace counts as unset.
    if (trimmed.isEmpty())
        return false;
    // The top-level domain reserved for examples, which earlier versions
    // stored as their default.
    const QString host = QUrl(trimmed).host().toLower();
    return host != QLatin1String("example") && !host.endsWith(QLatin1String(".example"));
}

QString NoUpdateServerMessage()
{
    return Tr("No update server is set. Enter its address in Edit > Preferences > Web Update.");
}

bool SetUpProxy(QNetworkAccessManager &manager, const TPreferences &preferences)
{
    if (!preferences.UseProxy) {
        // NoProxy is set explicitly, so the manager uses no proxy at all when the option is off.
        manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return true;
    }
    bool ok = false;
    // Example: " 8080 " gives 8080, while "0", "70000" or "80a" fail.
    const int port = preferences.ProxyPort.trimmed().toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535)
        return false;
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, preferences.ProxyServer, quint16(port));
    // Credentials go out only as a pair; a user name without a password sends neither.
    if (!preferences.UserName.isEmpty() && !preferences.Password.isEmpty()) {
        proxy.setUser(preferences.UserName);
        proxy.setPassword(preferences.Password);
    }
    manager.setProxy(proxy);
    return true;
}

QUrl UpdateServerUrl(const QString &baseUrl, const QString &script, std::optional<quint16> lid)
{
    // StrictMode rejects malformed text instead of trying to repair it.
    QUrl base(baseUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || base.host().isEmpty())
        return {};
    QString path = base.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    base.setPath(path + script);
    // The base's fragment is dropped and its query replaced, so only lid reaches the server.
    base.setFragment({});
    QUrlQuery query;
    if (lid)
        query.addQueryItem(QStringLiteral("lid"), QString::number(*lid));
    base.setQuery(query);
    return base;
}

QDate LocalDownloadDate(const TLeague &league)
{
    const QDate date(league.DownloadYear, league.DownloadMonth, league.DownloadDay);
    // The fallback date is used for any league whose download fields do not form a real day, so a
    // later server date shows an update.
    return date.isValid() ? date : QDate(2000, 1, 1);
}

std::optional<QDate> ParseServerDate(const QByteArray &answer)
{
    const QByteArray text = TrimAnswer(answer);
    // Day, month and year are taken from positions 0–1, 3–4 and 6–9; the characters at 2 and 5 are
    // not checked.
    if (text.contains("Error") || text.size() != 10)
        return std::nullopt;
    const auto day = Digits(text.mid(0, 2));
    const auto month = Digits(text.mid(3, 2));
    const auto year = Digits(text.mid(6, 4));
    if (!day || !month || !year)
        return std::nullopt;
    // QDate rejects days that do not exist, such as the 31st of a 30-day month, so such answers
    // count as bad.
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

TCheckResult ClassifyCheckAnswer(const TLeague &league, const QByteArray &answer)
{
    TCheckResult result;
    const auto serverDate = ParseServerDate(answer);
    if (!serverDate) {
        result.Outcome = TCheckOutcome::BadAnswer;
        result.Error = Tr("The update server's answer is not a date.");
        return result;
    }
    result.ServerDate = *serverDate;
    // Only a strictly later server date counts as an update; an equal date is up to date.
    result.Outcome = *serverDate > LocalDownloadDate(league) ? TCheckOutcome::UpdateAvailable
                                                             : TCheckOutcome::UpToDate;
    return result;
}

TCheckResult CheckLeagueUpdate(const TLeague &league, const TPreferences &preferences,
                               const THttpLimits &limits, const TCancelFlag *cancel)
{
    // Proxy, address and request failures keep the default outcome ConnectionFailed; only an unset
    // server gives NoServer.
    TCheckResult failed;
    if (!UpdateServerIsSet(preferences.UpdateServerURL)) {
        failed.Outcome = TCheckOutcome::NoServer;
        failed.Error = NoUpdateServerMessage();
        return failed;
    }
    QNetworkAccessManager manager;
    if (!SetUpProxy(manager, preferences)) {
        failed.Error = ProxyPortError();
        return failed;
    }
    const QUrl url
        = UpdateServerUrl(preferences.UpdateServerURL, QStringLiteral("upd.php"), league.UpdateId);
    if (!url.isValid()) {
        failed.Error = BaseUrlError(preferences.UpdateServerURL);
        return failed;
    }
    const THttpResult answer = HttpGet(manager, url, limits, cancel);
    if (!answer.Ok) {
        failed.Error = answer.Error;
        return failed;
    }
    return ClassifyCheckAnswer(league, answer.Body);
}

QString DownloadedLeagueFault(const QByteArray &body)
{
    TLoaded<TLeagueFileContents> contents = ParseLeagueFile(body);
    if (!contents)
        return Tr("The downloaded file is not a league file: %1").arg(contents.Error().Text());
    const QString fault = EditableLeagueFault(contents->League, contents->Matches);
    contents->Matches.Clear();
    if (!fault.isEmpty())
        return Tr("The downloaded league cannot be used: %1.").arg(fault);
    return {};
}

TDownloadResult DownloadLeagueFile(const TLeague &league, const TPreferences &preferences,
                                   const THttpLimits &limits, const TCancelFlag *cancel)
{
    TDownloadResult result;
    if (!UpdateServerIsSet(preferences.UpdateServerURL)) {
        result.Error = NoUpdateServerMessage();
        return result;
    }
    QNetworkAccessManager manager;
    if (!SetUpProxy(manager, preferences)) {
        result.Error = ProxyPortError();
        return result;
    }
    const QUrl url
        = UpdateServerUrl(preferences.UpdateServerURL, QStringLiteral("updf.php"), league.UpdateId);
    if (!url.isValid()) {
        result.Error = BaseUrlError(preferences.UpdateServerURL);
        return result;
    }
    THttpLimits capped = limits;
    // std::min only ever lowers the caller's cap to the league file size, never raises it.
    capped.MaxBodyBytes = std::min(capped.MaxBodyBytes, MaxLeagueFileSize);
    THttpResult answer = HttpGet(manager, url, capped, cancel);
    if (!answer.Ok) {
        result.Error = answer.Error;
        return result;
    }
    // Only the verdict of the check is used; the raw bytes are what the caller receives.
    if (QString fault = DownloadedLeagueFault(answer.Body); !fault.isEmpty()) {
        result.Error = std::move(fault);
        return result;
    }
    result.Bytes = std::move(answer.Body);
    return result;
}

QString TSoftwareVersion::ToString() const
{
    // The build is padded to four digits, so build 7 prints as "0007".
    return QStringLiteral("%1.%2.%3 Build %4")
        .arg(Major)
        .arg(Minor)
        .arg(Release)
        .arg(Build, 4, 10, QLatin1Char('0'));
}

std::optional<TSoftwareVersion> ParseSoftwareVersion(const QByteArray &text)
{
    // Static, so it is compiled once; the anchors make the whole trimmed answer match or nothing.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,9})\\.([0-9]{1,9})\\.([0-9]{1,9}) Build ([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(TrimAnswer(text)));
    if (!match.hasMatch())
        return std::nullopt;
    TSoftwareVersion version;
    // Nine digits at most, so each number fits in quint32 (999999999 is below 4294967295).
    version.Major = match.captured(1).toUInt();
    version.Minor = match.captured(2).toUInt();
    version.Release = match.captured(3).toUInt();
    version.Build = match.captured(4).toUInt();
    return version;
}

TSoftwareCheck::TSoftwareCheck(const TPreferences &preferences, const THttpLimits &limits,
                               QObject *parent)
    : QObject(parent)
    , Prefs(preferences)
    , Limits(limits)
    , Manager(new QNetworkAccessManager(this))
{ }

void TSoftwareCheck::Start()
{
    const QUrl url = UpdateServerUrl(Prefs.UpdateServerURL, QStringLiteral("softupd.php"));
    // A bad setting reports nothing right away, so Finished is emitted inside Start.
    if (!UpdateServerIsSet(Prefs.UpdateServerURL) || !SetUpProxy(*Manager, Prefs)
        || !url.isValid()) {
        emit Finished(std::nullopt);
        return;
    }
    // A child: destroying the check destroys the request without a report.
    auto *get = new THttpGet(*Manager, url, Limits, this);
    const auto report = [this, get](const THttpResult &result) {
        // deleteLater, because report runs inside get's own Finished signal.
        get->deleteLater();
        emit Finished(result.Ok ? ParseSoftwareVersion(result.Body) : std::nullopt);
    };
    connect(get, &THttpGet::Finished, this, report);
    // A reply may have finished before the connection was made.
    if (get->IsFinished())
        report(get->Result());
}

} // namespace kelvora
