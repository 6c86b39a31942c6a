#include "cli/cli_common.h"
#include "cli/commands.h"
#include "core/integration/program_version.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

using namespace kelvora;
using namespace kelvora::cli;

struct TCommand
{
    const char *Name;
    int (*Run)(const QStringList &);
    const char *Usage;
};

const TCommand Commands[] = {
    { "info", RunInfo,
      "info FILE.kvl                 the league as JSON, as the program shows it" },
    { "save", RunSave,
      "save IN.kvl OUT.kvl           open and save unchanged, as Save does (OUT -: standard "
      "output)" },
    { "ratings", RunRatings, "ratings FILE.kvl              the rating table as JSON" },
    { "make-reference", RunMakeReference,
      "make-reference --output FILE.dat [--positions previous|none] [--exclude PATTERNS] "
      "SEASON.csv...\n"
      "                                the reference data file from league seasons" },
    { "make-model", RunMakeModel,
      "make-model --output FILE.json [--positions previous|none] [--exclude PATTERNS] [--decay D]\n"
      "           [--prior-scale S] [--rho R] [--draw-factor F] [--bands B] [--correlated]\n"
      "           SEASON.csv...\n"
      "                                the score model's constants from league seasons" },
    { "backtest", RunBacktest,
      "backtest SEASON.csv... [--reference FILE.dat] [--from-round K] [--positions previous|none]\n"
      "         [--model] [--model-file FILE.json]\n"
      "                                score the forecasts of past seasons round by round" },
    { "make-sample", RunMakeSample,
      "make-sample SEASON.csv --output OUT.kvl [--name N] [--description D] [--flag PATTERN]\n"
      "            [--forecast-rounds K] [--reference FILE.dat]\n"
      "                                a sample league whose last K rounds are forecast" },
    { "import", RunImport,
      "import FILE.csv --output OUT.kvl [--separator comma|semicolon|space|tab] [--header] [--name "
      "NAME [--points W,D,L] [--no-draws]]\n                                a league from a CSV "
      "file of matches" },
    { "export", RunExport,
      "export FILE.kvl --view teams|scores|forecasts [--output OUT.csv]\n                          "
      "      a view as CSV, in its order after opening (to standard output without --output or "
      "with\n"
      "                                --output -)" },
    { "team-stats", RunTeamStats,
      "team-stats FILE.kvl (--team N --round L | --before-entry K (--side 1|2 | --team N))\n       "
      "                         a team's form as JSON; entry K counts from 0 at the head" },
    { "forecast", RunForecast,
      "forecast FILE.kvl [--reference FILE.dat] [--all | --recalculate] [--output OUT.kvl]\n"
      "         [--model] [--model-file FILE.json]\n       "
      "                         forecast the entries without a forecast (--all: every one;\n       "
      "                         --recalculate: those with one) and print them as JSON;\n       "
      "                         --model adds the score model's probabilities; --output -\n       "
      "                         writes the league to standard output instead of the JSON" },
    { "compare", RunCompare,
      "compare FILE.kvl (--entry K | --teams A,B)\n                                the team "
      "comparison as JSON, rows as the window shows them;\n                                entry K "
      "counts from 0 at the head" },
    { "history", RunHistory,
      "history FILE.kvl --team N     a team's history chart series as JSON, rounds 1..V-1" },
    { "explain", RunExplain,
      "explain FILE.kvl --entry K [--reference FILE.dat] [--model] [--model-file FILE.json]\n"
      "                                every figure of the forecast of entry K (from 0 at the\n"
      "                                head) as JSON; --model adds the score model's view" },
    { "accuracy", RunAccuracy,
      "accuracy FILE.kvl [--reference FILE.dat] [--model] [--model-file FILE.json]\n"
      "                                how the forecasts would have done in the league's played\n"
      "                                rounds from round 2 on, as JSON; --model scores the score\n"
      "                                model beside them" },
    { "update", RunUpdate,
      "update FILE.kvl --base-url URL [--timeout SECONDS] [--force]\n"
      "                                refresh a downloaded league from the update server, as\n"
      "                                File > Update Now does; --force: even when edited;\n"
      "                                each request ends within SECONDS (default 180)" },
};

void PrintHelp()
{
    std::fputs("Usage: kelvora-cli COMMAND [OPTIONS]\n"
               "The command-line face of Kelvora, football forecasting for tipsters.\n\n"
               "Commands:\n",
               stdout);
    for (const TCommand &command : Commands)
        std::fprintf(stdout, "  %s\n", command.Usage);
    std::fputs("\nkelvora-cli --version prints the version and build.\n", stdout);
    std::fputs("\nErrors go to standard error; the exit status is 1 for a failed command\n"
               "and 2 for a command line that cannot be understood.\n",
               stdout);
}

void PrintError(const QString &message)
{
    std::fprintf(stderr, "kelvora-cli: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    // A file-size limit (ulimit -f) then fails the write with "File too large",
    // which the writers report, instead of killing the tool without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    if (args.isEmpty()) {
        PrintError(QStringLiteral("no command given; try 'kelvora-cli --help'"));
        return 2;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")
        || name == QLatin1String("help")) {
        PrintHelp();
        return 0;
    }
    if (name == QLatin1String("--version")) {
        std::fprintf(stdout, "%s\n", kelvora::ProgramVersionLine().toUtf8().constData());
        return 0;
    }

    for (const TCommand &command : Commands) {
        if (name != QLatin1String(command.Name))
            continue;
        if (args.contains(QLatin1String("--help"))) {
            std::fprintf(stdout, "Usage: kelvora-cli %s\n", command.Usage);
            return 0;
        }
        try {
            return command.Run(args);
        } catch (const EUsage &error) {
            PrintError(error.Message + QStringLiteral("; try 'kelvora-cli --help'"));
            return 2;
        } catch (const EKelvora &error) {
            PrintError(error.Message);
            return 1;
        } catch (const std::exception &error) {
            PrintError(QString::fromLocal8Bit(error.what()));
            return 1;
        }
    }
    PrintError(QStringLiteral("unknown command '%1'; try 'kelvora-cli --help'").arg(name));
    return 2;
}
