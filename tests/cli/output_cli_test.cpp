// Where the commands write: never over what is not a regular file, through a
// link into the file it leads to, to standard output with "-", and with a
// message under a file-size limit.

#include "core/league/league_file.h"
#include "support/cli_runner.h"
#include "support/file_bytes.h"
#include "support/league_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Writes a two-team league with one upcoming match, one draw and 400 more played matches to
// league.kvl. Each test then runs every writing command against a chosen target.
class OutputCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        TLeague league = MakeLeague({ "Alpha", "Beta" });
        league.Name = QStringLiteral("Test League");
        TMatchList list = MakeList({ Upcoming(3, 1, 2), Played(2, 2, 1, 1, 1) });
        for (int i = 0; i < 400; ++i)
            list.Append(Played(quint16(4 + i), 1, 2, 1, 0));
        LeagueFile = Path("league.kvl");
        WriteLeagueFile(league, list, QImage(), LeagueFile);
        list.Clear();
    }

    QString Path(const char *name) const { return Dir.filePath(QLatin1String(name)); }

    // The commands that write a file, each with `target` as its output.
    std::vector<QStringList> Commands(const QString &target) const
    {
        // The four writing commands: `save` takes the target as its last positional argument, and
        // the other three take it after `--output`.
        return {
            { QStringLiteral("save"), LeagueFile, target },
            { QStringLiteral("export"), LeagueFile, QStringLiteral("--view"),
              QStringLiteral("scores"), QStringLiteral("--output"), target },
            { QStringLiteral("forecast"), LeagueFile, QStringLiteral("--reference"),
              QStringLiteral(KELVORA_DATA_DIR "/kelvora.dat"), QStringLiteral("--output"), target },
            { QStringLiteral("import"), QStringLiteral(KELVORA_FIXTURES_DIR "/csv/season.csv"),
              QStringLiteral("--header"), QStringLiteral("--output"), target },
        };
    }

    QTemporaryDir Dir;
    QString LeagueFile;
};

TEST_F(OutputCli, RefusesAFifoAFolderAndLinksToThem)
{
    const QString fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(QFile::link(fifo, Path("link-to-pipe")));
    ASSERT_TRUE(QFile::link(Path("folder"), Path("link-to-folder")));
    // Lists every entry in the folder, including the pipe (a system entry) and hidden files. This
    // makes it possible to check that the commands neither leave a new file behind nor remove one.
    const QStringList before
        = QDir(Dir.path())
              .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    const struct
    {
        QString Target;
        const char *Reason;
    } targets[] = {
        { fifo, "named pipe" },
        { Path("link-to-pipe"), "named pipe" },
        { Path("folder"), "folder" },
        { Path("link-to-folder"), "folder" },
    };
    // Four targets times four commands gives 16 runs. Each must fail with 1 and name both the kind
    // of file and the path as given on the command line, so for a link that is the link's own
    // name.
    for (const auto &target : targets) {
        for (const QStringList &command : Commands(target.Target)) {
            SCOPED_TRACE((command.first() + QLatin1Char(' ') + target.Target).toStdString());
            const TRun run = RunCli(command);
            EXPECT_EQ(run.ExitCode, 1) << run.Err.constData();
            EXPECT_TRUE(run.Err.contains(target.Reason)) << run.Err.constData();
            // Err holds bytes, so the path is encoded the way the file system sees it before
            // searching.
            EXPECT_TRUE(run.Err.contains(QFile::encodeName(target.Target))) << run.Err.constData();
        }
    }
    EXPECT_EQ(QDir(Dir.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              before);
    struct stat info = {};
    // The pipe must still be a pipe, not replaced by a regular file, and the folder must have
    // gained nothing.
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QDir(Path("folder")).isEmpty());
}

TEST_F(OutputCli, ALinkToAFileKeepsTheLinkAndDashIsStandardOutput)
{
    for (const QStringList &command : Commands(QStringLiteral("-"))) {
        SCOPED_TRACE(command.first().toStdString());
        const QString file = Path("target");
        const QString link = Path("link");
        // Removes the previous round's file and link so that the link can be created again.
        QFile::remove(file);
        QFile::remove(link);
        // An empty regular file with a link to it. The written bytes must land in the file while
        // the link stays a link.
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(file, link));

        QStringList toLink = command;
        // Puts the link where the command's "-" stands. None of these commands has another "-"
        // argument.
        toLink.replace(toLink.indexOf(QStringLiteral("-")), link);
        const TRun written = RunCli(toLink);
        ASSERT_EQ(written.ExitCode, 0) << written.Err.constData();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        const QByteArray bytes = ReadAll(file);
        EXPECT_FALSE(bytes.isEmpty());

        // The same bytes on standard output, and nothing else there.
        const TRun printed = RunCli(command);
        ASSERT_EQ(printed.ExitCode, 0) << printed.Err.constData();
        EXPECT_EQ(printed.Out, bytes);
        EXPECT_FALSE(QFileInfo::exists(QDir(Dir.path()).filePath(QStringLiteral("-"))));
    }
}

// Under a file-size limit, with the signal's default disposition, each command
// reports the limit and fails; the previous file stays.
TEST_F(OutputCli, AFileSizeLimitGivesAMessageNotASignal)
{
    const QString target = Path("previous");
    // "previous content " is 17 bytes, so 100 repeats give 1700 bytes, far beyond the 128-byte
    // limit.
    const QByteArray previous = QByteArray("previous content ").repeated(100);
    const auto limited = [] {
        // Sets both the soft and the hard limit on file size to 128 bytes. Writing past
        // RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process.
        const rlimit bytes { 128, 128 };
        ::setrlimit(RLIMIT_FSIZE, &bytes);
    };
    for (const QStringList &command : Commands(target)) {
        SCOPED_TRACE(command.first().toStdString());
        QFile file(target);
        // Rewrites the full previous content before each command, since each run checks the target
        // against it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(previous);
        file.close();
        const TRun run = RunCli(command, limited);
        EXPECT_EQ(run.ExitCode, 1) << run.Err.constData();
        // Exit code 1 with "File too large", the standard text for EFBIG, shows the program
        // reported the failed write rather than being ended by the signal.
        EXPECT_TRUE(run.Err.contains("File too large")) << run.Err.constData();
        // The target must still hold its previous content byte for byte after the failed command.
        EXPECT_EQ(ReadAll(target), previous);
    }
}

} // namespace
