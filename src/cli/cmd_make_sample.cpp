/*
 * Turns a played season into a sample league file. The season is loaded with places seeded from
 * the previous season, then named, described and optionally given a drawn flag. Its last K played
 * rounds are turned back into unplayed matches, and those matches are forecast against the
 * reference data before the league is written. The match list is reversed on the way in so that
 * forecasting sees the order an opened file has, and reversed again on the way out so that the
 * stored file opens to that same list.
 */
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/forecast/match_forecast.h"
#include "core/forecast/reference_data.h"
#include "core/forecast/season_history.h"
#include "core/league/league_file.h"
#include "core/league/ratings.h"

#include <QColor>
#include <QPainter>

namespace kelvora::cli {
namespace {

constexpr int FlagWidth = 90;
constexpr int FlagHeight = 45;

// "h:#000000,#DD0000,#FFCE00" draws horizontal stripes, "v:…" vertical ones and
// "cross:#FFFFFF,#CE1124" a centred cross of the second colour on the first.
QImage DrawFlag(const QString &pattern)
{
    // Without a colon indexOf gives -1, so kind is the whole pattern and the whole pattern is
    // parsed as colours; the colon check after the loop then refuses it, unless a colour error is
    // thrown first.
    const qsizetype colon = pattern.indexOf(QLatin1Char(':'));
    const QString kind = pattern.left(colon);
    QList<QColor> colours;
    for (const QString &name : pattern.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QColor colour = QColor::fromString(name);
        if (!colour.isValid())
            throw EUsage(QStringLiteral("--flag: '%1' is not a colour").arg(name));
        colours.append(colour);
    }
    if (colon < 0 || colours.isEmpty())
        throw EUsage(QStringLiteral("--flag takes h:COLOURS, v:COLOURS or cross:BACK,CROSS"));

    QImage flag(FlagWidth, FlagHeight, QImage::Format_RGB32);
    // The first colour is the background: stripes paint over it, and for a cross it stays as the
    // field.
    flag.fill(colours.first());
    QPainter painter(&flag);
    painter.setPen(Qt::NoPen);
    const auto n = static_cast<int>(colours.size());
    if (kind == QLatin1String("h")) {
        // Each band runs from i*H/n to (i+1)*H/n in integer division, so the bands tile the flag
        // with no gap; with n=2 and height 45 they are rows 0 to 21 and 22 to 44, heights 22 and
        // 23.
        for (int i = 0; i < n; ++i)
            painter.fillRect(0, i * FlagHeight / n, FlagWidth,
                             (i + 1) * FlagHeight / n - i * FlagHeight / n, colours[i]);
    } else if (kind == QLatin1String("v")) {
        for (int i = 0; i < n; ++i)
            painter.fillRect(i * FlagWidth / n, 0, (i + 1) * FlagWidth / n - i * FlagWidth / n,
                             FlagHeight, colours[i]);
    } else if (kind == QLatin1String("cross") && n == 2) {
        // Both arms are 10 pixels wide and centred: the upright covers columns 40 to 49 of 90, and
        // the bar covers rows 17 to 26 of 45.
        painter.fillRect(FlagWidth / 2 - 5, 0, 10, FlagHeight, colours[1]);
        painter.fillRect(0, FlagHeight / 2 - 5, FlagWidth, 10, colours[1]);
    } else {
        throw EUsage(QStringLiteral("--flag takes h:COLOURS, v:COLOURS or cross:BACK,CROSS"));
    }
    return flag;
}

} // namespace

int RunMakeSample(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("season file name"));
    const QString output = arguments.Value(QStringLiteral("--output"));
    if (output.isEmpty())
        throw EUsage(QStringLiteral("--output FILE.kvl is required"));
    // The default is 3; an explicit value may be 0 to MaxRound, and 0 leaves every round played.
    const int forecastRounds = arguments.Has(QStringLiteral("--forecast-rounds"))
        ? arguments.IntValue(QStringLiteral("--forecast-rounds"), 0, MaxRound)
        : 3;

    TSeason season = LoadSeason(input, TSeedPositions::Previous).Value();
    TLeague &league = season.League;
    league.Name = arguments.Value(QStringLiteral("--name"));
    league.Description = arguments.Value(QStringLiteral("--description"));
    const QImage flag = arguments.Has(QStringLiteral("--flag"))
        ? DrawFlag(arguments.Value(QStringLiteral("--flag")))
        : QImage();

    // The last rounds become matches still to be played.
    const int lastRound = LastPlayedRound(season.Matches);
    for (TMatchEntry &e : season.Matches) {
        // Rounds above lastRound minus K lose their scores: with last played round 30 and K=3,
        // rounds 28, 29 and 30 become unplayed.
        if (e.Round > lastRound - forecastRounds) {
            e.HomeGoals = UnknownGoals;
            e.AwayGoals = UnknownGoals;
        }
    }
    // Forecast the list as the program holds it after opening the file: reading
    // reverses the stored order, and the order of a round's matches moves ratings.
    TMatchList opened;
    for (const TMatchEntry &e : season.Matches)
        opened.Prepend(e);
    // The league is refreshed from the list in opened order before any forecast reads it.
    RefreshLeague(league, opened);

    THistoryAccess history;
    const TLoaded<TReferenceLoadSummary> loaded = history.LoadReferenceData(
        arguments.Value(QStringLiteral("--reference"), DefaultReferenceDataPath()));
    // A failed reference load stops the command with the loader's message before anything is
    // written.
    if (!loaded)
        throw EKelvora(loaded.Error().Text());
    const TProfileTable profiles;
    int forecast = 0;
    // Entries are forecast in opened order, and each call is given the whole list; the printed
    // count is the number of entries that report IsForecast.
    for (TMatchEntry &e : opened) {
        if (e.IsForecast()) {
            ForecastEntry(history, profiles, league, opened, e);
            ++forecast;
        }
    }
    // Stored reversed, so that reading gives back exactly the forecast list.
    TMatchList stored;
    for (const TMatchEntry &e : opened)
        stored.Prepend(e);
    WriteLeagueFile(league, stored, flag, output);
    PrintText(QStringLiteral("%1: %2 teams, %3 matches, %4 forecast\n")
                  .arg(output)
                  .arg(league.TeamCount)
                  .arg(stored.size())
                  .arg(forecast));
    return 0;
}

} // namespace kelvora::cli
