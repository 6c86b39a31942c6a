#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace kelvora::testing {

// One run of the built kelvora-cli (KELVORA_CLI) with its exit status and output.
struct TRun
{
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

inline TRun RunCli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(KELVORA_CLI), args);
    TRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

} // namespace kelvora::testing
