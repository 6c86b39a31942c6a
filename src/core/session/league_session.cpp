#include "core/session/league_session.h"

#include "core/error.h"
#include "core/forecast/match_forecast.h"
#include "core/io/file_access.h"
#include "core/league/league_file.h"
#include "core/league/ratings.h"
#include "core/session/league_refresh.h"

#include <QCoreApplication>

namespace kelvora {

void MergeKeptLeague(const TLeague &previous, TLeague &read, QImage &picture)
{
    TLeague merged = previous;
    merged.DownloadDay = read.DownloadDay;
    merged.DownloadMonth = read.DownloadMonth;
    merged.DownloadYear = read.DownloadYear;
    merged.TeamCount = read.TeamCount;
    merged.Teams = read.Teams;
    picture = previous.KeptPicture ? *previous.KeptPicture : QImage();
    merged.KeptPicture = nullptr;
    read = std::move(merged);
}

TLeagueSession::TLeagueSession(QObject *parent)
    : QObject(parent)
{ }

void TLeagueSession::OpenFile(const QString &path, const TOpenOptions &options)
{
    TLeague read;
    TMatchList list;
    QImage picture;
    ReadLeagueFile(read, list, picture, path);
    if (options.ConvertTeamNames)
        ConvertTeamNamesToAscii(read);
    if (options.Previous)
        MergeKeptLeague(*options.Previous, read, picture);
    Install(std::move(read), std::move(list), std::move(picture), path);
}

void TLeagueSession::UpdateFromDownload(const QByteArray &downloaded, bool convertTeamNames,
                                        const QDate &today)
{
    if (!Open_ || CurrentFileName.isEmpty()) {
        throw ELeagueFile(QCoreApplication::translate(
            "TLeagueSession", "The league has no file that a download could update."));
    }
    TLeagueFileContents read = ParseLeagueFile(downloaded);
    try {
        if (convertTeamNames)
            ConvertTeamNamesToAscii(read.League);
        TLeague kept = LeagueRecord;
        kept.KeptPicture = &FlagPicture;
        MergeKeptLeague(kept, read.League, read.Picture);

        TWriteOptions options;
        options.StampDownloadDate = true;
        options.Today = today;
        WriteFileAtomically(CurrentFileName,
                            SerializeLeagueFile(read.League, read.Matches, read.Picture, options));
        // The session holds what the file now says.
        const QDate stamp = today.isValid() ? today : QDate::currentDate();
        read.League.DownloadDay = quint16(stamp.day());
        read.League.DownloadMonth = quint16(stamp.month());
        read.League.DownloadYear = quint16(stamp.year());
    } catch (...) {
        FreeMatchList(read.Matches);
        throw;
    }
    Install(std::move(read.League), std::move(read.Matches), std::move(read.Picture),
            CurrentFileName);
}

void TLeagueSession::Install(TLeague league, TMatchList list, QImage picture, const QString &path)
{
    FreeMatchList(MatchList);
    MatchList = std::move(list);
    LeagueRecord = std::move(league);
    FlagPicture = std::move(picture);
    CurrentFileName = path;
    Open_ = true;
    IsModified = false;
    IsUserEdited = false;
    IsUnnamed = false;
    emit LeagueReplaced();
    emit StateChanged();
}

void TLeagueSession::WriteTo(const QString &path)
{
    TLeague saved = LeagueRecord;
    saved.EditedAfterDownload = IsUserEdited;
    WriteLeagueFile(saved, MatchList, FlagPicture, false, false, path);
    LeagueRecord.EditedAfterDownload = saved.EditedAfterDownload;
    IsModified = false;
    IsUserEdited = false;
    IsUnnamed = false;
    emit StateChanged();
}

void TLeagueSession::Save()
{
    if (!Open_ || CurrentFileName.isEmpty()) {
        throw ELeagueFile(QCoreApplication::translate(
            "TLeagueSession", "The league has no file yet: save it under a name first."));
    }
    WriteTo(CurrentFileName);
}

void TLeagueSession::SaveAs(const QString &path)
{
    if (!Open_) {
        throw ELeagueFile(
            QCoreApplication::translate("TLeagueSession", "No league is open to be saved."));
    }
    if (CurrentFileName != path) {
        CurrentFileName = path;
        emit StateChanged();
    }
    WriteTo(path);
}

void TLeagueSession::Close()
{
    Open_ = false;
    CurrentFileName.clear();
    IsModified = false;
    IsUserEdited = false;
    IsUnnamed = false;
    emit LeagueReplaced();
    emit StateChanged();
}

void TLeagueSession::New(const TLeague &league, TMatchList matches, const QImage &picture)
{
    FreeMatchList(MatchList);
    MatchList = std::move(matches);
    LeagueRecord = league;
    LeagueRecord.UpdateId = 0;
    LeagueRecord.EditedAfterDownload = true;
    LeagueRecord.KeptPicture = nullptr;
    FlagPicture = picture;
    CurrentFileName.clear();
    Open_ = true;
    IsModified = true;
    IsUserEdited = true;
    IsUnnamed = true;
    emit LeagueReplaced();
    emit StateChanged();
}

void TLeagueSession::SetModified(bool userEdit)
{
    const bool changed = !IsModified || (userEdit && !IsUserEdited);
    IsModified = true;
    if (userEdit)
        IsUserEdited = true;
    if (changed)
        emit StateChanged();
}

void TLeagueSession::Refresh(const std::function<void()> &applyRecalcPolicy)
{
    RefreshRatings(LeagueRecord, MatchList);
    if (IsRecalcPending && applyRecalcPolicy)
        applyRecalcPolicy();
    IsRecalcPending = false;
    ComputePoints(LeagueRecord, MatchList);
    ComputeLeagueStats(LeagueRecord, MatchList, LeagueStats);
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts })
        ViewRows[std::size_t(kind)] = BuildViewRows(kind, LeagueRecord, MatchList);
    emit Refreshed();
}

TMatchEntry *TLeagueSession::FindEntry(const TMatchEntry *entry)
{
    for (TMatchEntry &e : MatchList) {
        if (&e == entry)
            return &e;
    }
    return nullptr;
}

TForecastResult TLeagueSession::ForecastEntry(const THistoryAccess &history,
                                              const TProfileTable &profiles,
                                              const TMatchEntry *entry)
{
    TMatchEntry *target = FindEntry(entry);
    if (!target) {
        TForecastResult none;
        none.NoReferenceData = true;
        return none;
    }
    const TForecastResult result
        = kelvora::ForecastEntry(history, profiles, LeagueRecord, MatchList, *target);
    if (!result.NoReferenceData) {
        emit EntryChanged(target);
        SetModified(true);
    }
    return result;
}

bool TLeagueSession::Unforecast(const TMatchEntry *entry)
{
    TMatchEntry *target = FindEntry(entry);
    if (!target)
        return false;
    target->HomeWinPct = 0;
    target->DrawPct = 0;
    target->AwayWinPct = 0;
    emit EntryChanged(target);
    SetModified(true);
    return true;
}

} // namespace kelvora
