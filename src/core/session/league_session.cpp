/*
 * Holds the open league and sends every change down one path: the edit runs on the data, the
 * session refreshes it, and the data before and after becomes one QUndoStack step. The refresh
 * runs ratings, then the recalculation policy, then points, statistics and view rows. Undo and
 * redo restore whole snapshots and never run the policy. BeginChange/EndChange group
 * percentage-only changes into one step without a full refresh. OpenFile, UpdateFromDownload and
 * New replace the league, reset the undo stack and refresh; Save and SaveAs write it out. The
 * model fit, the linked previous season and the view rows are caches that each refresh drops and
 * first use rebuilds.
 */
#include "core/session/league_session.h"

#include "core/error.h"
#include "core/forecast/match_forecast.h"
#include "core/io/file_access.h"
#include "core/league/edit_rules.h"
#include "core/league/kept_additions.h"
#include "core/league/league_edits.h"
#include "core/league/league_file.h"
#include "core/league/ratings.h"
#include "core/session/league_refresh.h"

#include <QCoreApplication>

namespace kelvora {

// The result starts as a copy of `previous`, so the name, rules and every other record field of
// the open league survive. Only the download date, team count and teams come from `read`; the
// downloaded matches live outside TLeague and are not touched here.
void MergeKeptLeague(const TLeague &previous, const QImage &keptPicture, TLeague &read,
                     QImage &picture)
{
    TLeague merged = previous;
    merged.DownloadDay = read.DownloadDay;
    merged.DownloadMonth = read.DownloadMonth;
    merged.DownloadYear = read.DownloadYear;
    merged.TeamCount = read.TeamCount;
    merged.Teams = read.Teams;
    picture = keptPicture;
    // Moving the merged record into `read` discards every other field that was downloaded.
    read = std::move(merged);
}

// One undoable step: the data before and after it, each with its pending
// recalculation, put back exactly as they were. The change itself, and the
// refresh that applies the recalculation policy, have happened when the step is
// pushed, so its first redo does nothing.
class TLeagueChange final : public QUndoCommand
{
public:
    // `userEdit` is this step's own edit flag, kept apart from the flag before it so that redo can
    // combine the two again.
    TLeagueChange(TLeagueSession &session, const QString &text, TLeagueData before,
                  TLeagueData after, bool userEditedBefore, bool userEdit, bool pendingBefore,
                  bool pendingAfter)
        : QUndoCommand(text)
        , Session(session)
        , Before(std::move(before))
        , After(std::move(after))
        , UserEditedBefore(userEditedBefore)
        , UserEdit(userEdit)
        , PendingBefore(pendingBefore)
        , PendingAfter(pendingAfter)
    { }

    // Puts back the flags as they were before the step as well as its data, so a pending
    // recalculation comes back with it.
    void undo() override { Session.Restore(Before, UserEditedBefore, PendingBefore); }

    void redo() override
    {
        // QUndoStack::push calls redo() at once, while the session already holds the After state,
        // so the first call must not restore it again.
        if (FirstRedo) {
            FirstRedo = false;
            return;
        }
        // The same edited flag PushStep set when the step was first made: edited before, or edited
        // by this step.
        Session.Restore(After, UserEditedBefore || UserEdit, PendingAfter);
    }

private:
    TLeagueSession &Session;
    TLeagueData Before;
    TLeagueData After;
    bool UserEditedBefore;
    bool UserEdit;
    bool PendingBefore;
    bool PendingAfter;
    // Cleared by the redo that push makes; every later redo restores After.
    bool FirstRedo = true;
};

namespace {

// Steps kept for undo; each holds the league twice (at the model's limits
// about 0.3 MB).
constexpr int UndoLimit = 100;

QString Tr(const char *text)
{
    // Translations are looked up under the session class's qualified name as context.
    return QCoreApplication::translate("kelvora::TLeagueSession", text);
}

} // namespace

TLeagueSession::TLeagueSession(QObject *parent)
    : QObject(parent)
    , Undo(new QUndoStack(this))
{
    Undo->setUndoLimit(UndoLimit);
    // Modified() reads isClean(), so every change of the clean state must reach observers as
    // StateChanged.
    connect(Undo, &QUndoStack::cleanChanged, this, &TLeagueSession::StateChanged);
}

// Entries are copied by value in list order, so a snapshot holds no addresses into the live list.
TLeagueData TLeagueSession::Snapshot() const
{
    TLeagueData data;
    data.League = LeagueRecord;
    data.Matches.assign(MatchList.begin(), MatchList.end());
    data.Picture = FlagPicture;
    return data;
}

void TLeagueSession::Restore(const TLeagueData &data, bool userEdited, bool recalcPending)
{
    // The fit was made on the old data and must not survive the swap.
    Fit.reset();
    LeagueRecord = data.League;
    // The list is rebuilt entry by entry in snapshot order, so every entry gets a new address;
    // DataRestored tells observers that old pointers are gone.
    MatchList.Clear();
    for (const TMatchEntry &entry : data.Matches)
        MatchList.Append(entry);
    FlagPicture = data.Picture;
    IsUserEdited = userEdited;
    IsRecalcPending = recalcPending;
    // Without the policy, so the restored forecasts and pending flag stay exactly as recorded.
    RefreshData(false);
    emit DataRestored();
    emit StateChanged();
}

void TLeagueSession::ResetUndo(bool changedOutside)
{
    // An open BeginChange is dropped with the stack, because its before state belongs to data that
    // is being replaced.
    OpenChange.reset();
    Undo->clear();
    // True marks the league modified even though the emptied stack counts as clean.
    ChangedOutsideUndo = changedOutside;
}

// Called after the change and its refresh, so Snapshot() is the after state and IsRecalcPending is
// the pending flag after the step.
void TLeagueSession::PushStep(const QString &text, TLeagueData before, TStepEffects effects,
                              bool userEditedBefore, bool pendingBefore)
{
    // Set before the push so that StateChanged, and any cleanChanged the push emits, already see
    // the new flag.
    if (effects.UserEdit)
        IsUserEdited = true;
    // The stack takes ownership of the command and drops its oldest step beyond UndoLimit.
    Undo->push(new TLeagueChange(*this, text, std::move(before), Snapshot(), userEditedBefore,
                                 effects.UserEdit, pendingBefore, IsRecalcPending));
    emit StateChanged();
}

template<class Change>
auto TLeagueSession::Step(const QString &text, TStepEffects effects, Change change)
{
    // Steps cannot nest inside BeginChange/EndChange; that pair records its own before state.
    Q_ASSERT(!OpenChange);
    // Data and flags are captured before `change` runs. If `change` throws, `finish` never runs
    // and no step is pushed.
    TLeagueData before = Snapshot();
    const bool userEditedBefore = IsUserEdited;
    const bool pendingBefore = IsRecalcPending;
    // The refresh, and with it what the recalculation policy did, is part of
    // the step; the rows are new before the step is pushed and anyone hears of
    // it, so that no observer meets a row whose entry has gone.
    auto finish = [&] {
        // The refresh below then runs the policy and clears the flag again. After a rating-moving
        // step the pending flag is false, while the step keeps `pendingBefore` for undo.
        if (effects.Recalc)
            IsRecalcPending = true;
        RefreshData(true);
        // `before` is captured by reference and moved out only here, once.
        PushStep(text, std::move(before), effects, userEditedBefore, pendingBefore);
    };
    // Lets one template serve changes that return nothing and changes whose result (a team number,
    // an entry address, a count) is passed back to the caller.
    if constexpr (std::is_void_v<decltype(change())>) {
        change();
        finish();
    } else {
        auto result = change();
        finish();
        return result;
    }
}

// No effects given, so the step counts as a user edit and moves no ratings.
int TLeagueSession::AddTeam(const QString &name)
{
    // The core's edits refuse before they change anything, so a refusal leaves no step.
    return Step(Tr("Add Team"), {}, [&] { return kelvora::AddTeam(LeagueRecord, name); });
}

bool TLeagueSession::RenameTeam(int team, const QString &name)
{
    // Teams are numbered from 1 to TeamCount. An out-of-range number, or the exact same name,
    // returns false without a step.
    if (team < 1 || team > LeagueRecord.TeamCount || LeagueRecord.Teams[team].Name == name)
        return false;
    Step(Tr("Rename Team"), {}, [&] { kelvora::RenameTeam(LeagueRecord, team, name); });
    return true;
}

void TLeagueSession::DeleteTeams(const std::vector<int> &teams)
{
    if (teams.empty())
        return;
    const QString text
        = teams.size() == 1 ? Tr("Delete Team") : Tr("Delete %1 Teams").arg(teams.size());
    // Decided before the deletion, while the teams and their entries are still in the data to be
    // examined.
    const bool recalc = DeletionMovesRatings(LeagueRecord, MatchList, teams);
    Step(text, { true, recalc }, [&] { kelvora::DeleteTeams(LeagueRecord, MatchList, teams); });
}

const TMatchEntry *TLeagueSession::AddEntry(const TMatchEntry &entry)
{
    // Only a score moves ratings; a forecast entry is added without a recalculation.
    const QString text = entry.IsScore() ? Tr("Add Score") : Tr("Add Forecast");
    // The address points into the live list and stays valid until an undo or redo rebuilds the
    // list.
    return Step(text, { true, entry.IsScore() },
                [&] { return &kelvora::AddEntry(MatchList, entry); });
}

bool TLeagueSession::EditEntry(const TMatchEntry *entry, const TMatchEntry &values)
{
    // The address is checked against the live list, so a pointer from before an undo or redo is
    // refused.
    TMatchEntry *target = FindEntry(entry);
    if (!target || !MatchDiffers(*target, values))
        return false;
    // Checked before Step, so an ELeagueLimit leaves no step and no change.
    CheckEntryLimits(MatchList, values, false);
    // A played match that changes, or a match that gets its result, moves ratings.
    const bool recalc = target->IsScore() || values.IsPlayed();
    const QString text = target->IsScore() ? Tr("Edit Score") : Tr("Edit Forecast");
    // Only the date, round, teams and goals are copied; the entry's tip and other fields stay.
    Step(text, { true, recalc }, [&] {
        target->Day = values.Day;
        target->Month = values.Month;
        target->Year = values.Year;
        target->Round = values.Round;
        target->HomeTeam = values.HomeTeam;
        target->AwayTeam = values.AwayTeam;
        target->HomeGoals = values.HomeGoals;
        target->AwayGoals = values.AwayGoals;
        // Zeroed because old percentages no longer fit the changed match; the entry must be
        // forecast again.
        target->HomeWinPct = target->DrawPct = target->AwayWinPct = 0;
    });
    return true;
}

bool TLeagueSession::SetTip(const TMatchEntry *entry, const TTip &tip)
{
    TMatchEntry *target = FindEntry(entry);
    // Every incomplete tip becomes the empty tip. Giving one to an entry without a tip compares
    // equal, and returns false with no step.
    const TTip value = tip.IsSet() ? tip : TTip {};
    if (!target || target->Tip == value)
        return false;
    // A tip is the user's own: kept over a web update, it moves no ratings.
    Step(value.IsSet() ? Tr("Mark Tip") : Tr("Remove Tip"), { false, false },
         [&] { target->Tip = value; });
    return true;
}

int TLeagueSession::DeleteEntries(const std::vector<const TMatchEntry *> &entries)
{
    // Only addresses still in the list are counted; stale or foreign pointers are ignored for both
    // the label and the recalculation.
    int scores = 0;
    int found = 0;
    for (const TMatchEntry *entry : entries) {
        if (const TMatchEntry *e = FindEntry(entry)) {
            ++found;
            scores += e->IsScore() ? 1 : 0;
        }
    }
    if (found == 0)
        return 0;
    QString text;
    // The label follows the mix. For example, two scores and one forecast give found 3 and scores
    // 2, hence "Delete 3 Entries".
    if (scores == found)
        text = found == 1 ? Tr("Delete Score") : Tr("Delete %1 Scores").arg(found);
    else if (scores == 0)
        text = found == 1 ? Tr("Delete Forecast") : Tr("Delete %1 Forecasts").arg(found);
    else
        text = Tr("Delete %1 Entries").arg(found);
    // Any deleted score moves ratings. The count returned is the core's own, not `found`.
    return Step(text, { true, scores > 0 },
                [&] { return kelvora::DeleteEntries(MatchList, entries); });
}

void TLeagueSession::ApplySetup(const TLeague &league, const QImage &picture)
{
    // Only switching the no-draw rule on is checked; an empty refusal text means the league holds
    // no draws that block it.
    if (league.NoDraws && !LeagueRecord.NoDraws) {
        const QString refusal = NoDrawRuleRefusal(DrawnResultCount(MatchList));
        if (!refusal.isEmpty())
            throw ELeagueLimit(refusal);
    }
    // Compared against the record still in place, before the step replaces it.
    const bool recalc = SetupChangesRatings(LeagueRecord, league);
    // UserEdit false: setup does not count as an edit of the data the server sends.
    Step(Tr("League Setup"), { false, recalc }, [&] {
        LeagueRecord = league;
        FlagPicture = picture;
    });
}

void TLeagueSession::BeginChange(const QString &text)
{
    Q_ASSERT(!OpenChange);
    // Holds the data and flags from before the group; the calls inside only mark it changed,
    // through MarkChanged.
    OpenChange = std::make_unique<TOpenChange>();
    OpenChange->Text = text;
    OpenChange->Before = Snapshot();
    OpenChange->UserEditedBefore = IsUserEdited;
    OpenChange->PendingBefore = IsRecalcPending;
}

void TLeagueSession::EndChange()
{
    // Without an open change there is nothing to end; a second EndChange does nothing.
    if (!OpenChange)
        return;
    // Moved out first, so OpenChange is empty again even when the group changed nothing.
    std::unique_ptr<TOpenChange> change = std::move(OpenChange);
    if (!change->Changed)
        return;
    // Never marked as moving ratings. PushStep reads the pending flag as it is now, without a
    // refresh.
    PushStep(change->Text, std::move(change->Before), { change->UserEdit, false },
             change->UserEditedBefore, change->PendingBefore);
    // Percentages changed only (the model's fit stays): the entries' rows were
    // told one by one.
    RebuildEntryRows();
}

std::vector<TTeamNameConversion> TLeagueSession::OpenFile(const QString &path,
                                                          const TOpenOptions &options)
{
    // The whole file is read into separate objects before the session changes; a throw here leaves
    // the open league as it was.
    TLoaded<TLeagueFileContents> loaded = ReadLeagueFile(path);
    if (!loaded)
        throw ELeagueFile(loaded.Error());
    TLeague &read = loaded->League;
    TMatchList &list = loaded->Matches;
    QImage &picture = loaded->Picture;
    std::vector<TTeamNameConversion> conversions;
    if (options.ConvertTeamNames)
        conversions = ConvertTeamNamesToAscii(read);
    // Install clears LastAdditionsProblem, so the problem from this read is stored only after it.
    Install(std::move(read), std::move(list), std::move(picture), path);
    LastAdditionsProblem = loaded->AdditionsProblem;
    return conversions;
}

std::vector<TTeamNameConversion> TLeagueSession::UpdateFromDownload(const QByteArray &downloaded,
                                                                    bool convertTeamNames,
                                                                    const QDate &today)
{
    // A download only updates a league that has a file to rewrite.
    if (!Open_ || CurrentFileName.isEmpty()) {
        throw ELeagueFile(QCoreApplication::translate(
            "TLeagueSession", "The league has no file that a download could update."));
    }
    TLoaded<TLeagueFileContents> parsed = ParseLeagueFile(downloaded);
    if (!parsed)
        throw ELeagueFile(parsed.Error());
    TLeagueFileContents &read = parsed.Value();
    std::vector<TTeamNameConversion> conversions;
    // Everything until the write works on the parsed copy; the open league is not changed until
    // Install.
    try {
        if (convertTeamNames)
            conversions = ConvertTeamNamesToAscii(read.League);
        // Prices and tips are the user's own; a server's file rarely has them.
        KeepPricesAndTips(LeagueRecord, MatchList, read.League, read.Matches);
        MergeKeptLeague(LeagueRecord, FlagPicture, read.League, read.Picture);

        TWriteOptions options;
        options.StampDownloadDate = true;
        options.Today = today;
        // Written before anything is installed, so a failed write leaves both the file and the
        // session as they were.
        WriteFileAtomically(CurrentFileName,
                            SerializeLeagueFile(read.League, read.Matches, read.Picture, options));
        // The session holds what the file now says.
        const QDate stamp = today.isValid() ? today : QDate::currentDate();
        read.League.DownloadDay = quint16(stamp.day());
        read.League.DownloadMonth = quint16(stamp.month());
        read.League.DownloadYear = quint16(stamp.year());
    } catch (...) {
        // On any failure the parsed entries are emptied before the error goes on.
        read.Matches.Clear();
        throw;
    }
    Install(std::move(read.League), std::move(read.Matches), std::move(read.Picture),
            CurrentFileName);
    return conversions;
}

// Shared by OpenFile and UpdateFromDownload: replaces the data, resets the undo stack and flags,
// then refreshes.
void TLeagueSession::Install(TLeague league, TMatchList list, QImage picture, const QString &path)
{
    // Install starts a new league, so an additions problem from a previous read must not linger.
    LastAdditionsProblem.reset();
    // The undo stack's signals go out while the old rows still hold their entries.
    ResetUndo(false);
    Fit.reset();
    MatchList.Clear();
    MatchList = std::move(list);
    LeagueRecord = std::move(league);
    FlagPicture = std::move(picture);
    CurrentFileName = path;
    // The refresh reads the previous season the new league names.
    Previous.reset();
    PreviousProblem.reset();
    PreviousNamed.clear();
    Open_ = true;
    IsUserEdited = false;
    IsUnnamed = false;
    IsRecalcPending = false;
    // Sent before the refresh, so observers drop their hold on the old league before Refreshed
    // arrives.
    emit LeagueReplaced();
    RefreshData(false);
    emit StateChanged();
}

QByteArray TLeagueSession::FileBytes() const
{
    // A copy, so a const call can write the current edited flag without touching the record.
    TLeague saved = LeagueRecord;
    saved.EditedAfterDownload = IsUserEdited;
    return SerializeLeagueFile(saved, MatchList, FlagPicture, TWriteOptions {});
}

void TLeagueSession::WriteTo(const QString &path)
{
    TLeague saved = LeagueRecord;
    saved.EditedAfterDownload = IsUserEdited;
    // If the write throws, nothing below runs and all flags stay as they were.
    WriteLeagueFile(saved, MatchList, FlagPicture, path);
    // The record keeps the flag just written, so it matches the file.
    LeagueRecord.EditedAfterDownload = saved.EditedAfterDownload;
    ChangedOutsideUndo = false;
    // The saved state becomes the undo stack's clean point; undoing past it makes the league
    // modified again.
    Undo->setClean();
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
    // Save writes only to the file the league already has; SaveAs is the way to give it one.
    WriteTo(CurrentFileName);
}

void TLeagueSession::SaveAs(const QString &path)
{
    if (!Open_) {
        throw ELeagueFile(
            QCoreApplication::translate("TLeagueSession", "No league is open to be saved."));
    }
    // StateChanged goes out only when the name really changes; WriteTo sends another one after a
    // successful write.
    if (CurrentFileName != path) {
        CurrentFileName = path;
        emit StateChanged();
    }
    WriteTo(path);
}

// Data, caches and the previous season are kept; only the file binding, undo history and flags go.
void TLeagueSession::Close()
{
    Open_ = false;
    CurrentFileName.clear();
    ResetUndo(false);
    IsUserEdited = false;
    IsUnnamed = false;
    IsRecalcPending = false;
    emit LeagueReplaced();
    emit StateChanged();
}

void TLeagueSession::New(const TLeague &league, TMatchList matches, const QImage &picture)
{
    // True makes the league modified while the undo stack is empty and clean.
    ResetUndo(true);
    Fit.reset();
    MatchList.Clear();
    MatchList = std::move(matches);
    LeagueRecord = league;
    // Update id 0 and the edited flag set: a league made here is the user's own, not a download.
    LeagueRecord.UpdateId = 0;
    LeagueRecord.EditedAfterDownload = true;
    FlagPicture = picture;
    CurrentFileName.clear();
    Open_ = true;
    IsUserEdited = true;
    IsUnnamed = true;
    IsRecalcPending = false;
    emit LeagueReplaced();
    RefreshData(false);
    emit StateChanged();
}

// Inside BeginChange/EndChange the group records the change; outside it, the change is held
// outside the undo stack.
void TLeagueSession::MarkChanged(bool userEdit)
{
    if (OpenChange) {
        OpenChange->Changed = true;
        OpenChange->UserEdit = OpenChange->UserEdit || userEdit;
        // Inside a group, StateChanged goes out only when the edited flag first turns on.
        if (userEdit && !IsUserEdited) {
            IsUserEdited = true;
            emit StateChanged();
        }
        return;
    }
    // Worked out before ChangedOutsideUndo is set, because Modified() reads it. Once the league is
    // modified and user-edited, no further signal goes out.
    const bool changed = !Modified() || (userEdit && !IsUserEdited);
    ChangedOutsideUndo = true;
    if (userEdit)
        IsUserEdited = true;
    if (changed)
        emit StateChanged();
}

void TLeagueSession::SetModelConstants(std::optional<TModelConstants> constants)
{
    Model = std::move(constants);
    // Dropped so the next ModelFit refits with the new constants.
    Fit.reset();
}

const TModelConstants *TLeagueSession::ModelConstants() const
{
    // Null when no constants are set.
    return Model ? &*Model : nullptr;
}

const TModelFit *TLeagueSession::ModelFit() const
{
    if (!Model)
        return nullptr;
    // Fitted lazily and cached in a mutable member until the next refresh, a constants change or a
    // previous-season change. The fit also takes in the linked previous season.
    if (!Fit)
        Fit = FitScoreModel(LeagueRecord, MatchList, *Model, MaxRound + 1, nullptr,
                            PreviousSeason());
    return &*Fit;
}

std::optional<QString> TLeagueSession::LoadPreviousSeason()
{
    // Records the current name as read, even if reading fails, so the refresh does not retry the
    // same file each time.
    SetPreviousSeason(std::nullopt);
    PreviousProblem.reset();
    if (LeagueRecord.PreviousSeasonFile.isEmpty())
        return std::nullopt;
    const TLoaded<TPreviousSeasonFile> read
        = ReadPreviousSeason(PreviousSeasonPath(LeagueRecord.PreviousSeasonFile, CurrentFileName));
    if (!read) {
        PreviousProblem = read.Error().Text();
        // An unreadable file leaves no previous season, and the reason is returned.
        return PreviousProblem;
    }
    const TLoaded<TLinkedSeason> linked = LinkPreviousSeasonFile(read.Value(), LeagueRecord);
    if (!linked)
        PreviousProblem = linked.Error().Text();
    // Kept even without a team in common: a team renamed later may link it.
    SetPreviousSeason(read.Value());
    return PreviousProblem;
}

void TLeagueSession::SetPreviousSeason(std::optional<TPreviousSeasonFile> previous,
                                       TTeamAliases aliases)
{
    // Stores the name this season stands for; RefreshData reloads only when the league names a
    // different file.
    PreviousNamed = LeagueRecord.PreviousSeasonFile;
    Previous = std::move(previous);
    PreviousAliases = std::move(aliases);
    // The link and the fit depend on the season, so both are made again on next use.
    Linked.reset();
    LinkedKnown = false;
    Fit.reset();
}

const TLinkedSeason *TLeagueSession::PreviousSeason() const
{
    if (!Previous)
        return nullptr;
    // The link result is cached in mutable members, failure included: LinkedKnown with an empty
    // Linked returns null without linking again.
    if (!LinkedKnown) {
        const TLoaded<TLinkedSeason> linked
            = LinkPreviousSeasonFile(*Previous, LeagueRecord, PreviousAliases);
        Linked = linked ? std::optional<TLinkedSeason>(linked.Value()) : std::nullopt;
        LinkedKnown = true;
    }
    return Linked ? &*Linked : nullptr;
}

void TLeagueSession::Refresh()
{
    // The public refresh applies the policy; undo, redo and installs use the private form without
    // it.
    RefreshData(true);
}

void TLeagueSession::RefreshData(bool applyPolicy)
{
    // Every cache depends on ratings, teams or entries that the steps below change, so all are
    // dropped first.
    Fit.reset();
    Linked.reset();
    LinkedKnown = false;
    // Reload only when the named file differs from the one last read for.
    if (LeagueRecord.PreviousSeasonFile != PreviousNamed)
        LoadPreviousSeason();
    // Ratings and rating differences come before the policy, so a recalculation forecasts on the
    // new differences.
    RefreshRatings(LeagueRecord, MatchList);
    if (IsRecalcPending && applyPolicy) {
        TForecastAllResult result;
        const TRecalcPolicy applied = RunRecalcPolicy(result);
        // The program side hears only of a policy that did something.
        if (applied != TRecalcPolicy::Keep && Recalc.PolicyApplied)
            Recalc.PolicyApplied(applied, result);
    }
    // Cleared whenever the policy was allowed to run, even when it kept the forecasts.
    if (applyPolicy)
        IsRecalcPending = false;
    ComputePoints(LeagueRecord, MatchList);
    ComputeLeagueStats(LeagueRecord, MatchList, LeagueStats);
    // All three views are rebuilt lazily by Rows.
    ViewRowsBuilt = {};
    emit Refreshed();
}

// A linear scan by address gives the mutable entry, or null for any pointer no longer in the list.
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
    // An unknown entry gives a result marked as having no reference data, and nothing changes.
    if (!target) {
        TForecastResult none;
        none.NoReferenceData = true;
        return none;
    }
    // Alone, the forecast is a step of its own.
    const bool ownStep = !OpenChange;
    if (ownStep)
        BeginChange(Tr("Forecast"));
    const TMatchEntry was = *target;
    const TForecastResult result
        = kelvora::ForecastEntry(history, profiles, LeagueRecord, MatchList, *target);
    // Percentages that moved count as a change even when the result reports no reference data.
    const bool moved = was.HomeWinPct != target->HomeWinPct || was.DrawPct != target->DrawPct
        || was.AwayWinPct != target->AwayWinPct;
    // A forecast without reference data that left the percentages alone is not marked, so
    // EndChange drops its own step.
    if (!result.NoReferenceData || moved) {
        MarkChanged(true);
        emit EntryChanged(target);
    }
    if (ownStep)
        EndChange();
    return result;
}

bool TLeagueSession::Unforecast(const TMatchEntry *entry)
{
    TMatchEntry *target = FindEntry(entry);
    if (!target)
        return false;
    // As in ForecastEntry, a call inside a group joins the caller's step.
    const bool ownStep = !OpenChange;
    if (ownStep)
        BeginChange(Tr("Unforecast"));
    target->HomeWinPct = 0;
    target->DrawPct = 0;
    target->AwayWinPct = 0;
    MarkChanged(true);
    emit EntryChanged(target);
    if (ownStep)
        EndChange();
    return true;
}

TForecastAllResult TLeagueSession::RunRecalculation(const THistoryAccess &history,
                                                    const TProfileTable &profiles,
                                                    const TForecastEntryDone &entryDone)
{
    // The job forecasts every entry and reports progress through whatever the handler passes in.
    const TRecalcJob job = [&](const TForecastProgress &progress) {
        return ForecastAll(history, profiles, LeagueRecord, MatchList, progress, entryDone);
    };
    // The handler may run the job itself, for example with progress shown; without one it runs
    // directly with empty progress.
    return Recalc.RunRecalculation ? Recalc.RunRecalculation(job) : job({});
}

TRecalcPolicy TLeagueSession::RunRecalcPolicy(TForecastAllResult &result)
{
    // Without forecasts, or without a chooser on the program side, there is nothing to decide.
    if (!HasForecasts(MatchList) || !Recalc.ChoosePolicy)
        return TRecalcPolicy::Keep;
    const TRecalcPolicy policy = Recalc.ChoosePolicy();
    switch (policy) {
    case TRecalcPolicy::Recalculate:
        // A recalculation needs both the history and the profiles from the handler; without them
        // the forecasts are kept.
        if (!Recalc.History || !Recalc.Profiles)
            return TRecalcPolicy::Keep;
        result = RunRecalculation(*Recalc.History, *Recalc.Profiles, {});
        return policy;
    case TRecalcPolicy::Clear:
        kelvora::ClearForecasts(MatchList);
        return policy;
    // An Ask coming back from the chooser changes nothing here.
    case TRecalcPolicy::Ask:
    case TRecalcPolicy::Keep:
        break;
    }
    return TRecalcPolicy::Keep;
}

TForecastAllResult TLeagueSession::RecalculateForecasts(const THistoryAccess &history,
                                                        const TProfileTable &profiles,
                                                        const TForecastEntryDone &entryDone)
{
    // Without forecasts there is no step and an empty result comes back.
    if (!HasForecasts(MatchList))
        return {};
    // A user edit that does not itself set a pending recalculation.
    return Step(Tr("Recalculate Forecasts"), { true, false },
                [&] { return RunRecalculation(history, profiles, entryDone); });
}

void TLeagueSession::ClearForecasts()
{
    // Without forecasts no empty step is pushed.
    if (!HasForecasts(MatchList))
        return;
    Step(Tr("Clear Forecasts"), { true, false }, [&] { kelvora::ClearForecasts(MatchList); });
}

void TLeagueSession::ApplyRecalcPolicy()
{
    // Not done through Step, because a Keep must leave no step; the before state is taken by hand
    // instead.
    TLeagueData before = Snapshot();
    const bool userEditedBefore = IsUserEdited;
    TForecastAllResult result;
    const TRecalcPolicy applied = RunRecalcPolicy(result);
    if (applied == TRecalcPolicy::Keep)
        return;
    if (Recalc.PolicyApplied)
        Recalc.PolicyApplied(applied, result);
    // Read after the policy, which leaves the flag untouched, so it is still the flag from before.
    const bool pendingBefore = IsRecalcPending;
    // Without the policy, so it does not run a second time; ratings, points and rows are still
    // rebuilt.
    RefreshData(false);
    PushStep(applied == TRecalcPolicy::Clear ? Tr("Clear Forecasts") : Tr("Recalculate Forecasts"),
             std::move(before), { true, false }, userEditedBefore, pendingBefore);
}

void TLeagueSession::RebuildEntryRows()
{
    // The third view is left as built; only the score and forecast rows show percentages.
    for (TViewKind kind : { TViewKind::Scores, TViewKind::Forecasts })
        ViewRowsBuilt[std::size_t(kind)] = false;
}

const std::vector<TViewRow> &TLeagueSession::Rows(TViewKind kind) const
{
    const std::size_t k = std::size_t(kind);
    // Built on first request after a refresh or rebuild and kept in the mutable cache until then.
    if (!ViewRowsBuilt[k]) {
        ViewRows[k] = BuildViewRows(kind, LeagueRecord, MatchList);
        ViewRowsBuilt[k] = true;
    }
    return ViewRows[k];
}

int TLeagueSession::RowCount(TViewKind kind) const
{
    // Uses built rows when there are some; otherwise the rows are counted without building them.
    return ViewRowsBuilt[std::size_t(kind)] ? int(ViewRows[std::size_t(kind)].size())
                                            : ViewRowCount(kind, LeagueRecord, MatchList);
}

} // namespace kelvora
