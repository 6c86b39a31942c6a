/*
 * Dispatches the command-line tool. The first word after the program name picks a row of the
 * command table; that row's definition parses the remaining words into TArguments, and its
 * function runs on them. Help and version requests are answered before any lookup, and a command's
 * own --help is answered before its options are parsed. Errors become exit statuses in one place:
 * EUsage gives 2 with a pointer to the help, while EKelvora and other standard exceptions give 1.
 * All error messages go to standard error.
 */
#include "cli/cli_common.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "core/integration/program_version.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

using namespace kelvora;
using namespace kelvora::cli;

// A table row: the function that runs the command, and the definition its command line is parsed
// from and its usage and help line are written from.
struct TCommand
{
    // Called with the parsed arguments; its return value becomes the process's exit status.
    int (*Run)(const TArguments &);
    TCommandDefinition Definition;
};

// Options several commands share.
TOptionDefinition ReferenceOption()
{
    // Each of these helpers returns a new definition by value, so every command that lists one
    // gets the same name, value name and description in its own row.
    return { QStringLiteral("reference"), QStringLiteral("FILE.dat"),
             QStringLiteral("the reference data file (default: the program's own)") };
}
TOptionDefinition ModelOption(const QString &what)
{
    // An empty value name makes --model a flag; only its description differs between commands, so
    // the caller supplies it.
    return { QStringLiteral("model"), {}, what };
}
TOptionDefinition ModelFileOption()
{
    return { QStringLiteral("model-file"), QStringLiteral("FILE.json"),
             QStringLiteral("the score model's constants (default: the program's own)") };
}
TOptionDefinition PositionsOption()
{
    // The value name shows the two accepted words, but parsing does not check them; the command
    // that reads the option does.
    return { QStringLiteral("positions"), QStringLiteral("previous|none"),
             QStringLiteral("seed each season's places from the previous season's final "
                            "standings, or not (default: previous)") };
}
TOptionDefinition PreviousOption()
{
    return { QStringLiteral("previous"), QStringLiteral("FILE.kvl"),
             QStringLiteral("the previous season's league, for the score model (default: the one "
                            "the league names)") };
}
TOptionDefinition AliasesOption()
{
    return { QStringLiteral("aliases"), QStringLiteral("FILE"),
             QStringLiteral("lines \"alias = name\" matching the previous season's teams") };
}
TOptionDefinition ExcludeOption()
{
    // The value is taken as one string; RunMakeReference splits it on commas into wildcards.
    return { QStringLiteral("exclude"), QStringLiteral("PATTERNS"),
             QStringLiteral("comma-separated patterns of season names to leave out") };
}

const std::vector<TCommand> &Commands()
{
    // The vector is built on the first call and the same object is returned after that; its order
    // is the order of PrintHelp's list and of main's lookup.
    static const std::vector<TCommand> commands = {
        { RunInfo,
          { QStringLiteral("info"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("the league as JSON, as the program shows it"),
            {} } },
        { RunSave,
          { QStringLiteral("save"),
            QStringLiteral("IN.kvl OUT.kvl"),
            QStringLiteral("open and save unchanged, as Save does (OUT -: standard output)"),
            {} } },
        { RunRatings,
          { QStringLiteral("ratings"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("the rating table as JSON"),
            {} } },
        { RunMakeReference,
          { QStringLiteral("make-reference"),
            QStringLiteral("SEASON.csv..."),
            QStringLiteral("the reference data file from league seasons"),
            { { QStringLiteral("output"), QStringLiteral("FILE.dat"),
                QStringLiteral("the file to write (required)") },
              PositionsOption(),
              ExcludeOption() } } },
        { RunMakeModel,
          { QStringLiteral("make-model"),
            QStringLiteral("SEASON.csv..."),
            QStringLiteral("the score model's constants from league seasons"),
            { { QStringLiteral("output"), QStringLiteral("FILE.json"),
                QStringLiteral("the file to write (required)") },
              PositionsOption(),
              ExcludeOption(),
              { QStringLiteral("decay"), QStringLiteral("D"),
                QStringLiteral("the weight of older rounds") },
              { QStringLiteral("prior-scale"), QStringLiteral("S"),
                QStringLiteral("how firmly the prior holds") },
              { QStringLiteral("rho"), QStringLiteral("R"),
                QStringLiteral("the low-score correction") },
              { QStringLiteral("draw-factor"), QStringLiteral("F"),
                QStringLiteral("the factor on drawn scores") },
              { QStringLiteral("bands"), QStringLiteral("B"),
                QStringLiteral("the number of place bands") },
              { QStringLiteral("correlated"),
                {},
                QStringLiteral("fit the correlation of attack and defence") },
              { QStringLiteral("previous-weight"), QStringLiteral("W"),
                QStringLiteral("the weight of the previous season's matches at the break") },
              { QStringLiteral("shots-weight"), QStringLiteral("W"),
                QStringLiteral("the weight of shots on target beside goals") } } } },
        { RunBacktest,
          { QStringLiteral("backtest"),
            QStringLiteral("SEASON.csv..."),
            QStringLiteral("score the forecasts of past seasons round by round"),
            { ReferenceOption(),
              { QStringLiteral("from-round"), QStringLiteral("K"),
                QStringLiteral("the first round scored") },
              PositionsOption(),
              ModelOption(QStringLiteral("score the score model beside them")),
              ModelFileOption(),
              { QStringLiteral("with-previous"),
                {},
                QStringLiteral("the score model takes each season's previous season in, found as "
                               "--positions previous finds it") },
              { QStringLiteral("model-only"),
                {},
                QStringLiteral("with --forecaster model: score the model alone (and the market), "
                               "without the classic engine") },
              { QStringLiteral("odds"), QStringLiteral("PREFIXES"),
                QStringLiteral(
                    "public-format seasons: the opening prices of the first of these "
                    "comma-separated column prefixes a file has, scored as the market") },
              { QStringLiteral("forecaster"), QStringLiteral("classic|model|blend"),
                QStringLiteral("with --min-edge: whose probabilities look for value; blend also "
                               "scores the model pooled with the market") },
              { QStringLiteral("blend-weight"), QStringLiteral("W"),
                QStringLiteral("the model's weight in the blend, 0..1 (required with blend)") },
              { QStringLiteral("min-edge"), QStringLiteral("E"),
                QStringLiteral("run the value strategy: bet when p x price - 1 >= E") },
              { QStringLiteral("stake"), QStringLiteral("flat|kelly"),
                QStringLiteral(
                    "one unit a bet, or a fraction of the Kelly stake (default: flat)") },
              { QStringLiteral("kelly-fraction"), QStringLiteral("F"),
                QStringLiteral("the fraction of the Kelly stake (default 0.25)") },
              { QStringLiteral("bets"), {}, QStringLiteral("list every bet") } } } },
        { RunMakeSample,
          { QStringLiteral("make-sample"),
            QStringLiteral("SEASON.csv"),
            QStringLiteral("a sample league whose last K rounds are forecast"),
            { { QStringLiteral("output"), QStringLiteral("OUT.kvl"),
                QStringLiteral("the league file to write (required)") },
              { QStringLiteral("name"), QStringLiteral("N"), QStringLiteral("the league's name") },
              { QStringLiteral("description"), QStringLiteral("D"),
                QStringLiteral("the league's description") },
              { QStringLiteral("flag"), QStringLiteral("PATTERN"),
                QStringLiteral("the flag's pattern") },
              { QStringLiteral("forecast-rounds"), QStringLiteral("K"),
                QStringLiteral("how many of the last rounds are forecast") },
              ReferenceOption() } } },
        { RunImport,
          { QStringLiteral("import"),
            QStringLiteral("FILE.csv"),
            QStringLiteral("a league from a CSV file of matches"),
            { { QStringLiteral("output"), QStringLiteral("OUT.kvl"),
                QStringLiteral("the league file to write (required)") },
              { QStringLiteral("separator"), QStringLiteral("comma|semicolon|space|tab"),
                QStringLiteral("the field separator (default: comma)") },
              { QStringLiteral("header"), {}, QStringLiteral("the first line is a header") },
              { QStringLiteral("name"), QStringLiteral("NAME"),
                QStringLiteral("the league's name; with it --points and --no-draws") },
              { QStringLiteral("points"), QStringLiteral("W,D,L"),
                QStringLiteral("points for a win, a draw and a loss") },
              { QStringLiteral("no-draws"), {}, QStringLiteral("the league permits no draws") },
              { QStringLiteral("format"), QStringLiteral("auto|kelvora|public"),
                QStringLiteral("Kelvora's own CSV layout or the public results format "
                               "(Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,...); auto tells them by "
                               "the first line (default)") },
              { QStringLiteral("odds"), QStringLiteral("PREFIX"),
                QStringLiteral("public format: the opening prices' columns PREFIXH/D/A (default: "
                               "Avg, BbAv, PS, B365, whichever comes first)") },
              { QStringLiteral("closing-odds"), QStringLiteral("PREFIX"),
                QStringLiteral("public format: the closing prices' columns (default: AvgC, PSC, "
                               "B365C)") },
              { QStringLiteral("aliases"), QStringLiteral("FILE"),
                QStringLiteral(
                    "public format: lines \"alias = name\" applied to team names") } } } },
        { RunExport,
          { QStringLiteral("export"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("a view as CSV, in its order after opening (to standard output "
                           "without --output or with --output -)"),
            { { QStringLiteral("view"), QStringLiteral("teams|scores|forecasts"),
                QStringLiteral("the view to export") },
              { QStringLiteral("output"), QStringLiteral("OUT.csv"),
                QStringLiteral("the file to write") } } } },
        { RunTeamStats,
          { QStringLiteral("team-stats"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("a team's form as JSON (--team N --round L, or --before-entry K with "
                           "--side 1|2 or --team N); entry K counts from 0 at the head"),
            { { QStringLiteral("team"), QStringLiteral("N"), QStringLiteral("the team") },
              { QStringLiteral("round"), QStringLiteral("L"),
                QStringLiteral("the form up to this round") },
              { QStringLiteral("before-entry"), QStringLiteral("K"),
                QStringLiteral("the form before entry K") },
              { QStringLiteral("side"), QStringLiteral("1|2"),
                QStringLiteral("entry K's home (1) or away (2) team") } } } },
        { RunForecast,
          { QStringLiteral("forecast"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("forecast the entries without a forecast and print them as JSON"),
            { ReferenceOption(),
              { QStringLiteral("all"), {}, QStringLiteral("forecast every entry") },
              { QStringLiteral("recalculate"),
                {},
                QStringLiteral("forecast the entries that have a forecast") },
              { QStringLiteral("output"), QStringLiteral("OUT.kvl"),
                QStringLiteral("also save the league (-: to standard output instead of the "
                               "JSON)") },
              ModelOption(QStringLiteral("add the score model's probabilities")),
              ModelFileOption(),
              PreviousOption(),
              AliasesOption() } } },
        { RunCompare,
          { QStringLiteral("compare"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("the team comparison as JSON, rows as the window shows them"),
            { { QStringLiteral("entry"), QStringLiteral("K"),
                QStringLiteral("the teams of entry K, counted from 0 at the head") },
              { QStringLiteral("teams"), QStringLiteral("A,B"),
                QStringLiteral("the two teams") } } } },
        { RunHistory,
          { QStringLiteral("history"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("a team's history chart series as JSON, rounds 1..V-1"),
            { { QStringLiteral("team"), QStringLiteral("N"), QStringLiteral("the team") } } } },
        { RunExplain,
          { QStringLiteral("explain"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("every figure of the forecast of an entry as JSON"),
            { { QStringLiteral("entry"), QStringLiteral("K"),
                QStringLiteral("the entry, counted from 0 at the head") },
              ReferenceOption(),
              ModelOption(QStringLiteral("add the score model's view")),
              ModelFileOption(),
              PreviousOption(),
              AliasesOption() } } },
        { RunAccuracy,
          { QStringLiteral("accuracy"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("how the forecasts would have done in the league's played rounds from "
                           "round 2 on, as JSON"),
            { ReferenceOption(), ModelOption(QStringLiteral("score the score model beside them")),
              ModelFileOption(), PreviousOption(), AliasesOption() } } },
        { RunTips,
          { QStringLiteral("tips"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("the betting record of the league's tips as JSON"),
            {} } },
        { RunUpdate,
          { QStringLiteral("update"),
            QStringLiteral("FILE.kvl"),
            QStringLiteral("refresh a downloaded league from the update server, as File > Update "
                           "Now does"),
            { { QStringLiteral("base-url"), QStringLiteral("URL"),
                QStringLiteral("the update server's address") },
              { QStringLiteral("timeout"), QStringLiteral("SECONDS"),
                QStringLiteral("each request ends within this time (default 180)") },
              { QStringLiteral("force"), {}, QStringLiteral("update even when edited") } } } },
    };
    return commands;
}

void PrintHelp()
{
    // Help goes to standard output and ends with exit status 0; only errors use standard error.
    std::fputs("Usage: kelvora-cli COMMAND [OPTIONS]\n"
               "The command-line face of Kelvora, football forecasting for tipsters.\n\n"
               "Commands:\n",
               stdout);
    for (const TCommand &command : Commands()) {
        // Each line shows the command with its argument words, for example "make-reference
        // SEASON.csv...", and then its description.
        const QString synopsis
            = command.Definition.Name + QLatin1Char(' ') + command.Definition.Arguments;
        // %-30s pads the synopsis on the right to 30 columns so descriptions line up; a longer
        // synopsis pushes its description further right rather than being cut. Both strings go
        // through the local 8-bit encoding.
        std::fprintf(stdout, "  %-30s %s\n", synopsis.toLocal8Bit().constData(),
                     command.Definition.Description.toLocal8Bit().constData());
    }
    std::fputs("\nkelvora-cli COMMAND --help lists the command's options.\n"
               "kelvora-cli --version prints the version and build.\n",
               stdout);
    // These statuses match main: 1 from EKelvora or another std::exception, 2 from EUsage, an
    // empty command line or an unknown command.
    std::fputs("\nErrors go to standard error; the exit status is 1 for a failed command\n"
               "and 2 for a command line that cannot be understood.\n",
               stdout);
}

void PrintError(const QString &message)
{
    // Every error line starts with the tool's name and a colon, and ends with a newline.
    std::fprintf(stderr, "kelvora-cli: %s\n", message.toLocal8Bit().constData());
}

} // namespace

// Returns 0 for help, for the version, and whatever a command that runs to completion returns;
// failures give 1 or 2 as PrintHelp describes.
int main(int argc, char *argv[])
{
    // A file-size limit (ulimit -f) then fails the write with "File too large",
    // which the writers report, instead of killing the tool without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // The application object must exist before arguments() and before translation calls such as
    // the update command's Tr; it lives until main returns.
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    // arguments() puts the program's path first; dropping it leaves the command name at the head.
    args.removeFirst();

    // Nothing after the program name is a usage error with status 2.
    if (args.isEmpty()) {
        PrintError(QStringLiteral("no command given; try 'kelvora-cli --help'"));
        return 2;
    }
    // takeFirst removes the command name, so args now holds only the words that ParseArguments and
    // the command see.
    const QString name = args.takeFirst();
    // These spellings are recognised only as the first word, so "info --help" reaches the
    // command's own usage instead of the general help.
    if (name == QLatin1String("--help") || name == QLatin1String("-h")
        || name == QLatin1String("help")) {
        PrintHelp();
        return 0;
    }
    if (name == QLatin1String("--version")) {
        // The version line is written as UTF-8, unlike the help, which uses the local encoding.
        std::fprintf(stdout, "%s\n", kelvora::ProgramVersionLine().toUtf8().constData());
        return 0;
    }

    for (const TCommand &command : Commands()) {
        // Names match exactly and case-sensitively; every path inside the loop body returns, so
        // only the first matching row is ever used.
        if (name != command.Definition.Name)
            continue;
        // --help anywhere after the command name, even after positional words or as another
        // option's value, prints the usage without parsing, so even a malformed command line gets
        // the usage and the command never runs.
        if (args.contains(QLatin1String("--help"))) {
            std::fputs(CommandUsage(command.Definition).toLocal8Bit().constData(), stdout);
            return 0;
        }
        try {
            // ParseArguments can throw EUsage itself, and that is handled exactly like a usage
            // error thrown by the command.
            return command.Run(ParseArguments(command.Definition, args));
        } catch (const EUsage &error) {
            // Usage errors add a pointer to the general help and exit with 2.
            PrintError(error.Message + QStringLiteral("; try 'kelvora-cli --help'"));
            return 2;
        } catch (const EKelvora &error) {
            PrintError(error.Message);
            return 1;
        } catch (const std::exception &error) {
            // The text from what() is read in the local 8-bit encoding.
            PrintError(QString::fromLocal8Bit(error.what()));
            return 1;
        }
    }
    // Reached only when no row matched; the unknown name is quoted, and the status is 2, as for
    // any other usage error.
    PrintError(QStringLiteral("unknown command '%1'; try 'kelvora-cli --help'").arg(name));
    return 2;
}
