/*
 * Loads a season of match history, in either the history layout or the public results format, into
 * a TSeason. It can seed team positions from the previous season's final standings. LoadSeason
 * calls ImportSeason, which reads the bytes, takes division and year from the file name and picks
 * the importer by the file's content. SeedFromPrevious rebuilds the previous season's file name
 * from the same parsed name, imports that file without odds and ranks the current teams by
 * FinalStandings. SeasonReferenceRecords turns a loaded season into reference records in round
 * order.
 */
#include "core/forecast/season_history.h"

#include "core/csv/csv_import.h"
#include "core/csv/public_results.h"
#include "core/error.h"
#include "core/io/file_access.h"
#include "core/league/ratings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>

namespace kelvora {
namespace {

// The parts of a season file name. Year 0 means the name matched neither pattern, and Published
// tells which naming the previous season's file follows.
struct TSeasonName
{
    QString Division;
    int Year = 0;
    bool Published = false;
};

// "<division>-<year>" (england-1-2010) or the public files' "<Div>_<year>-<yy>"
// (E0_2010-11); the previous season's file is named the same way.
TSeasonName ParseSeasonName(const QString &fileName)
{
    // completeBaseName drops only the last suffix, so "england-1-2010.csv" tests as
    // "england-1-2010". "E0_2010-11" fails this pattern because "-11" is not four digits, and the
    // second pattern gives Division "E0", Year 2010.
    static const QRegularExpression history(QStringLiteral("^(.+)-(\\d{4})$"));
    static const QRegularExpression published(QStringLiteral("^(.+)_(\\d{4})-\\d{2}$"));
    const QString base = QFileInfo(fileName).completeBaseName();
    QRegularExpressionMatch match = history.match(base);
    if (match.hasMatch())
        return { match.captured(1), match.captured(2).toInt(), false };
    match = published.match(base);
    if (match.hasMatch())
        return { match.captured(1), match.captured(2).toInt(), true };
    // A name matching neither pattern keeps its whole base as the division with year 0, which
    // SeedFromPrevious takes as having no previous season.
    return { base, 0, false };
}

QString PreviousSeasonName(const QString &fileName, const TSeasonName &name)
{
    const QFileInfo info(fileName);
    const int year = name.Year - 1;
    // For "E0_2010-11" the year becomes 2009 and the second part is (2009 + 1) % 100 padded to two
    // digits, giving "E0_2009-10"; a 1999 season's "-00" comes out the same way. The folder and
    // suffix are those of the current file.
    const QString base = name.Published ? QStringLiteral("%1_%2-%3")
                                              .arg(name.Division)
                                              .arg(year)
                                              .arg((year + 1) % 100, 2, 10, QLatin1Char('0'))
                                        : QStringLiteral("%1-%2").arg(name.Division).arg(year);
    return info.dir().filePath(base + QLatin1Char('.') + info.suffix());
}

// The file and the line lead a failure's message, as the tools print it.
TLoadError SeasonFailure(const QString &fileName, const TLoadError &error)
{
    // Without a location the message passes through unchanged, with no file name added.
    if (!error.Where)
        return { error.Message, {} };
    return { QStringLiteral("%1: %2: %3").arg(fileName, error.Where.ToString(), error.Message),
             {} };
}

// The entries take the opening prices of the first of `oddsPrefixes` a
// public-format file has, and no others.
TLoaded<TSeason> ImportPublicSeason(const QByteArray &bytes, const QStringList &oddsPrefixes,
                                    TSeason season)
{
    // This first pass uses default options only to learn which odds prefixes the file offers.
    const TLoaded<TPublicImport> found = ImportPublicResults(bytes, {});
    if (!found)
        return SeasonFailure(season.FileName, found.Error());
    TPublicImportOptions options;
    for (const QString &prefix : oddsPrefixes) {
        if (found->OddsPrefixes.contains(prefix)) {
            options.OddsPrefix = prefix;
            break;
        }
    }
    // The file is imported a second time only when one of oddsPrefixes is present; otherwise the
    // first result is reused.
    const TLoaded<TPublicImport> imported
        = options.OddsPrefix.isEmpty() ? found : ImportPublicResults(bytes, options);
    if (!imported)
        return SeasonFailure(season.FileName, imported.Error());
    // Teams are numbered from 1 in TeamNames order.
    season.League.TeamCount = quint16(imported->TeamNames.size());
    for (int k = 1; k <= season.League.TeamCount; ++k)
        season.League.Teams[k].Name = imported->TeamNames[k - 1];
    season.Matches = imported->Matches;
    // Closing odds are always cleared; opening odds are cleared only when no wanted prefix was
    // found.
    for (TMatchEntry &e : season.Matches) {
        if (options.OddsPrefix.isEmpty())
            e.OpeningOdds = {};
        e.ClosingOdds = {};
    }
    return season;
}

TLoaded<TSeason> ImportSeason(const QString &fileName, const QStringList &oddsPrefixes)
{
    const TLoaded<QByteArray> read = ReadCSVFile(fileName);
    if (!read)
        return read.Error();
    const QByteArray &bytes = read.Value();
    TSeason season;
    season.FileName = fileName;
    const TSeasonName name = ParseSeasonName(fileName);
    season.Division = name.Division;
    season.Year = name.Year;
    // The file's content decides the format, not its name.
    if (IsPublicResultsFile(bytes))
        return ImportPublicSeason(bytes, oddsPrefixes, std::move(season));
    const TLoaded<TCSVImport> imported = ImportCSVData(bytes, CSVComma, true);
    if (!imported)
        return SeasonFailure(fileName, imported.Error());
    ApplyCSVImport(imported, season.League, season.Matches);
    return season;
}

// Fails only when the previous season's file is there but cannot be read.
std::optional<TLoadError> SeedFromPrevious(TSeason &season)
{
    if (season.Year == 0)
        return std::nullopt;
    const QString previousName
        = PreviousSeasonName(season.FileName, ParseSeasonName(season.FileName));
    if (!QFileInfo::exists(previousName))
        return std::nullopt;
    // The previous season is imported without odds and is not seeded itself, so the chain stops
    // after one season.
    const TLoaded<TSeason> previous = ImportSeason(previousName, {});
    if (!previous)
        return previous.Error();
    season.Previous = std::make_shared<const TSeason>(previous.Value());
    const QStringList standings = FinalStandings(previous->League, previous->Matches);

    std::vector<int> order; // team numbers in seeding order
    // Teams follow the previous standings, and promoted teams come after them in team-number
    // order. For standings A,B,C and current teams 1=B, 2=D, 3=A, the order is 3,1,2, so A gets 1,
    // B gets 2 and D gets 3.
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

TLoaded<TSeason> LoadSeason(const QString &fileName, TSeedPositions seed,
                            const QStringList &oddsPrefixes)
{
    TLoaded<TSeason> season = ImportSeason(fileName, oddsPrefixes);
    if (season && seed == TSeedPositions::Previous) {
        if (std::optional<TLoadError> failed = SeedFromPrevious(season.Value()))
            return *failed;
    }
    return season;
}

QStringList FinalStandings(const TLeague &league, const TMatchList &matches)
{
    // The points are computed on a copy, so the caller's league keeps its own values.
    TLeague counted = league;
    ComputePoints(counted, matches);
    // A team with no played match reads 0 from these maps, because operator[] in the comparison
    // inserts it.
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
    // std::sort is not stable, so the order among teams that tie on everything, name included, is
    // unspecified.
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
    // The tables run on copies, and each match's RatingDiff is read from the copied list after
    // ComputeRatingTable has run.
    ComputeRatingTable(league, matches, table);

    // Row Round - 1 of the full season's table is built only from matches of
    // earlier rounds, so it is what the match would have had as a forecast entry.
    std::vector<std::pair<quint16, TReferenceRecord>> played;
    for (const TMatchEntry &e : matches) {
        if (!e.IsPlayed())
            continue;
        TReferenceRecord record;
        record.RatingDiff = e.RatingDiff;
        // The score is capped so it cannot wrap in the byte field: 300 goals is stored as 255.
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
    // The round served only for sorting and is dropped here.
    for (const auto &[round, record] : played)
        records.push_back(record);
    return records;
}

} // namespace kelvora
