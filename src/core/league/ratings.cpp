#include "core/league/ratings.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>

namespace kelvora {

namespace {

// Ratings indexed by team number - 1, the layout of a table row.
using TRatings = std::array<double, MaxTeams>;

constexpr double CommonStartRating = 1000.0;
constexpr double HomeStakeFactor = 0.07;
constexpr double AwayStakeFactor = 0.05;
constexpr double StakeDivisor = 2.0;
// Weight of a match d rounds before the rated round, for d = 0..4; older ones weigh 1.
constexpr std::array<double, 5> RecencyWeights { 5.0, 4.0, 3.0, 2.0, 1.0 };
// From this distance on every match weighs 1, so it can be folded into a running state.
constexpr int FullWeightDistance = 4;

// A played match that moves ratings: draws and entries naming unknown teams do not.
struct TRatedMatch
{
    int Round;
    int Home; // team number - 1
    int Away; // team number - 1
    bool HomeWon;
};

int UsableTeamCount(const TLeague &league)
{
    return std::min<int>(league.TeamCount, MaxTeams);
}

bool NamesKnownTeams(const TMatchEntry &entry, int teamCount)
{
    return entry.HomeTeam >= 1 && entry.HomeTeam <= teamCount && entry.AwayTeam >= 1
        && entry.AwayTeam <= teamCount;
}

double RecencyWeight(int distance)
{
    return distance < int(RecencyWeights.size()) ? RecencyWeights[distance] : 1.0;
}

TRatings SeedRatings(const TLeague &league, int teamCount)
{
    TRatings seed {};
    const bool fromPositions = teamCount >= 1 && league.Teams[1].Position != 0;
    for (int k = 1; k <= teamCount; ++k) {
        if (fromPositions) {
            const int position = league.Teams[k].Position;
            seed[k - 1] = double((teamCount / 2) * 100 + 1000 - (position - 1) * 100);
        } else {
            seed[k - 1] = CommonStartRating;
        }
    }
    return seed;
}

// Every operation is its own statement, in a fixed order, so that the compiler cannot
// fuse a multiply with an add: each table row must equal, bit for bit, a replay of its
// matches from the seed.
void ApplyMatch(std::span<double, MaxTeams> ratings, const TRatedMatch &match, double weight)
{
    double &home = ratings[match.Home];
    double &away = ratings[match.Away];
    const double homeStake = HomeStakeFactor * home;
    const double awayStake = AwayStakeFactor * away;
    if (match.HomeWon) {
        const double gain = awayStake * weight;
        home = home + gain;
        away = away - gain;
        return;
    }
    const double loss = homeStake * weight;
    away = away + loss;
    home = home - loss;
    const double pooled = homeStake + awayStake;
    const double share = static_cast<double>(static_cast<qint64>(pooled / StakeDivisor));
    const double homeBack = (share - homeStake) * weight;
    home = home + homeBack;
    const double awayBack = ((pooled - share) - awayStake) * weight;
    away = away + awayBack;
}

// Moves the contents of the played entries into ascending round order (stable) and
// returns the matches that move ratings, in that order.
std::vector<TRatedMatch> SortPlayedEntries(TMatchList &list, int teamCount)
{
    std::vector<TMatchEntry *> played;
    for (TMatchEntry &entry : list) {
        if (entry.IsPlayed())
            played.push_back(&entry);
    }

    const auto earlierRound
        = [](const TMatchEntry *a, const TMatchEntry *b) { return a->Round < b->Round; };
    if (!std::is_sorted(played.begin(), played.end(), earlierRound)) {
        // source[j] is the index of the entry whose contents belong at place j.
        std::vector<int> source(played.size());
        std::iota(source.begin(), source.end(), 0);
        std::stable_sort(source.begin(), source.end(),
                         [&](int a, int b) { return played[a]->Round < played[b]->Round; });
        // Follow each cycle of the permutation, one exchange per moved entry.
        std::vector<bool> placed(played.size(), false);
        for (std::size_t start = 0; start < played.size(); ++start) {
            std::size_t j = start;
            while (!placed[j]) {
                placed[j] = true;
                const std::size_t k = std::size_t(source[j]);
                if (k == start)
                    break;
                SwapEntryContents(*played[j], *played[k]);
                j = k;
            }
        }
    }

    std::vector<TRatedMatch> matches;
    matches.reserve(played.size());
    for (const TMatchEntry *entry : played) {
        if (entry->HomeGoals == entry->AwayGoals || !NamesKnownTeams(*entry, teamCount))
            continue;
        matches.push_back({ entry->Round, entry->HomeTeam - 1, entry->AwayTeam - 1,
                            entry->HomeGoals > entry->AwayGoals });
    }
    return matches;
}

// The ratings for round r: every match up to round r from the seed, recent ones weighing more.
TRatings RatingsForRound(const std::vector<TRatedMatch> &matches, const TRatings &seed, int r)
{
    TRatings ratings = seed;
    for (const TRatedMatch &match : matches) {
        if (match.Round > r)
            break;
        ApplyMatch(ratings, match, RecencyWeight(r - match.Round));
    }
    return ratings;
}

void StoreTeamRatings(TLeague &league, int teamCount, const TRatings &ratings)
{
    for (int k = 1; k <= teamCount; ++k)
        league.Teams[k].Rating = ratings[k - 1];
}

} // namespace

void ComputePoints(TLeague &league, const TMatchList &list)
{
    const int teamCount = UsableTeamCount(league);
    for (int k = 1; k <= teamCount; ++k) {
        TTeamEntry &team = league.Teams[k];
        team.Wins = team.Draws = team.Losses = team.Points = 0;
    }
    for (const TMatchEntry &entry : list) {
        if (!entry.IsPlayed() || !NamesKnownTeams(entry, teamCount))
            continue;
        TTeamEntry &home = league.Teams[entry.HomeTeam];
        TTeamEntry &away = league.Teams[entry.AwayTeam];
        if (entry.HomeGoals > entry.AwayGoals) {
            ++home.Wins;
            ++away.Losses;
        } else if (entry.HomeGoals < entry.AwayGoals) {
            ++away.Wins;
            ++home.Losses;
        } else {
            ++home.Draws;
            ++away.Draws;
        }
    }
    for (int k = 1; k <= teamCount; ++k) {
        TTeamEntry &team = league.Teams[k];
        team.Points = quint32(league.WinPoints) * team.Wins
            + quint32(league.DrawPoints) * team.Draws + quint32(league.LosePoints) * team.Losses;
    }
}

quint16 LastPlayedRound(const TMatchList &list)
{
    quint16 last = 0;
    for (const TMatchEntry &entry : list) {
        if (entry.IsPlayed() && entry.Round > last)
            last = entry.Round;
    }
    return last;
}

void ComputeRatings(TLeague &league, TMatchList &list, quint16 r)
{
    const int teamCount = UsableTeamCount(league);
    const std::vector<TRatedMatch> matches = SortPlayedEntries(list, teamCount);
    StoreTeamRatings(league, teamCount,
                     RatingsForRound(matches, SeedRatings(league, teamCount), r));
}

void ComputeRatingTable(TLeague &league, TMatchList &list, TRatingTable &table)
{
    const int teamCount = UsableTeamCount(league);
    const int lastRound = LastPlayedRound(list);
    const int lastRow = std::min(lastRound, MaxRound);
    const std::vector<TRatedMatch> matches = SortPlayedEntries(list, teamCount);
    const TRatings seed = SeedRatings(league, teamCount);

    // Row r is the state after every match up to round r - 4 at weight 1, then the
    // matches of rounds r - 3..r at their recency weights. The first part only grows
    // with r, so it is kept as a running state instead of being replayed per row.
    TRatings base = seed;
    std::size_t baseEnd = 0; // matches folded into base
    std::size_t rowEnd = 0; // matches up to round r
    for (int r = 0; r <= lastRow; ++r) {
        while (baseEnd < matches.size() && matches[baseEnd].Round <= r - FullWeightDistance) {
            ApplyMatch(base, matches[baseEnd], RecencyWeight(r - matches[baseEnd].Round));
            ++baseEnd;
        }
        while (rowEnd < matches.size() && matches[rowEnd].Round <= r)
            ++rowEnd;
        const std::span<double, MaxTeams> row = table.Row(r);
        std::copy(base.begin(), base.end(), row.begin());
        for (std::size_t i = baseEnd; i < rowEnd; ++i)
            ApplyMatch(row, matches[i], RecencyWeight(r - matches[i].Round));
    }

    // Rounds beyond the table's limit still give the teams their final ratings.
    TRatings last;
    if (lastRound > lastRow)
        last = RatingsForRound(matches, seed, lastRound);
    else
        std::copy(table.Row(lastRow).begin(), table.Row(lastRow).end(), last.begin());
    StoreTeamRatings(league, teamCount, last);

    for (TMatchEntry &entry : list) {
        if (!NamesKnownTeams(entry, teamCount)) {
            entry.RatingDiff = 0.0;
            continue;
        }
        const int previous = entry.Round - 1;
        const double *ratings = previous < 0 ? table.Row(0).data()
            : previous <= lastRow            ? table.Row(previous).data()
                                             : last.data();
        entry.RatingDiff = ratings[entry.HomeTeam - 1] - ratings[entry.AwayTeam - 1];
    }
}

} // namespace kelvora
