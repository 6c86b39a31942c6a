#include "core/forecast/season_history.h"

#include "core/csv/csv_import.h"
#include "core/error.h"
#include "core/league/ratings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>

namespace kelvora {
namespace {

struct TSeasonName
{
    QString Division;
    int Year = 0;
};

TSeasonName ParseSeasonName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)-(\\d{4})$"));
    const QRegularExpressionMatch match = pattern.match(QFileInfo(fileName).completeBaseName());
    if (!match.hasMatch())
        return { QFileInfo(fileName).completeBaseName(), 0 };
    return { match.captured(1), match.captured(2).toInt() };
}

TLoaded<TSeason> ImportSeason(const QString &fileName)
{
    const TLoaded<TCSVImport> imported = ImportCSVFile(fileName, CSVComma, true);
    if (!imported) {
        // The file and the line lead the message, as the tools print it.
        const int line = CSVErrorLine(imported.Error());
        if (line == 0)
            return TLoadError { imported.Error().Message, {} };
        return TLoadError {
            QStringLiteral("%1: line %2: %3").arg(fileName).arg(line).arg(imported.Error().Message),
            {}
        };
    }
    TSeason season;
    season.FileName = fileName;
    const TSeasonName name = ParseSeasonName(fileName);
    season.Division = name.Division;
    season.Year = name.Year;
    ApplyCSVImport(imported, season.League, season.Matches);
    return season;
}

// Fails only when the previous season's file is there but cannot be read.
std::optional<TLoadError> SeedFromPrevious(TSeason &season)
{
    if (season.Year == 0)
        return std::nullopt;
    const QFileInfo info(season.FileName);
    const QString previousName = info.dir().filePath(
        QStringLiteral("%1-%2.%3").arg(season.Division).arg(season.Year - 1).arg(info.suffix()));
    if (!QFileInfo::exists(previousName))
        return std::nullopt;
    const TLoaded<TSeason> previous = ImportSeason(previousName);
    if (!previous)
        return previous.Error();
    const QStringList standings = FinalStandings(previous->League, previous->Matches);

    std::vector<int> order; // team numbers in seeding order
    for (const QString &name : standings) {
        for (int k = 1; k <= season.League.TeamCount; ++k) {
            if (season.League.Teams[k].Name == name)
                order.push_back(k);
        }
    }
    for (int k = 1; k <= season.League.TeamCount; ++k) {
        if (std::find(order.begin(), order.end(), k) == order.end())
            order.push_back(k);
    }
    for (std::size_t place = 0; place < order.size(); ++place)
        season.League.Teams[order[place]].Position = static_cast<quint16>(place + 1);
    return std::nullopt;
}

} // namespace

TLoaded<TSeason> LoadSeason(const QString &fileName, TSeedPositions seed)
{
    TLoaded<TSeason> season = ImportSeason(fileName);
    if (season && seed == TSeedPositions::Previous) {
        if (std::optional<TLoadError> failed = SeedFromPrevious(season.Value()))
            return *failed;
    }
    return season;
}

QStringList FinalStandings(const TLeague &league, const TMatchList &matches)
{
    TLeague counted = league;
    ComputePoints(counted, matches);
    std::map<int, int> goalsFor;
    std::map<int, int> goalsAgainst;
    for (const TMatchEntry &e : matches) {
        if (!e.IsPlayed())
            continue;
        goalsFor[e.HomeTeam] += e.HomeGoals;
        goalsAgainst[e.HomeTeam] += e.AwayGoals;
        goalsFor[e.AwayTeam] += e.AwayGoals;
        goalsAgainst[e.AwayTeam] += e.HomeGoals;
    }
    std::vector<int> teams;
    for (int k = 1; k <= counted.TeamCount; ++k)
        teams.push_back(k);
    std::sort(teams.begin(), teams.end(), [&](int a, int b) {
        const TTeamEntry &ta = counted.Teams[a];
        const TTeamEntry &tb = counted.Teams[b];
        if (ta.Points != tb.Points)
            return ta.Points > tb.Points;
        const int diffA = goalsFor[a] - goalsAgainst[a];
        const int diffB = goalsFor[b] - goalsAgainst[b];
        if (diffA != diffB)
            return diffA > diffB;
        if (goalsFor[a] != goalsFor[b])
            return goalsFor[a] > goalsFor[b];
        return ta.Name < tb.Name;
    });
    QStringList names;
    for (const int k : teams)
        names.append(counted.Teams[k].Name);
    return names;
}

std::vector<TReferenceRecord> SeasonReferenceRecords(const TSeason &season)
{
    TLeague league = season.League;
    TMatchList matches = season.Matches;
    TRatingTable table;
    ComputeRatingTable(league, matches, table);

    // Row Round - 1 of the full season's table is built only from matches of
    // earlier rounds, so it is what the match would have had as a forecast entry.
    std::vector<std::pair<quint16, TReferenceRecord>> played;
    for (const TMatchEntry &e : matches) {
        if (!e.IsPlayed())
            continue;
        TReferenceRecord record;
        record.RatingDiff = e.RatingDiff;
        record.HomeGoals = static_cast<quint8>(std::min<int>(e.HomeGoals, 255));
        record.AwayGoals = static_cast<quint8>(std::min<int>(e.AwayGoals, 255));
        played.emplace_back(e.Round, record);
    }
    // The list holds each round's matches against the file order; reversing and
    // a stable sort give rounds ascending with the file order inside each round.
    std::reverse(played.begin(), played.end());
    std::stable_sort(played.begin(), played.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TReferenceRecord> records;
    records.reserve(played.size());
    for (const auto &[round, record] : played)
        records.push_back(record);
    return records;
}

} // namespace kelvora
