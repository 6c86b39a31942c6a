#pragma once

#include "core/error.h"
#include "core/league/league.h"
#include "core/league/league_stats.h"
#include "core/league/team_name_conversion.h"
#include "core/model/score_model.h"
#include "core/session/previous_season_file.h"
#include "core/session/recalc_policy.h"
#include "core/views/view_rows.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kelvora {

class THistoryAccess;
class TProfileTable;
struct TForecastResult;

// How a league file is opened.
struct TOpenOptions
{
    // Rewrite the team names into the 8-bit code page after reading
    // (ConvertTeamNamesToAscii).
    bool ConvertTeamNames = false;
};

// Merges a league read by the web update into the league it replaces: the
// result is `previous` with the downloaded date, team count and teams; the
// picture becomes `keptPicture`, the previous league's own.
void MergeKeptLeague(const TLeague &previous, const QImage &keptPicture, TLeague &read,
                     QImage &picture);

// Everything an undo step puts back; the entries in list order.
struct TLeagueData
{
    TLeague League;
    std::vector<TMatchEntry> Matches;
    QImage Picture;
};

// The open league: its record, match list and flag picture, its file name and
// the flags that say how it differs from that file. Every change of league data
// goes through it; windows and the command-line tool observe and call it.
class TLeagueChange;

class TLeagueSession final : public QObject
{
    Q_OBJECT

public:
    explicit TLeagueSession(QObject *parent = nullptr);

    bool IsOpen() const { return Open_; }
    const TLeague &League() const { return LeagueRecord; }
    const TMatchList &Matches() const { return MatchList; }
    const QImage &Picture() const { return FlagPicture; }
    const QString &FileName() const { return CurrentFileName; }
    // Changes not yet saved: the undo stack is away from the saved state, or the
    // league changed outside it (a new league, a change no step records).
    bool Modified() const { return ChangedOutsideUndo || !Undo->isClean(); }
    // The user changed teams, entries or forecasts since the last open or save;
    // written as the file's edited-after-download flag.
    bool UserEdited() const { return IsUserEdited; }
    // Made by New or the CSV import and not saved yet.
    bool UnnamedLeague() const { return IsUnnamed; }
    // The league data changed so that existing forecasts need recalculating.
    bool RecalcPending() const { return IsRecalcPending; }

    // Reads the file and makes it the open league. Throws ELeagueFile (the
    // open league stays exactly as it was) when the file cannot be read.
    // Returns what the team name conversion did (ConvertTeamNames).
    // Why the last league opened lost its odds and tips (a damaged block after
    // the league's own data); nothing when they read or there were none.
    const std::optional<TLoadError> &AdditionsProblem() const { return LastAdditionsProblem; }
    std::vector<TTeamNameConversion> OpenFile(const QString &path,
                                              const TOpenOptions &options = {});
    // The web update: reads `downloaded` as a league file, keeps this league's
    // own settings and picture with the downloaded teams, matches and date
    // (MergeKeptLeague), and replaces the league's file with the result,
    // stamped with `today` (the clock's when null), in one atomic rename.
    // Throws ELoadError or EFileAccess when the bytes are not a league or the
    // file cannot be written; the file and the open league then stay as they
    // were. Returns what the team name conversion did.
    std::vector<TTeamNameConversion> UpdateFromDownload(const QByteArray &downloaded,
                                                        bool convertTeamNames,
                                                        const QDate &today = {});
    // Writes the league to its file. Throws ELeagueFile when it has none or the
    // write fails; the flags then stay as they were.
    void Save();
    // Takes `path` as the league's file and saves there. The name is kept even
    // when the write fails, so that the next Save tries the same file.
    void SaveAs(const QString &path);
    // Forgets the file and the flags; the data stays until another league replaces it.
    void Close();
    // Makes a league without a file the open one (File > New, CSV import): its
    // update id is 0 and it counts as edited and modified.
    void New(const TLeague &league, TMatchList matches, const QImage &picture);

    // The bytes Save writes: the league as it is now, marked edited after its
    // download when the user changed it.
    QByteArray FileBytes() const;

    // The recalculation policy's program side, given once (see TRecalcHandler).
    void SetRecalcHandler(TRecalcHandler handler) { Recalc = std::move(handler); }

    // The refresh the session runs itself after every change, undo, redo and
    // open: ratings, then (when a recalculation is pending) the recalculation
    // policy, then points, the league statistics and the rows of the three
    // views in fill order. Emits Refreshed. Callers never need it; it is public
    // for a league whose reference data changed under it.
    void Refresh();
    const TLeagueStats &Stats() const { return LeagueStats; }
    // The rows of a view, built when first asked for after each change (a view
    // the window does not show yet costs nothing).
    const std::vector<TViewRow> &Rows(TViewKind kind) const;
    // How many rows Rows(kind) holds, without building them.
    int RowCount(TViewKind kind) const;

    // The score model: constants to fit it with (none: no model), and its fit
    // on the open league's played matches, made on first use after each Refresh
    // (null without constants).
    void SetModelConstants(std::optional<TModelConstants> constants);
    const TModelConstants *ModelConstants() const;
    const TModelFit *ModelFit() const;

    // The previous season the model takes in beside the league's own matches.
    // The refresh reads the file the league names (League().PreviousSeasonFile;
    // a relative name counts from the league file's folder) whenever that name
    // changes, opening included, and forgets it when none is named.
    // LoadPreviousSeason reads it again. Either way PreviousSeasonProblem then
    // says why the named file cannot be used (unreadable, no team in common):
    // the model works without it.
    std::optional<QString> LoadPreviousSeason();
    const std::optional<QString> &PreviousSeasonProblem() const { return PreviousProblem; }
    // Uses this previous season (none: without one) until the league names
    // another file.
    void SetPreviousSeason(std::optional<TPreviousSeasonFile> previous, TTeamAliases aliases = {});
    // The previous season linked to the league's teams as they are now; null
    // without one or when the two have no team in common.
    const TLinkedSeason *PreviousSeason() const;

    // Forecasts one entry of the list and marks the league modified when it
    // got percentages; one undo step unless inside BeginChange/EndChange. The
    // entry is named by its address. Forecasts change percentages only: the
    // entry's rows are told by EntryChanged, without a full refresh.
    TForecastResult ForecastEntry(const THistoryAccess &history, const TProfileTable &profiles,
                                  const TMatchEntry *entry);
    // Clears the entry's percentages; false when the entry is not in the list.
    bool Unforecast(const TMatchEntry *entry);
    // Recomputes every existing forecast as one undo step ("Recalculate
    // Forecasts"), telling `entryDone` of each; then refreshes.
    TForecastAllResult RecalculateForecasts(const THistoryAccess &history,
                                            const TProfileTable &profiles,
                                            const TForecastEntryDone &entryDone = {});
    // Clears every forecast as one undo step ("Clear Forecasts"); then refreshes.
    void ClearForecasts();
    // Applies the recalculation policy to the existing forecasts now, as the
    // refresh after a change that moved ratings does, as one undo step.
    void ApplyRecalcPolicy();

    // Changes of the league data. Each is one step of the undo stack, named as
    // its Undo/Redo menu item shows it, and refreshes afterwards. Changes
    // that move ratings set RecalcPending; the refresh after them applies the
    // recalculation policy, and its outcome becomes part of the step. Undo and
    // redo put back their state exactly, forecasts and RecalcPending included,
    // and never set off a recalculation.
    QUndoStack &UndoStack() const { return *Undo; }
    // Returns the new team's number; throws ELeagueLimit at MaxTeams teams.
    int AddTeam(const QString &name);
    // False (nothing changes) when the team has that name already, exactly.
    bool RenameTeam(int team, const QString &name);
    // Teams by their numbers before the call; their entries go with them.
    void DeleteTeams(const std::vector<int> &teams);
    // Links a copy of the entry at the head of the list and returns it; throws
    // ELeagueLimit beyond MaxEntries entries or for a round outside 1..MaxRound.
    const TMatchEntry *AddEntry(const TMatchEntry &entry);
    // Gives the entry at `entry` the date, round, teams and goals of `values`;
    // a changed entry loses its percentages (it must be forecast again). False
    // (nothing changes) when none of those differ. Throws ELeagueLimit.
    bool EditEntry(const TMatchEntry *entry, const TMatchEntry &values);
    // Removes the entries at these addresses; returns how many went.
    int DeleteEntries(const std::vector<const TMatchEntry *> &entries);
    // Takes the league record and picture of the League Setup dialog (teams keep
    // their names and counters; the record's places, points, rule, name,
    // description are taken). Not a user edit of the data the server sends.
    // Throws ELeagueLimit (nothing changes) when the setup turns on the rule that
    // no draw is possible while the league holds drawn results.
    void ApplySetup(const TLeague &league, const QImage &picture);
    // Several calls (the Forecast command's entries) as one step named `text`.
    // Steps that change nothing are dropped.
    void BeginChange(const QString &text);
    void EndChange();
    // Gives the entry the tip, or takes its tip away when `tip` is not set: a
    // step "Mark Tip" or "Remove Tip". False (nothing changes) when the entry
    // is not in the list or has that tip already.
    bool SetTip(const TMatchEntry *entry, const TTip &tip);

signals:
    // Another league is open now, or none (after Close).
    void LeagueReplaced();
    // The file name or one of the flags changed.
    void StateChanged();
    // Ratings, standings, statistics and rows are new.
    void Refreshed();
    // The percentages of one entry changed.
    void EntryChanged(const kelvora::TMatchEntry *entry);
    // Undo or redo put back another state of the data: entry addresses are new,
    // everything needs a refresh.
    void DataRestored();

private:
    friend class TLeagueChange;

    // What a step does besides changing the data.
    struct TStepEffects
    {
        bool UserEdit = true;
        bool Recalc = false;
    };

    // Marks the league changed; `userEdit` also marks it edited by the user.
    // Inside BeginChange/EndChange the step itself carries the change.
    void MarkChanged(bool userEdit);
    // Refresh, with or without the recalculation policy (undo and redo never run it).
    void RefreshData(bool applyPolicy);
    // Runs the policy on the data in place; what it did.
    TRecalcPolicy RunRecalcPolicy(TForecastAllResult &result);
    TForecastAllResult RunRecalculation(const THistoryAccess &history,
                                        const TProfileTable &profiles,
                                        const TForecastEntryDone &entryDone);
    void RebuildEntryRows();
    void WriteTo(const QString &path);
    void Install(TLeague league, TMatchList list, QImage picture, const QString &path);
    TMatchEntry *FindEntry(const TMatchEntry *entry);
    TLeagueData Snapshot() const;
    void Restore(const TLeagueData &data, bool userEdited, bool recalcPending);
    // Runs `change` on the data and records it as one step.
    template<class Change> auto Step(const QString &text, TStepEffects effects, Change change);
    void PushStep(const QString &text, TLeagueData before, TStepEffects effects,
                  bool userEditedBefore, bool pendingBefore);
    void ResetUndo(bool changedOutside);

    bool Open_ = false;
    std::optional<TLoadError> LastAdditionsProblem;
    TLeague LeagueRecord;
    TMatchList MatchList;
    QImage FlagPicture;
    QString CurrentFileName;
    bool ChangedOutsideUndo = false;
    bool IsUserEdited = false;
    bool IsUnnamed = false;
    bool IsRecalcPending = false;
    TLeagueStats LeagueStats;
    mutable std::array<std::vector<TViewRow>, 3> ViewRows;
    mutable std::array<bool, 3> ViewRowsBuilt {};
    QUndoStack *Undo = nullptr;
    TRecalcHandler Recalc;
    std::optional<TModelConstants> Model;
    mutable std::optional<TModelFit> Fit;
    std::optional<TPreviousSeasonFile> Previous;
    TTeamAliases PreviousAliases;
    mutable std::optional<TLinkedSeason> Linked;
    mutable bool LinkedKnown = false;
    // The name the previous season was last read for, and why it failed.
    QString PreviousNamed;
    std::optional<QString> PreviousProblem;
    // An open BeginChange: the data before it, and what it has done so far.
    struct TOpenChange
    {
        QString Text;
        TLeagueData Before;
        bool UserEditedBefore = false;
        bool PendingBefore = false;
        bool UserEdit = false;
        bool Changed = false;
    };
    std::unique_ptr<TOpenChange> OpenChange;
};

} // namespace kelvora
