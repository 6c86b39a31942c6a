// The update server's command line: its usage is written from the declared
// options, and a command line it cannot use ends with status 2 and a message
// that names the word at fault.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TServerRun
{
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

// Starts the program named by the KELVORA_UPDATE_SERVER string macro and waits up to 30 seconds. A
// failed start, a time-out or a crash returns the default run, with exit code -1 and empty output,
// so every status check fails instead of hanging.
TServerRun RunServer(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(KELVORA_UPDATE_SERVER), args);
    TServerRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    // The streams are read only after the process has finished, so each holds the program's whole
    // output.
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

// The usage text must open with the fixed line and name every option with its placeholder, as well
// as the request form the server answers.
TEST(ServerCommandLine, UsageListsEveryOption)
{
    const TServerRun help = RunServer({ QStringLiteral("--help") });
    ASSERT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.startsWith("Usage: kelvora-update-server [options]"))
        << help.Out.toStdString();
    for (const char *option :
         { "--root <DIR>", "--listen <HOST:PORT>", "--version <x.y.z Build nnnn>",
           "--download-page <URL>", "--max-connections <N>", "--max-per-address <N>",
           "--head-deadline <S>", "--idle-timeout <S>", "--export-static <OUT>",
           "GET /updf.php?lid=N" }) {
        EXPECT_TRUE(help.Out.contains(option)) << option;
    }
    // -h must give exactly the same bytes as --help.
    EXPECT_EQ(RunServer({ QStringLiteral("-h") }).Out, help.Out);
}

TEST(ServerCommandLine, UnusableCommandLinesEndWithStatusTwo)
{
    // The leagues folder makes the temporary root usable, so the last two cases get past the root
    // check and fail only on the value under test.
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("leagues")));
    struct TCase
    {
        QStringList Args;
        const char *Message;
    };
    // Each case pairs a command line with the message expected after the program-name prefix. The
    // empty command line shows that --root is mandatory, and a stray word is reported like an
    // unknown option.
    const TCase cases[] = {
        { { QStringLiteral("--bogus"), QStringLiteral("1") },
          "unknown option --bogus; see --help" },
        { { QStringLiteral("--root") }, "--root needs a value; see --help" },
        { { QStringLiteral("stray") }, "unknown option stray; see --help" },
        { {}, "--root DIR is required; see --help" },
        { { QStringLiteral("--root"), root.path(), QStringLiteral("--listen"),
            QStringLiteral("nowhere") },
          "--listen must read HOST:PORT" },
        { { QStringLiteral("--root"), root.path(), QStringLiteral("--max-connections"),
            QStringLiteral("0") },
          "--max-connections must be 1 to 100000" },
    };
    for (const TCase &c : cases) {
        const TServerRun run = RunServer(c.Args);
        const std::string args = c.Args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.ExitCode, 2) << args;
        // Standard error must hold exactly one line: the program name, a colon and a space, the
        // message, then a newline.
        EXPECT_EQ(run.Err, QByteArray("kelvora-update-server: ") + c.Message + '\n')
            << args << ": " << run.Err.toStdString();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
