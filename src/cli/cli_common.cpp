/*
 * Helpers shared by the command-line tool. TArguments reads positional words and options, and
 * turns bad values into EUsage. The option helpers choose seed positions, model constants, aliases
 * and a previous season, and OpenLeague loads a league through a TLeagueSession. The print and
 * write helpers send text, JSON or league bytes to standard output, or write them atomically to a
 * file when the name is not "-".
 */
#include "cli/cli_common.h"

#include "core/csv/csv_import.h"
#include "core/io/file_access.h"
#include "core/league/league_file.h"
#include "core/session/league_session.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <cstdio>

namespace kelvora::cli {

QString TArguments::RequirePositional(int count, int index, const QString &what) const
{
    // The count is checked before the index, so the index only has to be below the count. For
    // example, a count of 2 with three words gives "expected 2 file names, got 3".
    if (PositionalWords.size() != count) {
        throw EUsage(QStringLiteral("expected %1 file name%2, got %3")
                         .arg(count)
                         .arg(count == 1 ? QString() : QStringLiteral("s"))
                         .arg(PositionalWords.size()));
    }
    if (PositionalWords[index].isEmpty())
        throw EUsage(QStringLiteral("the %1 is empty").arg(what));
    return PositionalWords[index];
}

bool TArguments::Has(const QString &option) const
{
    return Options.contains(option);
}

QString TArguments::Value(const QString &option, const QString &fallback) const
{
    const auto it = Options.find(option);
    return it == Options.end() ? fallback : it->second;
}

// An absent option gives the fallback. A present one must parse, and a value that parses but is
// infinite or NaN is refused just like text.
double TArguments::DoubleValue(const QString &option, double fallback) const
{
    if (!Has(option))
        return fallback;
    bool ok = false;
    const double value = Value(option).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw EUsage(QStringLiteral("%1 takes a number").arg(option));
    return value;
}

// The value must parse and fall within min and max inclusive. For example, with 1 and 10, the
// value "0" gives "option ... needs a whole number from 1 to 10".
int TArguments::IntValue(const QString &option, int min, int max) const
{
    bool ok = false;
    const int value = Value(option).toInt(&ok);
    if (!ok || value < min || value > max) {
        throw EUsage(QStringLiteral("option %1 needs a whole number from %2 to %3")
                         .arg(option)
                         .arg(min)
                         .arg(max));
    }
    return value;
}

TSeedPositions SeedPositionsOption(const TArguments &arguments)
{
    // "previous" applies when --positions is absent; any word other than previous or none is a
    // usage error.
    const QString positions
        = arguments.Value(QStringLiteral("--positions"), QStringLiteral("previous"));
    if (positions == QLatin1String("previous"))
        return TSeedPositions::Previous;
    if (positions == QLatin1String("none"))
        return TSeedPositions::None;
    throw EUsage(QStringLiteral("--positions takes previous or none"));
}

bool ExcludedSeason(const QString &fileName, const QList<QRegularExpression> &patterns)
{
    // completeBaseName drops the folder and only the last suffix, so "/data/2019-20.league.json"
    // gives "2019-20.league". Each pattern may match anywhere in that name unless the pattern
    // itself is anchored.
    const QString name = QFileInfo(fileName).completeBaseName();
    for (const QRegularExpression &pattern : patterns) {
        if (pattern.match(name).hasMatch())
            return true;
    }
    return false;
}

QJsonObject ScoreJson(const TForecastScore &score)
{
    return QJsonObject {
        { QStringLiteral("matches"), score.Count() },
        { QStringLiteral("rps"), score.MeanRps() },
        { QStringLiteral("brier"), score.MeanBrier() },
        { QStringLiteral("logLoss"), score.MeanLogLoss() },
        { QStringLiteral("hitRate"), score.HitRate() },
    };
}

TModelConstants ModelConstantsOption(const TArguments &arguments)
{
    // Without --model-file the default path is used; a load error is thrown as EKelvora carrying
    // the loader's text.
    const QString fileName
        = arguments.Value(QStringLiteral("--model-file"), DefaultModelConstantsPath());
    const TLoaded<TModelConstants> loaded = LoadModelConstants(fileName);
    if (!loaded.Ok())
        throw EKelvora(loaded.Error().Text());
    return loaded.Value();
}

TOpenedLeague OpenLeague(const QString &fileName, const TArguments *modelArguments)
{
    TLeagueSession session;
    session.OpenFile(fileName);
    session.Refresh();
    TOpenedLeague opened { session.League(), session.Matches(), session.Picture(), session.Stats(),
                           std::nullopt };
    // A previous season is linked only when the caller passed arguments and they ask for the
    // model; otherwise Previous stays empty.
    if (modelArguments && WantsModel(*modelArguments)) {
        ApplyPreviousSeasonOption(*modelArguments, session);
        opened.Previous = PreviousSeasonOf(session);
    }
    return opened;
}

bool WantsModel(const TArguments &arguments)
{
    // Any one of the three options asks for the model, so --previous alone is enough.
    return arguments.Has(QStringLiteral("--model")) || arguments.Has(QStringLiteral("--model-file"))
        || arguments.Has(QStringLiteral("--previous"));
}

namespace {

TTeamAliases AliasesOption(const TArguments &arguments)
{
    // Without --aliases the result is empty aliases, which ApplyPreviousSeasonOption reads as no
    // aliases given.
    if (!arguments.Has(QStringLiteral("--aliases")))
        return {};
    const QString aliasFile = arguments.Value(QStringLiteral("--aliases"));
    QByteArray bytes;
    try {
        // Read under the CSV import's size cap. Read errors and parse errors both become EKelvora,
        // and parse errors are prefixed with the file name.
        bytes = ReadWholeFile(aliasFile, MaxCSVFileSize, QStringLiteral("a team alias file"));
    } catch (const EFileAccess &error) {
        throw EKelvora(error.Message);
    }
    const TLoaded<TTeamAliases> aliases = TTeamAliases::Parse(QString::fromUtf8(bytes));
    if (!aliases)
        throw EKelvora(QStringLiteral("%1: %2").arg(aliasFile, aliases.Error().Text()));
    return aliases.Value();
}

} // namespace

void ApplyPreviousSeasonOption(const TArguments &arguments, TLeagueSession &session)
{
    const TTeamAliases aliases = AliasesOption(arguments);
    // named is true when --previous is absent; then the league's own previous-season file is used,
    // and problems with it only warn.
    const bool named = !arguments.Has(QStringLiteral("--previous"));
    // The league's own previous season fails softly, as in the program.
    const auto fail = [named](const QString &problem) {
        // With --previous given, a problem is fatal. Otherwise a line such as "kelvora-cli:
        // <problem> The model works without it." goes to standard error, and the caller goes on.
        if (!named)
            throw EKelvora(problem);
        std::fprintf(stderr, "kelvora-cli: %s The model works without it.\n",
                     problem.toLocal8Bit().constData());
    };
    QString fileName = arguments.Value(QStringLiteral("--previous"));
    if (named) {
        // With no --previous and no previous-season file recorded in the league, there is nothing
        // to link.
        if (session.League().PreviousSeasonFile.isEmpty())
            return;
        // Without aliases the file is not read here; only the problem the session reports for it,
        // if there is one, is passed on.
        if (aliases.IsEmpty()) {
            if (const auto &problem = session.PreviousSeasonProblem())
                fail(*problem);
            return;
        }
        // With aliases, the path comes from PreviousSeasonPath using the recorded name and the
        // league's file name, and the file is linked again with those aliases.
        fileName = PreviousSeasonPath(session.League().PreviousSeasonFile, session.FileName());
    } else if (fileName.isEmpty()) {
        // --previous was given with an empty value.
        throw EUsage(QStringLiteral("--previous names the previous season's league file"));
    }
    const TLoaded<TPreviousSeasonFile> read = ReadPreviousSeason(fileName);
    if (!read)
        return fail(read.Error().Text());
    const TLoaded<TLinkedSeason> linked
        = LinkPreviousSeasonFile(read.Value(), session.League(), aliases);
    // Linking is tried first as a check; SetPreviousSeason is called only after both the read and
    // the link have succeeded.
    if (!linked)
        return fail(linked.Error().Text());
    session.SetPreviousSeason(read.Value(), aliases);
}

std::optional<TLinkedSeason> PreviousSeasonOf(const TLeagueSession &session)
{
    const TLinkedSeason *linked = session.PreviousSeason();
    // Copies the linked season out of the session's pointer; a null pointer gives nullopt.
    return linked ? std::optional<TLinkedSeason>(*linked) : std::nullopt;
}

void PrintJson(const QJsonValue &value)
{
    // A value that is neither an array nor an object goes through toObject, which yields an empty
    // object.
    const QByteArray text
        = value.isArray() ? IndentedJson(value.toArray()) : IndentedJson(value.toObject());
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
}

void PrintJson(TJsonWriter &document)
{
    const QByteArray text = document.Finish();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
}

void PrintText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stdout);
}

bool IsStandardOutput(const QString &output)
{
    return output == QLatin1String("-");
}

void WriteOutput(const QString &output, const QByteArray &bytes)
{
    if (!IsStandardOutput(output)) {
        WriteFileAtomically(output, bytes);
        return;
    }
    // A short write or a failed flush throws, so a broken pipe is reported rather than leaving the
    // output silently cut short.
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout)
            != std::size_t(bytes.size())
        || std::fflush(stdout) != 0) {
        throw EKelvora(QStringLiteral("cannot write to standard output"));
    }
}

void SaveLeagueOutput(const TLeagueSession &session, const QString &output)
{
    // File errors are rethrown as ELeagueFile. The EKelvora that WriteOutput throws for standard
    // output is not caught here and passes through unchanged.
    try {
        WriteOutput(output, session.FileBytes());
    } catch (const EFileAccess &error) {
        throw ELeagueFile(error.Message);
    }
}

void WriteLeagueOutput(const TLeague &league, const TMatchList &list, const QImage &picture,
                       const QString &output)
{
    try {
        // The league is serialised with default write options.
        WriteOutput(output, SerializeLeagueFile(league, list, picture, TWriteOptions {}));
    } catch (const EFileAccess &error) {
        throw ELeagueFile(error.Message);
    }
}

} // namespace kelvora::cli
