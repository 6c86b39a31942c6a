/*
 * Checks TLeagueSession, the object through which a league is opened, edited, saved and closed.
 * The fixture writes a three-team league with a picture into a temporary folder, and each test
 * opens it in a fresh session; TSignalCount counts signals, and TPolicyCount answers and counts
 * the recalculation policy, with a callback that lets a test look at the session at the moment it
 * is asked. The tests follow the Modified and UserEdited flags through saves and failures, the
 * order of ratings, policy and points in a refresh, and undo and redo of every kind of change.
 * Recent files, view search and the stored policy value are checked at the end.
 */
#include "core/error.h"
#include "core/forecast/match_forecast.h"
#include "core/league/league_edits.h"
#include "core/league/league_file.h"
#include "core/session/league_refresh.h"
#include "core/session/league_session.h"
#include "core/session/recalc_policy.h"
#include "core/session/view_search.h"
#include "core/settings/recent_files.h"
#include "support/league_builder.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Counts the emissions of one signal.
struct TSignalCount
{
    // Each emission raises Count; the session is the context object, so the connection ends with
    // the session, and the lambda keeps this, so the counter must stay in place while the session
    // can emit.
    template<typename Signal> TSignalCount(TLeagueSession *session, Signal signal)
    {
        QObject::connect(session, signal, session, [this] { ++Count; });
    }
    int count() const { return Count; }
    int Count = 0;
};

// Counts the questions of the recalculation policy and answers `Answer`.
struct TPolicyCount
{
    int Asked = 0;
    TRecalcPolicy Answer = TRecalcPolicy::Keep;

    // Each call to ChoosePolicy counts, runs whenAsked if one was given, then answers Answer; the
    // handler keeps a pointer to this TPolicyCount, which must outlive its use.
    TRecalcHandler Handler(std::function<void()> whenAsked = {})
    {
        TRecalcHandler handler;
        handler.ChoosePolicy = [this, whenAsked] {
            ++Asked;
            if (whenAsked)
                whenAsked();
            return Answer;
        };
        return handler;
    }
};

// One QCoreApplication is made on the first call and kept for the process; argc and argv are
// static because Qt needs them valid for as long as the application object lives.
QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "league_session_test";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    return app;
}

struct TSessionFixture : ::testing::Test
{
    QTemporaryDir Dir;
    TLeague League = MakeLeague({ "Alpha", "Bravo", "Charlie" });
    // Alpha is 1, Bravo 2, Charlie 3: Charlie and Alpha drew 2–2, Alpha beat Bravo 3–0, Charlie
    // won 1–0 at Bravo, and Alpha v Charlie is still to be played. At 3/1/0 Alpha has 4 points.
    TMatchList Matches = MakeList(
        { Played(2, 3, 1, 2, 2), Played(1, 1, 2, 3, 0), Played(1, 2, 3, 0, 1), Upcoming(3, 1, 3) });
    QImage Picture { 4, 2, QImage::Format_RGB32 };

    void SetUp() override
    {
        App();
        ASSERT_TRUE(Dir.isValid());
        // UpdateId 7 lets later tests see whether it is kept or reset.
        League.Name = QStringLiteral("Session League");
        League.UpdateId = 7;
        Picture.fill(Qt::red);
    }

    QString Write(const QString &name)
    {
        const QString path = Dir.filePath(name);
        WriteLeagueFile(League, Matches, Picture, path);
        return path;
    }

    static QByteArray Bytes(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives empty bytes, so two such files would compare equal.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(TSessionFixture, OpenSaveAndCloseMoveTheFlagsAndTellObservers)
{
    const QString path = Write(QStringLiteral("league.kvl"));
    TLeagueSession session;
    TSignalCount replaced(&session, &TLeagueSession::LeagueReplaced);
    TSignalCount state(&session, &TLeagueSession::StateChanged);

    // Opening replaces the league once and starts unmodified.
    session.OpenFile(path);
    EXPECT_TRUE(session.IsOpen());
    EXPECT_EQ(session.FileName(), path);
    EXPECT_EQ(session.League().Name, League.Name);
    EXPECT_EQ(session.Matches().size(), 4u);
    EXPECT_FALSE(session.Modified());
    EXPECT_EQ(replaced.count(), 1);

    // League Setup changes the league, not the data the user edits.
    session.ApplySetup(session.League(), session.Picture());
    EXPECT_TRUE(session.Modified());
    EXPECT_FALSE(session.UserEdited());
    session.RenameTeam(1, QStringLiteral("Renamed"));
    EXPECT_TRUE(session.UserEdited());
    const int before = state.count();
    EXPECT_FALSE(session.RenameTeam(1, QStringLiteral("Renamed"))); // nothing new: no signal
    EXPECT_EQ(state.count(), before);

    // A save writes the user-edited flag into the file and clears both flags.
    session.Save();
    EXPECT_FALSE(session.Modified());
    EXPECT_FALSE(session.UserEdited());
    auto [read, list, picture, additionsProblem] = ReadLeagueFile(path).Value();
    EXPECT_TRUE(read.EditedAfterDownload);
    // The first save cleared UserEdited, so a second save writes the flag as false.
    session.Save();
    read = ReadLeagueFile(path).Value().League;
    EXPECT_FALSE(read.EditedAfterDownload);

    const QString other = Dir.filePath(QStringLiteral("other.kvl"));
    // Save As moves the session to the new name and writes the same bytes.
    session.SaveAs(other);
    EXPECT_EQ(session.FileName(), other);
    EXPECT_EQ(Bytes(other), Bytes(path));

    // Closing empties the session and replaces the league a second time; with no file left, Save
    // throws.
    session.Close();
    EXPECT_FALSE(session.IsOpen());
    EXPECT_TRUE(session.FileName().isEmpty());
    EXPECT_FALSE(session.Modified());
    EXPECT_EQ(replaced.count(), 2);
    EXPECT_THROW(session.Save(), ELeagueFile);
}

TEST_F(TSessionFixture, AFailedOpenLeavesTheOpenLeagueAsItWas)
{
    const QString path = Write(QStringLiteral("league.kvl"));
    const QString damaged = Dir.filePath(QStringLiteral("damaged.kvl"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the first 30 bytes, too short to hold the league.
        file.write(Bytes(path).left(30));
    }
    TLeagueSession session;
    session.OpenFile(path);
    session.RenameTeam(1, QStringLiteral("Renamed"));
    // Counting starts after the good open, so only the failed opens could add to it.
    TSignalCount replaced(&session, &TLeagueSession::LeagueReplaced);
    EXPECT_THROW(session.OpenFile(damaged), ELeagueFile);
    EXPECT_THROW(session.OpenFile(Dir.filePath(QStringLiteral("missing.kvl"))), ELeagueFile);
    EXPECT_EQ(replaced.count(), 0);
    EXPECT_EQ(session.FileName(), path);
    // The rename made before the failures is still pending.
    EXPECT_TRUE(session.Modified());
    EXPECT_EQ(session.Matches().size(), 4u);
}

TEST_F(TSessionFixture, AFailedSaveKeepsTheFlagsAndSaveAsKeepsTheNewName)
{
    const QString path = Write(QStringLiteral("league.kvl"));
    TLeagueSession session;
    session.OpenFile(path);
    session.RenameTeam(1, QStringLiteral("Renamed"));
    const QString nowhere = Dir.filePath(QStringLiteral("no-such-folder/league.kvl"));
    // The path points into a folder that does not exist.
    EXPECT_THROW(session.SaveAs(nowhere), ELeagueFile);
    EXPECT_TRUE(session.Modified());
    EXPECT_TRUE(session.UserEdited());
    // The new name is kept though the write failed, while both flags stay set, so the changes are
    // not taken as saved.
    EXPECT_EQ(session.FileName(), nowhere);
}

TEST_F(TSessionFixture, NewLeagueIsUnnamedEditedAndModified)
{
    TLeagueSession session;
    session.New(League, MakeList({ Upcoming(1, 1, 2) }), Picture);
    EXPECT_TRUE(session.IsOpen());
    EXPECT_TRUE(session.UnnamedLeague());
    EXPECT_TRUE(session.Modified());
    EXPECT_TRUE(session.UserEdited());
    // The fixture's UpdateId of 7 is reset to 0.
    EXPECT_EQ(session.League().UpdateId, 0);
    EXPECT_TRUE(session.FileName().isEmpty());
    // A league without a file name cannot be saved in place.
    EXPECT_THROW(session.Save(), ELeagueFile);
    const QString path = Dir.filePath(QStringLiteral("new.kvl"));
    session.SaveAs(path);
    EXPECT_FALSE(session.UnnamedLeague());
    EXPECT_FALSE(session.Modified());
}

TEST_F(TSessionFixture, TheWebUpdateKeepsTheLeaguesOwnSettings)
{
    TLeague downloaded = MakeLeague({ "One", "Two", "Three", "Four" });
    downloaded.Name = QStringLiteral("Downloaded");
    downloaded.WinPoints = 2;
    TMatchList downloadedMatches = MakeList({ Played(1, 1, 4, 1, 0) });
    QImage downloadedPicture(2, 2, QImage::Format_RGB32);
    downloadedPicture.fill(Qt::green);
    const QString path = Dir.filePath(QStringLiteral("update.kvl"));
    TWriteOptions stamp;
    stamp.StampDownloadDate = true;
    // Stamped as a download; no Today is set, and the merged dates below match the current date.
    WriteLeagueFile(downloaded, downloadedMatches, downloadedPicture, path, stamp);

    TLeague previous = League;
    previous.NoDraws = true;
    auto [merged, mergedMatches, mergedPicture, additionsProblem] = ReadLeagueFile(path).Value();
    // The merge keeps the previous league's name, update id, win points, no-draw rule and picture,
    // and takes the teams and download date from the download; the matches stay as read.
    MergeKeptLeague(previous, Picture, merged, mergedPicture);

    EXPECT_EQ(merged.Name, League.Name);
    EXPECT_EQ(merged.UpdateId, 7);
    EXPECT_EQ(merged.WinPoints, League.WinPoints);
    EXPECT_TRUE(merged.NoDraws);
    EXPECT_EQ(merged.TeamCount, 4);
    EXPECT_EQ(merged.Teams[4].Name, QStringLiteral("Four"));
    // The download date is the stamp the update wrote: today's.
    EXPECT_EQ(merged.DownloadDay, QDate::currentDate().day());
    EXPECT_EQ(merged.DownloadYear, QDate::currentDate().year());
    EXPECT_EQ(mergedPicture, Picture);
    EXPECT_EQ(mergedMatches.size(), 1u);
}

TEST_F(TSessionFixture, RefreshRunsThePolicyBetweenRatingsAndPoints)
{
    // Forecast entries get percentages, so there is something a recalculation could move.
    for (TMatchEntry &e : Matches) {
        if (e.IsForecast())
            e.HomeWinPct = 40, e.DrawPct = 35, e.AwayWinPct = 25;
    }
    const QString path = Write(QStringLiteral("league.kvl"));
    TLeagueSession session;
    TPolicyCount policy;
    session.SetRecalcHandler(policy.Handler());
    session.OpenFile(path);
    session.Refresh();
    EXPECT_EQ(policy.Asked, 0); // opening and refreshing move no forecasts
    EXPECT_FALSE(session.RecalcPending());

    TLeagueSession again;
    TPolicyCount policyOnAgain;
    // Alpha's rating right after opening, read from a separate session.
    const double ratingBefore = [&] {
        TLeagueSession opened;
        opened.OpenFile(path);
        return opened.League().Teams[1].Rating;
    }();
    double ratingSeen = 0.0;
    int pointsSeen = -1;
    // At the moment the policy is asked the session has new ratings but not yet new points.
    again.SetRecalcHandler(policyOnAgain.Handler([&] {
        // The ratings are new, the points not yet.
        ratingSeen = again.League().Teams[1].Rating;
        pointsSeen = again.League().Teams[1].Points;
    }));
    again.OpenFile(path);
    EXPECT_EQ(again.League().Teams[1].Points, 4); // a win and a draw at 3/1/0
    // Alpha's 2–0 win over Bravo changes ratings, so this session's policy is asked once; the
    // first session's handler is never called.
    again.AddEntry(Played(4, 1, 2, 2, 0));
    EXPECT_EQ(policyOnAgain.Asked, 1);
    EXPECT_EQ(policy.Asked, 0);
    EXPECT_FALSE(again.RecalcPending());
    EXPECT_NE(ratingSeen, ratingBefore);
    EXPECT_EQ(ratingSeen, again.League().Teams[1].Rating);
    EXPECT_EQ(pointsSeen, 4);
    // After the policy the points include the win: 4 + 3 = 7.
    EXPECT_EQ(again.League().Teams[1].Points, 7);
    // Undo brings back the old points without asking the policy again.
    again.UndoStack().undo();
    EXPECT_EQ(policyOnAgain.Asked, 1);
    EXPECT_EQ(again.League().Teams[1].Points, 4);

    // The session's refresh is the refresh the command-line tool runs.
    TLeague league = League;
    TMatchList matches = Matches;
    RefreshLeague(league, matches);
    // The file refreshed by RefreshLeague must give the undone session's points, ratings and list.
    auto [fromFile, fileMatches, picture, additionsProblem] = ReadLeagueFile(path).Value();
    RefreshLeague(fromFile, fileMatches);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(again.League().Teams[k].Points, fromFile.Teams[k].Points);
        EXPECT_EQ(again.League().Teams[k].Rating, fromFile.Teams[k].Rating);
    }
    EXPECT_EQ(again.Matches(), fileMatches);
    // Three played entries; the views show three teams, three scores and one forecast.
    EXPECT_EQ(again.Stats().PlayedCount, 3);
    EXPECT_EQ(again.Rows(TViewKind::Teams).size(), 3u);
    EXPECT_EQ(again.Rows(TViewKind::Scores).size(), 3u);
    EXPECT_EQ(again.Rows(TViewKind::Forecasts).size(), 1u);
}

TEST_F(TSessionFixture, UnforecastClearsOnlyTheNamedEntry)
{
    // Two identical forecasts, so only the address tells them apart.
    Matches = MakeList({ Upcoming(3, 1, 2), Upcoming(3, 1, 2) });
    for (TMatchEntry &e : Matches) {
        e.HomeWinPct = 50;
        e.DrawPct = 30;
        e.AwayWinPct = 20;
    }
    TLeagueSession session;
    session.New(League, Matches, Picture);
    // Saved first so that the change below shows as Modified.
    session.SaveAs(Dir.filePath(QStringLiteral("twins.kvl")));
    TSignalCount changed(&session, &TLeagueSession::EntryChanged);
    const TMatchEntry *first = &*session.Matches().begin();
    EXPECT_TRUE(session.Unforecast(first));
    EXPECT_TRUE(session.Modified());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(session.Matches().begin()->HasPercentages());
    EXPECT_TRUE(std::next(session.Matches().begin())->HasPercentages());
    // An entry outside the list is not found: nothing changes and false is returned.
    TMatchEntry stranger;
    EXPECT_FALSE(session.Unforecast(&stranger));
}

namespace {

std::vector<TMatchEntry> ListOf(const TLeagueSession &session)
{
    return { session.Matches().begin(), session.Matches().end() };
}

// Compares the list, picture, team count, league name and win points, and each slot's name and
// place; ratings and points are left out.
bool SameData(const TLeagueSession &session, const TLeagueData &data)
{
    if (ListOf(session) != data.Matches || session.Picture() != data.Picture
        || session.League().TeamCount != data.League.TeamCount
        || session.League().Name != data.League.Name
        || session.League().WinPoints != data.League.WinPoints)
        return false;
    for (int k = 1; k <= MaxTeams; ++k) {
        if (session.League().Teams[k].Name != data.League.Teams[k].Name
            || session.League().Teams[k].Position != data.League.Teams[k].Position)
            return false;
    }
    return true;
}

// A snapshot of the session's data in the shape SameData compares against.
TLeagueData DataOf(const TLeagueSession &session)
{
    return { session.League(), ListOf(session), session.Picture() };
}

} // namespace

// Every kind of change: undo puts back the data as saved and clears Modified,
// redo brings the change back, the menu text names it, and neither asks for a
// recalculation again.
namespace {

// The session's rows of each view are those BuildViewRows gives for the
// league as it stands, however often they were asked for before.
void ExpectRowsOfTheLeague(const TLeagueSession &session)
{
    // RowCount is asked before and after Rows, so a count given before the rows were built must
    // agree with them.
    for (TViewKind kind : { TViewKind::Teams, TViewKind::Scores, TViewKind::Forecasts }) {
        SCOPED_TRACE(int(kind));
        const std::vector<TViewRow> expected
            = BuildViewRows(kind, session.League(), session.Matches());
        EXPECT_EQ(session.RowCount(kind), int(expected.size()));
        const std::vector<TViewRow> &rows = session.Rows(kind);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].Entry, expected[r].Entry);
            EXPECT_EQ(rows[r].Cells, expected[r].Cells);
        }
        EXPECT_EQ(session.RowCount(kind), int(expected.size()));
    }
}

} // namespace

TEST_F(TSessionFixture, EveryChangeUndoesAndRedoesWithModifiedAndRecalculation)
{
    struct TCase
    {
        const char *Text;
        bool Recalc;
        bool UserEdit;
        std::function<void(TLeagueSession &)> Change;
    };
    // Returns the first played entry, or null when there is none.
    auto first = [](TLeagueSession &s) {
        for (const TMatchEntry &e : s.Matches()) {
            if (e.IsPlayed())
                return &e;
        }
        return static_cast<const TMatchEntry *>(nullptr);
    };
    // Returns the first forecast, or null when there is none.
    auto forecastEntry = [](TLeagueSession &s) {
        for (const TMatchEntry &e : s.Matches()) {
            if (e.IsForecast())
                return &e;
        }
        return static_cast<const TMatchEntry *>(nullptr);
    };
    // Each case gives the undo text expected, whether the change calls for recalculation and
    // whether it counts as a user edit.
    const std::vector<TCase> cases = {
        { "Add Team", false, true, [](TLeagueSession &s) { s.AddTeam(QStringLiteral("Delta")); } },
        { "Rename Team", false, true,
          [](TLeagueSession &s) { s.RenameTeam(2, QStringLiteral("bravo")); } },
        { "Delete 2 Teams", true, true,
          [](TLeagueSession &s) {
              // Deleting Alpha and Charlie removes every entry, the forecast included, so no
              // forecast is left to ask about.
              s.DeleteTeams({ 1, 3 });
          } },
        { "Add Score", true, true, [](TLeagueSession &s) { s.AddEntry(Played(4, 2, 1, 1, 1)); } },
        { "Add Forecast", false, true, [](TLeagueSession &s) { s.AddEntry(Upcoming(4, 2, 1)); } },
        { "Edit Score", true, true,
          [first](TLeagueSession &s) {
              TMatchEntry values = *first(s);
              values.AwayGoals = 5;
              ASSERT_TRUE(s.EditEntry(first(s), values));
          } },
        // A forecast that gets its result is a new played match.
        { "Edit Forecast", true, true,
          [forecastEntry](TLeagueSession &s) {
              // Giving the forecast a 1–0 result turns it into a played match, which changes
              // ratings.
              TMatchEntry values = *forecastEntry(s);
              values.HomeGoals = 1;
              values.AwayGoals = 0;
              ASSERT_TRUE(s.EditEntry(forecastEntry(s), values));
          } },
        { "Delete Forecast", false, true,
          [forecastEntry](TLeagueSession &s) { s.DeleteEntries({ forecastEntry(s) }); } },
        { "Delete Score", true, true,
          [first](TLeagueSession &s) { s.DeleteEntries({ first(s) }); } },
        { "League Setup", true, false,
          [](TLeagueSession &s) {
              TLeague changed = s.League();
              changed.DrawPoints = 2;
              changed.Name = QStringLiteral("Renamed");
              QImage white(90, 45, QImage::Format_RGB32);
              white.fill(Qt::white);
              // Draw points change along with the name and picture: a recalculation, but no user
              // edit.
              s.ApplySetup(changed, white);
          } },
        { "League Setup", false, false,
          [](TLeagueSession &s) {
              // Only the name changes, so nothing is recalculated.
              TLeague changed = s.League();
              changed.Name = QStringLiteral("Renamed");
              s.ApplySetup(changed, s.Picture());
          } },
        { "Unforecast", false, true,
          [forecastEntry](TLeagueSession &s) {
              // BeginChange and EndChange group what happens between them into one step named by
              // the text.
              s.BeginChange(QStringLiteral("Unforecast"));
              s.Unforecast(forecastEntry(s));
              s.EndChange();
          } },
    };
    // Charlie–Alpha 2–2, Alpha–Bravo 3–0 and the forecast Alpha v Charlie.
    Matches = MakeList({ Played(2, 3, 1, 2, 2), Played(1, 1, 2, 3, 0), Upcoming(3, 1, 3) });
    for (TMatchEntry &e : Matches) {
        if (e.IsForecast())
            e.HomeWinPct = 40, e.DrawPct = 35, e.AwayWinPct = 25;
    }
    const QString path = Write(QStringLiteral("undo.kvl"));
    // Each case opens the same file in a fresh session, so no case sees another's changes.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        TLeagueSession session;
        TPolicyCount policy;
        session.SetRecalcHandler(policy.Handler());
        session.OpenFile(path);
        const TLeagueData saved = DataOf(session);
        TSignalCount restored(&session, &TLeagueSession::DataRestored);
        TSignalCount refreshed(&session, &TLeagueSession::Refreshed);
        ExpectRowsOfTheLeague(session);

        c.Change(session);
        ExpectRowsOfTheLeague(session);
        EXPECT_EQ(session.UndoStack().undoText(), QString::fromUtf8(c.Text));
        EXPECT_TRUE(session.Modified());
        EXPECT_EQ(session.UserEdited(), c.UserEdit);
        // The policy is asked while forecasts are left to recalculate.
        EXPECT_EQ(policy.Asked, c.Recalc && HasForecasts(session.Matches()) ? 1 : 0);
        EXPECT_FALSE(SameData(session, saved));
        EXPECT_FALSE(session.RecalcPending());
        // The step refreshed the data itself; a forecast-only change tells its entries.
        EXPECT_EQ(refreshed.count(), QByteArray(c.Text) == "Unforecast" ? 0 : 1);
        // The state after the step, as the refresh left it.
        const TLeagueData changed = DataOf(session);

        // Undo and redo put back their state exactly and leave nothing pending.
        session.UndoStack().undo();
        // Undo emits DataRestored once and brings back the opened state with both flags cleared.
        EXPECT_EQ(restored.count(), 1);
        EXPECT_TRUE(SameData(session, saved));
        ExpectRowsOfTheLeague(session);
        EXPECT_FALSE(session.Modified());
        EXPECT_FALSE(session.UserEdited());
        EXPECT_FALSE(session.RecalcPending());

        // Redo brings back the changed state without asking the policy a second time.
        session.UndoStack().redo();
        EXPECT_EQ(policy.Asked, c.Recalc && HasForecasts(session.Matches()) ? 1 : 0);
        EXPECT_TRUE(SameData(session, changed));
        ExpectRowsOfTheLeague(session);
        EXPECT_TRUE(session.Modified());
        EXPECT_EQ(session.UserEdited(), c.UserEdit);
        EXPECT_FALSE(session.RecalcPending());
    }
}

// The recalculation policy runs once, after the change; undo brings back the
// forecasts as they were before it, redo the state the policy left, and neither
// runs the policy again.
TEST_F(TSessionFixture, UndoAndRedoRestoreForecastsWithoutTheRecalculationPolicy)
{
    // The forecasts are Bravo v Charlie and Alpha v Delta.
    Matches = MakeList(
        { Played(2, 3, 1, 2, 2), Played(1, 1, 2, 3, 0), Upcoming(3, 2, 3), Upcoming(3, 1, 4) });
    League = MakeLeague({ "Alpha", "Bravo", "Charlie", "Delta" });
    for (TMatchEntry &e : Matches) {
        if (e.IsForecast())
            e.HomeWinPct = 40, e.DrawPct = 35, e.AwayWinPct = 25;
    }
    TLeagueSession session;
    TPolicyCount clearForecasts;
    clearForecasts.Answer = TRecalcPolicy::Clear;
    session.SetRecalcHandler(clearForecasts.Handler());
    session.OpenFile(Write(QStringLiteral("forecasts.kvl")));
    const TLeagueData before = DataOf(session);
    // A reference to the counter, so each check reads its current value.
    const int &policyRuns = clearForecasts.Asked;

    session.DeleteTeams({ 1 }); // Alpha has results: the forecasts left need recalculating
    EXPECT_FALSE(session.RecalcPending());
    EXPECT_EQ(policyRuns, 1);
    // Deleting Alpha drops both played entries and Alpha v Delta, leaving Bravo v Charlie, whose
    // percentages the Clear answer removed.
    ASSERT_EQ(session.Matches().size(), 1u);
    EXPECT_FALSE(session.Matches().begin()->HasPercentages());
    const TLeagueData after = DataOf(session);

    session.UndoStack().undo();
    EXPECT_FALSE(session.RecalcPending());
    EXPECT_EQ(policyRuns, 1);
    EXPECT_TRUE(SameData(session, before));
    int withPercentages = 0;
    for (const TMatchEntry &e : session.Matches())
        withPercentages += e.HasPercentages() ? 1 : 0;
    // Both forecasts have their percentages again.
    EXPECT_EQ(withPercentages, 2);

    session.UndoStack().redo();
    EXPECT_FALSE(session.RecalcPending());
    EXPECT_EQ(policyRuns, 1);
    EXPECT_TRUE(SameData(session, after));
}

TEST_F(TSessionFixture, DeletingTeamsWithoutResultsAsksNoRecalculation)
{
    struct TCase
    {
        const char *Name;
        std::vector<int> Places;
        std::vector<int> Deleted;
        bool Recalc;
    };
    // Alpha, Bravo and Charlie have results; Delta and Echo none.
    const TCase cases[] = {
        { "no places", {}, { 4 }, false },
        { "no places, two teams", {}, { 5, 4 }, false },
        { "a team with results", {}, { 4, 2 }, true },
        { "last place closes no gap", { 1, 2, 3, 4, 5 }, { 5 }, false },
        // The places below the team move up, and so do their starting ratings.
        { "a place above others", { 4, 2, 3, 1, 5 }, { 4 }, true },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        League = MakeLeague({ "Alpha", "Bravo", "Charlie", "Delta", "Echo" });
        // An empty Places leaves the places as MakeLeague set them.
        for (std::size_t k = 0; k < c.Places.size(); ++k)
            League.Teams[int(k) + 1].Position = quint16(c.Places[k]);
        // The forecast of Alpha and Charlie outlives every deletion, so that the
        // policy has something to be asked about.
        Matches = MakeList(
            { Played(1, 1, 2, 1, 0), Played(1, 3, 1, 0, 0), Upcoming(2, 2, 3), Upcoming(2, 1, 3) });
        for (TMatchEntry &e : Matches) {
            if (e.IsForecast())
                e.HomeWinPct = 40, e.DrawPct = 35, e.AwayWinPct = 25;
        }
        TLeagueSession session;
        TPolicyCount policy;
        session.SetRecalcHandler(policy.Handler());
        session.OpenFile(Write(QStringLiteral("delete.kvl")));
        // The numbers refer to the league as opened.
        session.DeleteTeams(c.Deleted);
        EXPECT_EQ(policy.Asked, c.Recalc ? 1 : 0);
    }
}

TEST_F(TSessionFixture, TheNoDrawRuleIsRefusedWhileTheLeagueHoldsDraws)
{
    TLeagueSession session;
    // The fixture holds one draw, Charlie v Alpha 2–2.
    session.OpenFile(Write(QStringLiteral("draws.kvl")));
    TLeague noDraws = session.League();
    noDraws.NoDraws = true;
    try {
        session.ApplySetup(noDraws, session.Picture());
        ADD_FAILURE() << "accepted";
    } catch (const ELeagueLimit &error) {
        EXPECT_TRUE(error.Message.contains(QStringLiteral("1 drawn result")))
            << error.Message.toStdString();
    }
    // The refused setup leaves the rule unset and adds no undo step.
    EXPECT_FALSE(session.League().NoDraws);
    EXPECT_EQ(session.UndoStack().count(), 0);

    // Without drawn results the rule is taken.
    const TMatchEntry *draw = nullptr;
    // The loop keeps the last draw found; there is only one.
    for (const TMatchEntry &e : session.Matches()) {
        if (e.IsPlayed() && e.HomeGoals == e.AwayGoals)
            draw = &e;
    }
    ASSERT_TRUE(draw);
    session.DeleteEntries({ draw });
    // The same setup is now accepted.
    session.ApplySetup(noDraws, session.Picture());
    EXPECT_TRUE(session.League().NoDraws);
}

TEST_F(TSessionFixture, UndoHistoryBelongsToOneLeague)
{
    const QString path = Write(QStringLiteral("history.kvl"));
    TLeagueSession session;
    session.OpenFile(path);
    session.AddTeam(QStringLiteral("Delta"));
    session.SaveAs(path);
    EXPECT_FALSE(session.Modified());
    session.UndoStack().undo(); // before the save: modified again
    EXPECT_TRUE(session.Modified());
    // Redo returns to the saved state, so Modified clears again.
    session.UndoStack().redo();
    EXPECT_FALSE(session.Modified());

    // Opening a file, even the same one, starts an empty history.
    session.OpenFile(path);
    EXPECT_EQ(session.UndoStack().count(), 0);
    session.AddTeam(QStringLiteral("Echo"));
    // New drops the history of the Echo addition.
    session.New(League, {}, Picture);
    EXPECT_EQ(session.UndoStack().count(), 0);
    session.AddTeam(QStringLiteral("Foxtrot"));
    session.UndoStack().undo();
    EXPECT_TRUE(session.Modified()); // a new league has never been saved
    // Close empties the history and clears Modified.
    session.Close();
    EXPECT_EQ(session.UndoStack().count(), 0);
    EXPECT_FALSE(session.Modified());
}

TEST_F(TSessionFixture, RefusedAndEmptyChangesLeaveNoStep)
{
    // Every change here is refused or changes nothing, and none may leave a step: the league is
    // full, the rename repeats the name, round 0 is refused, and the stranger is in no list, so
    // the Begin/End pair groups nothing.
    TLeagueSession session;
    session.New(MakeNumberedLeague(MaxTeams), {}, Picture);
    EXPECT_THROW(session.AddTeam(QStringLiteral("61")), ELeagueLimit);
    EXPECT_FALSE(session.RenameTeam(1, QStringLiteral("1")));
    EXPECT_THROW(session.AddEntry(Upcoming(0, 1, 2)), ELeagueLimit);
    session.BeginChange(QStringLiteral("Unforecast"));
    TMatchEntry stranger;
    session.Unforecast(&stranger);
    session.EndChange();
    TMatchEntry values = Upcoming(1, 1, 2);
    EXPECT_FALSE(session.EditEntry(&stranger, values));
    EXPECT_EQ(session.UndoStack().count(), 0);
    EXPECT_EQ(session.League().TeamCount, MaxTeams);
}

struct TRecentCase
{
    const char *Name;
    int Max;
    std::vector<const char *> Before;
    const char *Opened;
    std::vector<const char *> After;
};

TEST(RecentFiles, AddRecentFileRules)
{
    // Each case gives a maximum, the list before, the file opened and the list expected, top
    // first.
    const TRecentCase cases[] = {
        { "new file on top, oldest drops", 3, { "A", "B", "C" }, "D", { "D", "A", "B" } },
        { "known file moves up", 3, { "D", "A", "B" }, "B", { "B", "D", "A" } },
        { "first file", 4, {}, "A", { "A" } },
        { "room left", 4, { "A", "B" }, "C", { "C", "A", "B" } },
        { "nothing kept", 0, {}, "A", {} },
        { "max lowered below depth", 2, { "A", "B", "C", "E" }, "D", { "D", "A" } },
        { "letter case makes another file",
          3,
          { "/x/a.kvl" },
          "/x/A.kvl",
          { "/x/A.kvl", "/x/a.kvl" } },
        { "top stays top", 3, { "A", "B" }, "A", { "A", "B" } },
    };
    for (const TRecentCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TPreferences prefs;
        prefs.MRUMax = quint16(c.Max);
        prefs.MRUDepth = quint16(c.Before.size());
        // MRU is indexed from 1 to MRUDepth.
        for (std::size_t i = 0; i < c.Before.size(); ++i)
            prefs.MRU[i + 1] = TMRUItem { QString::fromUtf8(c.Before[i]), QStringLiteral("old") };
        AddRecentFile(prefs, QString::fromUtf8(c.Opened), QStringLiteral("League"));
        ASSERT_EQ(prefs.MRUDepth, c.After.size());
        for (std::size_t i = 0; i < c.After.size(); ++i)
            EXPECT_EQ(prefs.MRU[i + 1].FileName, QString::fromUtf8(c.After[i])) << i;
        // The top entry carries the league name given, even for a file known under another.
        if (!c.After.empty()) {
            EXPECT_EQ(prefs.MRU[1].LeagueName, QStringLiteral("League"));
        }
    }
}

TEST(RecentFiles, RemoveMovesTheRestUp)
{
    TPreferences prefs;
    prefs.MRUMax = 4;
    // Each addition goes on top, so C, B, A leaves A, B, C.
    for (const char *name : { "C", "B", "A" })
        AddRecentFile(prefs, QString::fromUtf8(name), QString::fromUtf8(name));
    // Removing number 2, B, moves C up and empties slot 3.
    RemoveRecentFile(prefs, 2);
    ASSERT_EQ(prefs.MRUDepth, 2);
    EXPECT_EQ(prefs.MRU[1].FileName, QStringLiteral("A"));
    EXPECT_EQ(prefs.MRU[2].FileName, QStringLiteral("C"));
    EXPECT_TRUE(prefs.MRU[3].FileName.isEmpty());
    // A number past the depth and 0 are both ignored.
    RemoveRecentFile(prefs, 5);
    RemoveRecentFile(prefs, 0);
    EXPECT_EQ(prefs.MRUDepth, 2);
}

TEST(ViewSearch, MatchesJoinedCellsWithLetterCase)
{
    // FillIndex differs from each row's place in the vector, and the results are FillIndex values.
    std::vector<TViewRow> rows(3);
    rows[0].Cells = { QStringLiteral("Alpha"), QStringLiteral("3") };
    rows[0].FillIndex = 0;
    rows[1].Cells = { QStringLiteral("Bravo"), QStringLiteral("1") };
    rows[1].FillIndex = 2;
    rows[2].Cells = { QStringLiteral("alpha"), QStringLiteral("0") };
    rows[2].FillIndex = 1;
    // The search is case sensitive: "Alpha" misses "alpha".
    EXPECT_EQ(FindViewRows(rows, QStringLiteral("Alpha")), std::vector<int>({ 0 }));
    // "lpha" matches rows 0 and 2, reported by their FillIndex 0 and 1.
    EXPECT_EQ(FindViewRows(rows, QStringLiteral("lpha")), std::vector<int>({ 0, 1 }));
    // Across cells, as the row reads on screen.
    EXPECT_EQ(FindViewRows(rows, QStringLiteral("Bravo 1")), std::vector<int>({ 2 }));
    // An empty search finds nothing.
    EXPECT_TRUE(FindViewRows(rows, QString()).empty());
}

TEST(RecalcPolicy, StoredValuesMapToPolicies)
{
    // A stored value past the known ones, here 9, gives Keep.
    const std::pair<int, TRecalcPolicy> cases[] = { { 0, TRecalcPolicy::Keep },
                                                    { 1, TRecalcPolicy::Recalculate },
                                                    { 2, TRecalcPolicy::Clear },
                                                    { 3, TRecalcPolicy::Ask },
                                                    { 9, TRecalcPolicy::Keep } };
    for (const auto &[stored, policy] : cases)
        EXPECT_EQ(RecalcPolicy(quint8(stored)), policy) << stored;
}

} // namespace

// Clearing, recalculating and unforecasting are steps of their own: each is
// undone alone and names itself in the Edit menu.
TEST_F(TSessionFixture, ForecastChangesAreUndoStepsOfTheirOwn)
{
    for (TMatchEntry &e : Matches) {
        if (e.IsForecast())
            e.HomeWinPct = 40, e.DrawPct = 35, e.AwayWinPct = 25;
    }
    TLeagueSession session;
    TPolicyCount policy;
    // With Clear, ApplyRecalcPolicy clears the forecasts, as the last case shows.
    policy.Answer = TRecalcPolicy::Clear;
    session.SetRecalcHandler(policy.Handler());
    session.OpenFile(Write(QStringLiteral("steps.kvl")));
    const TLeagueData saved = DataOf(session);
    const auto forecast = [&session] {
        for (const TMatchEntry &e : session.Matches()) {
            if (e.IsForecast())
                return &e;
        }
        return static_cast<const TMatchEntry *>(nullptr);
    };

    // Empty history and profile tables give no reference data for a forecast.
    const THistoryAccess noHistory;
    const TProfileTable profiles;
    struct TCase
    {
        const char *Text;
        std::function<void()> Change;
    };
    const TCase cases[] = {
        { "Clear Forecasts", [&] { session.ClearForecasts(); } },
        { "Unforecast", [&] { EXPECT_TRUE(session.Unforecast(forecast())); } },
        // Without reference data the recalculation clears what it cannot forecast.
        { "Recalculate Forecasts",
          [&] { EXPECT_EQ(session.RecalculateForecasts(noHistory, profiles).Recomputed, 1); } },
        { "Clear Forecasts", [&] { session.ApplyRecalcPolicy(); } },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        c.Change();
        // One step per case, since each case ends by clearing the history.
        EXPECT_EQ(session.UndoStack().count(), 1);
        EXPECT_EQ(session.UndoStack().undoText(), QString::fromUtf8(c.Text));
        EXPECT_FALSE(forecast()->HasPercentages());
        EXPECT_TRUE(session.Modified());
        // Undo restores the percentages and the unmodified state.
        session.UndoStack().undo();
        EXPECT_TRUE(SameData(session, saved));
        EXPECT_TRUE(forecast()->HasPercentages());
        EXPECT_FALSE(session.Modified());
        session.UndoStack().clear();
    }
    // Without forecasts there is nothing to clear and no step.
    session.ClearForecasts();
    // The second call finds no percentages left, so it adds no step.
    session.ClearForecasts();
    EXPECT_EQ(session.UndoStack().count(), 1);
}
