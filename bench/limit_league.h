#pragma once

// A league at the model's limits written to a file: 60 teams, 3600 entries and a
// 90 x 45 flag. Teams meet in a circle schedule, 30 matches a round, so the 3600
// entries fill 120 rounds; the last three rounds are still to be played and carry
// forecasts. With `oneRoundEach` every entry has a round of its own instead
// (rounds 1..3600), the most the rating table ever holds.
#include "core/league/league_file.h"

#include <QImage>
#include <QString>

#include <utility>

namespace kelvora::bench {

inline void WriteLimitLeague(const QString &path, bool oneRoundEach = false)
{
    TLeague league;
    league.Name = QStringLiteral("Benchmark League");
    league.Description = QStringLiteral("60 teams, 3600 entries");
    league.TeamCount = MaxTeams;
    for (int k = 1; k <= MaxTeams; ++k) {
        league.Teams[k].Name = QStringLiteral("Team number %1 of the league").arg(k);
        league.Teams[k].Position = quint16(k);
    }

    constexpr int MatchesPerRound = MaxTeams / 2;
    constexpr int Rounds = MaxEntries / MatchesPerRound;
    constexpr int ForecastRounds = 3;
    TMatchList list;
    for (int i = 0; i < MaxEntries; ++i) {
        const int round = i / MatchesPerRound; // 0-based
        const int slot = i % MatchesPerRound;
        // Circle method: team 60 stays, the others turn one place a round.
        const auto circle = [&](int place) { return (place + round) % (MaxTeams - 1) + 1; };
        int home = slot == 0 ? MaxTeams : circle(slot);
        int away = circle(MaxTeams - 1 - slot);
        if ((round + slot) % 2 == 1)
            std::swap(home, away);

        TMatchEntry e;
        e.Day = quint16(1 + round % 28);
        e.Month = quint16(1 + round / 28 % 12);
        e.Year = 2014;
        e.Round = quint16(oneRoundEach ? i + 1 : round + 1);
        e.HomeTeam = quint16(home);
        e.AwayTeam = quint16(away);
        if (round < Rounds - ForecastRounds) {
            e.HomeGoals = quint16((i * 7 + round) % 4);
            e.AwayGoals = quint16((i * 5 + round * 3) % 3);
        } else {
            e.HomeWinPct = quint16(40 + i % 20);
            e.DrawPct = 30;
            e.AwayWinPct = quint16(100 - e.HomeWinPct - e.DrawPct);
        }
        list.Append(e);
    }

    QImage flag(90, 45, QImage::Format_RGB32);
    flag.fill(Qt::darkGreen);
    WriteLeagueFile(league, list, flag, path);
}

} // namespace kelvora::bench
