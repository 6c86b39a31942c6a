#pragma once

// Runs a program as a whole process, the way a user or a script starts it, and
// reports the wall time: from before fork/exec to its exit, or to the first line
// it writes when `untilFirstLine` is set (the process is then waited for untimed).
// The processor time the process used in all (user + system) is reported too:
// on a machine shared with other work it varies far less than the wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace kelvora::bench {

struct TProcessTiming
{
    double Seconds = 0.0;
    double CpuSeconds = 0.0;
    std::string FirstLine;
};

// `environment` ("NAME=value") is added to this process's own.
inline TProcessTiming RunProcess(const std::vector<std::string> &args, bool untilFirstLine = false,
                                 const std::vector<std::string> &environment = {})
{
    std::vector<char *> envp;
    for (const std::string &setting : environment)
        envp.push_back(const_cast<char *>(setting.c_str()));
    for (char **e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);

    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2] = { -1, -1 };
    if (untilFirstLine && pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (untilFirstLine)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + args[0]);

    TProcessTiming timing;
    if (untilFirstLine) {
        close(pipeEnds[1]);
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            timing.FirstLine.push_back(c);
        timing.Seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        close(pipeEnds[0]);
    }
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    timing.CpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (!untilFirstLine)
        timing.Seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
    return timing;
}

// Runs the process once per iteration. Reported time: wall time per run; cpu_ms:
// processor time per run; min_ms: the fastest run, the least disturbed by
// whatever else the machine does.
inline void RunTimed(benchmark::State &state, const std::vector<std::string> &args,
                     bool untilFirstLine = false, const std::vector<std::string> &environment = {})
{
    double cpuSeconds = 0.0;
    double fastest = 0.0;
    for (auto _ : state) {
        try {
            const TProcessTiming timing = RunProcess(args, untilFirstLine, environment);
            state.SetIterationTime(timing.Seconds);
            cpuSeconds += timing.CpuSeconds;
            if (fastest == 0.0 || timing.Seconds < fastest)
                fastest = timing.Seconds;
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    state.counters["cpu_ms"]
        = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["min_ms"] = benchmark::Counter(fastest * 1e3);
}

} // namespace kelvora::bench
