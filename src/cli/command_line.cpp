#include "cli/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <map>

namespace kelvora::cli {
namespace {

// A parser that knows the command's options, long ones only: "-x" is read as
// the option "x", which no command declares.
void Declare(QCommandLineParser &parser, const TCommandDefinition &command)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.setApplicationDescription(command.Description);
    // The command's name leads the words that follow the options.
    parser.addPositionalArgument(command.Arguments, QString(),
                                 command.Name + QLatin1Char(' ') + command.Arguments);
    for (const TOptionDefinition &option : command.Options) {
        parser.addOption(QCommandLineOption(option.Name, option.Description, option.ValueName));
    }
}

// The word of the command line that named an option the command does not have.
QString UnknownWord(const QStringList &words, const QString &name)
{
    for (const QString &word : words) {
        if (word == QLatin1Char('-') + name || word == QLatin1String("--") + name
            || word.startsWith(QLatin1String("--") + name + QLatin1Char('=')))
            return word;
    }
    return QLatin1String("--") + name;
}

EUsage ParseFailure(const QCommandLineParser &parser, const QStringList &words)
{
    if (!parser.unknownOptionNames().isEmpty())
        return EUsage(QStringLiteral("unknown option %1")
                          .arg(UnknownWord(words, parser.unknownOptionNames().constFirst())));
    // "Missing value after '--output'."
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.+)'"));
    const QRegularExpressionMatch match = missing.match(parser.errorText());
    if (match.hasMatch())
        return EUsage(QStringLiteral("option %1 needs a value").arg(match.captured(1)));
    return EUsage(parser.errorText());
}

} // namespace

TArguments ParseArguments(const TCommandDefinition &command, const QStringList &words)
{
    QCommandLineParser parser;
    Declare(parser, command);
    // The parser skips the first word, the program's name.
    if (!parser.parse(QStringList { command.Name } + words))
        throw ParseFailure(parser, words);
    std::map<QString, QString> options;
    for (const TOptionDefinition &option : command.Options) {
        if (parser.isSet(option.Name))
            options[QLatin1String("--") + option.Name] = parser.value(option.Name);
    }
    return TArguments(parser.positionalArguments(), std::move(options));
}

QString CommandUsage(const TCommandDefinition &command)
{
    QCommandLineParser parser;
    Declare(parser, command);
    // Only --help: the parser's own help option would offer Qt's options too.
    parser.addOption(
        QCommandLineOption(QStringLiteral("help"), QStringLiteral("print this usage")));
    // The parser names the program as it was started; the usage names the tool.
    QString usage = parser.helpText();
    static const QRegularExpression program(QStringLiteral("^Usage: \\S+"));
    usage.replace(program, QStringLiteral("Usage: kelvora-cli"));
    return usage;
}

} // namespace kelvora::cli
