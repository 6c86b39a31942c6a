// One edit of a league at the model's limits (60 teams, 3600 entries, the later
// half still to be played and forecast) in the shown main window, in process
// (offscreen): the session's change, then the refresh of the three views and
// the header that every editing command ends with. A played match's change
// also runs the forecast recalculation (policy "recalculate", its progress
// window included); a team's rename does not.
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/view_model.h"
#include "core/league/league_file.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kelvora;

namespace {

// Half the teams give one match per round, so in every round each team plays exactly once.
constexpr int Teams = MaxTeams;
constexpr int MatchesPerRound = Teams / 2;

// Writes a league file with every possible entry. Entry i falls in round i / MatchesPerRound, and
// its date moves forward one day per round: round 29 gives day 2, month 2, year 2014, and the year
// changes every 336 rounds. Entries in the first half get goals, so they are played. The others
// get percentages that sum to 100, so they are forecast entries. For example, i = 1805 gives 45,
// 30 and 25.
void WriteHalfForecastLeague(const QString &path)
{
    TLeague league;
    league.Name = QStringLiteral("Benchmark League");
    league.TeamCount = Teams;
    for (int k = 1; k <= Teams; ++k) {
        league.Teams[k].Name = QStringLiteral("Team number %1 of the league").arg(k);
        league.Teams[k].Position = quint16(k);
    }
    TMatchList list;
    for (int i = 0; i < MaxEntries; ++i) {
        const int round = i / MatchesPerRound;
        const int slot = i % MatchesPerRound;
        // Circle method: team Teams stays home in slot 0, and the others turn one place a round.
        // Slot s pairs circle(s) with circle(Teams - 1 - s), so the two places of a round never
        // meet twice.
        const auto circle = [&](int place) { return (place + round) % (Teams - 1) + 1; };
        TMatchEntry e;
        e.Day = quint16(1 + round % 28);
        e.Month = quint16(1 + round / 28 % 12);
        e.Year = quint16(2014 + round / 336);
        e.Round = quint16(round + 1);
        e.HomeTeam = quint16(slot == 0 ? Teams : circle(slot));
        e.AwayTeam = quint16(circle(Teams - 1 - slot));
        if (i < MaxEntries / 2) {
            e.HomeGoals = quint16((i * 7 + round) % 4);
            e.AwayGoals = quint16((i * 5 + round * 3) % 3);
        } else {
            e.HomeWinPct = quint16(40 + i % 20);
            e.DrawPct = 30;
            e.AwayWinPct = quint16(100 - e.HomeWinPct - e.DrawPct);
        }
        list.Append(e);
    }
    WriteLeagueFile(league, list, QImage(), path);
}

// Runs in a private temporary folder with its own settings file, so the user's preferences are
// neither read nor changed. Each iteration makes one edit through the session. The Forecasts row
// count is then checked against MaxEntries / 2, the number of forecast entries written. The run
// stops with an error if the refresh left that view empty.
void Edit(benchmark::State &state, bool playedMatch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("half.kvl"));
    WriteHalfForecastLeague(path);
    QSettings settings(dir.filePath(QStringLiteral("kelvora.ini")), QSettings::IniFormat);
    TMainFormOptions options;
    options.Settings = &settings;
    options.ReferenceDataPath = QStringLiteral(KELVORA_DATA_DIR "/kelvora.dat");
    TMainForm form(options);
    form.show();
    // Showing the window reads the preferences from the settings.
    form.Preferences().FCastRecalc = TRecalcPolicy::Recalculate; // recalculate
    form.Preferences().FCastRecalcFirst = false;
    form.Preferences().ExitConfirm = false;
    if (!form.OpenLeagueFile(path)) {
        state.SkipWithError("the league did not open");
        return;
    }
    // Handles the events left over from showing the window and opening the league, so that they
    // are not timed in the first iteration.
    QCoreApplication::processEvents();

    int k = 0;
    for (auto _ : state) {
        TLeagueSession &session = form.Session();
        if (playedMatch) {
            // The first half of the list was written with goals, so a played entry is always found
            // here.
            const TMatchEntry *entry = nullptr;
            for (const TMatchEntry &e : session.Matches()) {
                if (e.IsPlayed()) {
                    entry = &e;
                    break;
                }
            }
            TMatchEntry values = *entry;
            // Goals cycle modulo 5, so every iteration is a real change: 3 becomes 4, then 0.
            values.HomeGoals = quint16((values.HomeGoals + 1) % 5);
            session.EditEntry(entry, values);
        } else {
            // Cycles through teams 1 to Teams, and the counter in the name makes each new name
            // differ from that team's last one.
            session.RenameTeam(1 + k % Teams, QStringLiteral("Renamed team %1").arg(k));
        }
        ++k;
        if (form.Views().Model(TViewKind::Forecasts)->rowCount() != MaxEntries / 2) {
            state.SkipWithError("the Forecasts view is not filled");
            return;
        }
    }
    form.close();
}

void BM_EditTeamName(benchmark::State &state)
{
    Edit(state, false);
}
BENCHMARK(BM_EditTeamName)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditPlayedMatchWithRecalculation(benchmark::State &state)
{
    Edit(state, true);
}
BENCHMARK(BM_EditPlayedMatchWithRecalculation)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The QApplication must exist before any widget is built. Platform and logging settings already
// present in the environment are kept; only unset ones get the offscreen platform and silenced
// warnings.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "default.warning=false");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
