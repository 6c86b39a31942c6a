#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/csv/csv_import.h"
#include "core/csv/public_results.h"
#include "core/io/file_access.h"
#include "core/league/league_file.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace kelvora::cli {
namespace {

QChar SeparatorNamed(const QString &name)
{
    if (name == QLatin1String("comma"))
        return CSVComma;
    if (name == QLatin1String("semicolon"))
        return CSVSemicolon;
    if (name == QLatin1String("space"))
        return CSVSpace;
    if (name == QLatin1String("tab"))
        return CSVTab;
    throw EUsage(
        QStringLiteral("unknown separator '%1'; use comma, semicolon, space or tab").arg(name));
}

// The league name as the setup dialog takes it: without leading and trailing
// blanks and control characters, at least one and at most 100 characters.
QString LeagueName(const QString &typed)
{
    qsizetype first = 0;
    qsizetype last = typed.size();
    while (first < last && typed[first].unicode() <= u' ')
        ++first;
    while (last > first && typed[last - 1].unicode() <= u' ')
        --last;
    const QString name = typed.mid(first, last - first);
    if (name.isEmpty())
        throw EUsage(QStringLiteral("the league name should be at least one character long"));
    if (name.size() > 100)
        throw EUsage(QStringLiteral("the league name is longer than 100 characters"));
    return name;
}

// "W,D,L", each a whole number 0..99, as the setup dialog's points fields take them.
void SetPoints(TLeague &league, const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    quint16 values[3] = {};
    bool valid = parts.size() == 3;
    for (int i = 0; valid && i < 3; ++i) {
        bool ok = false;
        const int value = parts[i].toInt(&ok);
        valid = ok && value >= 0 && value <= 99;
        values[i] = static_cast<quint16>(value);
    }
    if (!valid) {
        throw EUsage(QStringLiteral(
            "--points needs three whole numbers 0..99 for a win, a draw and a loss, as 3,1,0"));
    }
    league.WinPoints = values[0];
    league.DrawPoints = values[1];
    league.LosePoints = values[2];
}

// The file read in the public results format when --format asks for it or,
// with auto, when its first line names that format's columns; nothing otherwise.
std::optional<TPublicImport> ImportPublicFormat(const QString &input, const TArguments &arguments)
{
    const QString format = arguments.Value(QStringLiteral("--format"), QStringLiteral("auto"));
    if (format != QLatin1String("auto") && format != QLatin1String("kelvora")
        && format != QLatin1String("public")) {
        throw EUsage(
            QStringLiteral("unknown format '%1'; use auto, kelvora or public").arg(format));
    }
    if (format == QLatin1String("kelvora"))
        return std::nullopt;
    const TLoaded<QByteArray> read = ReadCSVFile(input);
    if (!read)
        throw EKelvora(read.Error().Message);
    const QByteArray &bytes = read.Value();
    if (format == QLatin1String("auto") && !IsPublicResultsFile(bytes))
        return std::nullopt;

    TPublicImportOptions options;
    options.OddsPrefix = arguments.Value(QStringLiteral("--odds"));
    options.ClosingOddsPrefix = arguments.Value(QStringLiteral("--closing-odds"));
    if (arguments.Has(QStringLiteral("--aliases"))) {
        const QString aliasFile = arguments.Value(QStringLiteral("--aliases"));
        QByteArray aliasBytes;
        try {
            aliasBytes
                = ReadWholeFile(aliasFile, MaxCSVFileSize, QStringLiteral("a team alias file"));
        } catch (const EFileAccess &error) {
            throw EKelvora(error.Message);
        }
        const TLoaded<TTeamAliases> aliases = TTeamAliases::Parse(QString::fromUtf8(aliasBytes));
        if (!aliases)
            throw EKelvora(QStringLiteral("%1: %2").arg(aliasFile, aliases.Error().Text()));
        options.Aliases = aliases.Value();
    }
    TLoaded<TPublicImport> result = ImportPublicResults(bytes, options);
    if (!result)
        throw EKelvora(result.Error().Text());
    return std::move(result).Value();
}

} // namespace

int RunImport(const TArguments &arguments)
{
    const QString input = arguments.RequirePositional(1, 0, QStringLiteral("CSV file name"));
    const QString output = arguments.Value(QStringLiteral("--output"));
    if (output.isEmpty())
        throw EUsage(QStringLiteral("--output names the league file to write"));
    const QChar separator
        = SeparatorNamed(arguments.Value(QStringLiteral("--separator"), QStringLiteral("comma")));

    // The league an import starts from: the import replaces teams and entries,
    // then clears name and description and sets the points to 3/1/0.
    TLeague league = NewLeague();
    TMatchList matches;
    QImage picture;

    // The setup options stand for the league setup dialog confirmed with OK;
    // without any of them the dialog is closed and the league keeps its defaults.
    const bool setupConfirmed = arguments.Has(QStringLiteral("--name"))
        || arguments.Has(QStringLiteral("--points")) || arguments.Has(QStringLiteral("--no-draws"));
    QString name;
    if (setupConfirmed) {
        if (!arguments.Has(QStringLiteral("--name"))) {
            throw EUsage(QStringLiteral(
                "--points and --no-draws complete the league setup, which needs a --name"));
        }
        name = LeagueName(arguments.Value(QStringLiteral("--name")));
        if (arguments.Has(QStringLiteral("--points")))
            SetPoints(league, arguments.Value(QStringLiteral("--points")));
    }

    const std::optional<TPublicImport> published = ImportPublicFormat(input, arguments);
    if (published) {
        ApplyPublicImport(*published, league, matches);
    } else {
        const TLoaded<TCSVImport> result
            = ImportCSVFile(input, separator, arguments.Has(QStringLiteral("--header")));
        if (!result) {
            const int line = CSVErrorLine(result.Error());
            if (line == 0)
                throw EKelvora(result.Error().Message);
            throw EKelvora(QStringLiteral("line %1: %2").arg(line).arg(result.Error().Message));
        }
        ApplyCSVImport(result, league, matches);
    }

    if (setupConfirmed) {
        league.Name = name;
        league.NoDraws = arguments.Has(QStringLiteral("--no-draws"));
        // OK stores the picture panel as shown: all white without a loaded picture.
        picture = QImage(90, 45, QImage::Format_RGB32);
        picture.fill(QColor(255, 255, 255));
    }
    league.UpdateId = 0;
    league.EditedAfterDownload = true;

    // Opening the new league refreshes the views, which reorders the played entries.
    RefreshLeague(league, matches);
    WriteLeagueOutput(league, matches, picture, output);
    // What a public-format file held, unless the league itself went to standard output.
    if (published && !IsStandardOutput(output)) {
        PrintJson(QJsonObject {
            { QStringLiteral("format"), QStringLiteral("public") },
            { QStringLiteral("teams"), league.TeamCount },
            { QStringLiteral("matches"), int(matches.size()) },
            { QStringLiteral("oddsColumns"), QJsonArray::fromStringList(published->OddsPrefixes) },
            { QStringLiteral("odds"), published->OddsPrefix },
            { QStringLiteral("closingOdds"), published->ClosingOddsPrefix },
            { QStringLiteral("matchesWithOdds"), published->EntriesWithOdds },
            { QStringLiteral("matchesWithClosingOdds"), published->EntriesWithClosingOdds },
            { QStringLiteral("matchesWithShots"), published->EntriesWithShots },
        });
    }
    return 0;
}

} // namespace kelvora::cli
