#pragma once

#include "core/error.h"
#include "core/evaluation/backtest.h"
#include "core/forecast/season_history.h"
#include "core/league/league.h"
#include "core/league/league_stats.h"
#include "core/model/model_constants.h"
#include "core/model/previous_season.h"
#include "core/session/league_refresh.h"
#include "core/text/json_text.h"

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

namespace kelvora {
class TLeagueSession;
}

namespace kelvora::cli {

// A command line the tool cannot make sense of; exits with status 2.
class EUsage : public EKelvora
{
public:
    using EKelvora::EKelvora;
};

// Options of one subcommand, as ParseArguments read them: `--name value`
// pairs, `--flag`s and positional words.
class TArguments
{
public:
    TArguments(QStringList positional, std::map<QString, QString> options)
        : PositionalWords(std::move(positional))
        , Options(std::move(options))
    { }

    const QStringList &Positional() const { return PositionalWords; }
    // The single positional word the command requires; throws EUsage otherwise.
    QString RequirePositional(int count, int index, const QString &what) const;
    // Whether the option ("--name") was given.
    bool Has(const QString &option) const;
    QString Value(const QString &option, const QString &fallback = {}) const;
    // The option's value as an integer in [min, max]; throws EUsage otherwise.
    int IntValue(const QString &option, int min, int max) const;
    // The option's value as a finite number, `fallback` when it is not given;
    // throws EUsage for anything else.
    double DoubleValue(const QString &option, double fallback) const;

private:
    QStringList PositionalWords;
    std::map<QString, QString> Options;
};

// A league as the program holds it right after opening: opened and refreshed
// by the same session the program uses.
struct TOpenedLeague
{
    TLeague League;
    TMatchList Matches;
    QImage Picture;
    // The league statistics the refresh computed.
    TLeagueStats Stats;
    // The previous season the score model takes in (ApplyPreviousSeasonOption).
    std::optional<TLinkedSeason> Previous;
};

class TArguments;
// With `modelArguments` asking for the model, its previous season as
// ApplyPreviousSeasonOption finds it.
TOpenedLeague OpenLeague(const QString &fileName, const TArguments *modelArguments = nullptr);

// The score model is asked for: --model, --model-file or --previous.
bool WantsModel(const TArguments &arguments);

// Makes the session's model take in the previous season --previous FILE.kvl
// names (teams matched after --aliases FILE), instead of the one the league
// names. Throws EKelvora when that file cannot be read or has no team in common
// with the league. Without --previous, tells on standard error why the file the
// league names cannot be used; the model then works without it.
void ApplyPreviousSeasonOption(const TArguments &arguments, TLeagueSession &session);

// The previous season the session's model uses, for the model's commands.
std::optional<TLinkedSeason> PreviousSeasonOf(const TLeagueSession &session);

// The --positions option (previous or none) of the season commands.
TSeedPositions SeedPositionsOption(const TArguments &arguments);

// Whether a season file's name (without folder and suffix) matches one of the
// wildcard patterns.
bool ExcludedSeason(const QString &fileName, const QList<QRegularExpression> &patterns);

// The score model's constants: --model-file FILE, else the installed file.
TModelConstants ModelConstantsOption(const TArguments &arguments);

// The four measures of a forecast score and its match count.
QJsonObject ScoreJson(const TForecastScore &score);

// Writes a JSON document to standard output, followed by a line break.
void PrintJson(const QJsonValue &value);
void PrintJson(TJsonWriter &document);

// Writes text to standard output as UTF-8.
void PrintText(const QString &text);

// The output name that stands for standard output ("-").
bool IsStandardOutput(const QString &output);

// Writes `bytes` to the file `output` as a whole (WriteFileAtomically), or to
// standard output for "-". Throws EKelvora naming what failed.
void WriteOutput(const QString &output, const QByteArray &bytes);

// Writes the session's league as its Save does to `output` (a file name, or
// "-" for standard output).
void SaveLeagueOutput(const TLeagueSession &session, const QString &output);

// Writes a league file as Save does (no download date, no tail) to `output`
// (a file name, or "-" for standard output).
void WriteLeagueOutput(const TLeague &league, const TMatchList &list, const QImage &picture,
                       const QString &output);

} // namespace kelvora::cli
