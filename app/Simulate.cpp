/*
 * Plays levels in forked child processes and adds their results up in the parent. Each job pairs a
 * work function, which runs in the child and returns bytes, with a done callback, which runs in
 * the parent once that child has been reaped. A first worker reads the level list; its text fixes
 * the rows, then one job is queued per level and seed. Callbacks run one after another on the
 * parent's thread, so they change the shared rows and the list of deaths without locks.
 */
#include "Simulate.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "Arguments.h"
#include "Game/LevelManagement/LevelData.h"
#include "Game/LevelManagement/LevelsData.h"
#include "GameRun.h"
#include "Interrupt.h"
#include "ProjectSettings.h"
#include "RegisterTypes.h"
#include "SavedGame.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace app {

namespace {

// What a worker sends back about one run (plain bytes through a pipe).
struct RunOutcome {
    // Sent as raw memory and copied back with memcpy, so members must stay trivially copyable: a
    // string or vector here would carry a pointer that means nothing in the parent.
    int exitCode = 0;
    int result = 0;  // MissionResult
    double time = 0;
    Kills kills;
    double alliesLost = 0;
    std::int64_t shots = 0;
    Balances reward;
    int warnings = 0;
    int errors = 0;
    int interrupted = 0;  // Ctrl-C reached the worker too: the run is not counted
};

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    // Called in the parent with the child's bytes; status is the raw waitpid value, to be read
    // with the W* macros.
    std::function<void(const std::string& payload, bool died, int status)> done;
};

// A write may take only part of the data, so it loops until all is sent. On an error it stops
// silently, and the parent notices a short run result by its size.
void WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // End of file comes once no process holds the write end. The parent closes its own copy
        // straight after each fork, so workers started later do not inherit it and cannot keep
        // this read waiting.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Runs `work` in a child process; its return value comes back as the payload.
bool StartWorker(Worker& worker, const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    // Text still buffered at the fork would exist in both processes and could be printed twice, so
    // it goes out first.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const std::string payload = work();
        WriteAll(fds[1], payload.data(), payload.size());
        ::close(fds[1]);
        ::_exit(0);  // the parent's state is not ours to tear down
    }
    ::close(fds[1]);
    worker.pid = pid;
    worker.fd = fds[0];
    return true;
}

// Runs the jobs, at most `parallel` at a time. The payload is read once the child has exited (it is
// small enough to sit in the pipe). Returns false when a job could not be started.
bool RunWorkers(std::vector<Worker>& jobs, std::size_t parallel,
                const std::vector<std::function<std::string()>>& work) {
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    bool ok = true;
    while (next < jobs.size() || !running.empty()) {
        // With parallel at 2 and five jobs, two start here, and each child reaped below makes room
        // for one more. Once an interrupt is seen nothing new starts.
        while (next < jobs.size() && running.size() < parallel && interruptSignal() == 0) {
            if (!StartWorker(jobs[next], work[next])) {
                std::fprintf(stderr, "dronestrike simulate: cannot start a worker: %s\n",
                             std::strerror(errno));
                ok = false;
                // Marks the remaining jobs as handed out, so the outer loop only waits for the
                // children already running.
                next = jobs.size();
                break;
            }
            running[jobs[next].pid] = next;
            ++next;
        }
        if (interruptSignal() != 0) next = jobs.size();
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal to the parent can break the wait; going round again lets the interrupt
            // check above drop the jobs not yet started, while running children are still
            // collected.
            if (errno == EINTR) continue;
            break;
        }
        const auto it = running.find(pid);
        // waitpid(-1) reports whichever child ended, so one that is not in the map is passed over.
        if (it == running.end()) continue;
        Worker& w = jobs[it->second];
        running.erase(it);
        const std::string payload = ReadAll(w.fd);
        ::close(w.fd);
        // A child counts as dead when a signal ended it or it exited with a code other than 0;
        // StartWorker's child exits with 0 after sending its payload.
        const bool died = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if (w.done) w.done(payload, died, status);
    }
    return ok;
}

// Holds sums over a level's runs, apart from worstTime, which is a maximum; PrintTable turns the
// sums into means.
struct LevelRow {
    int level = 0;
    std::string name;
    int runs = 0;
    int won = 0;
    int unfinished = 0;
    int died = 0;
    double timeSum = 0;
    double worstTime = 0;
    Kills kills;
    double allies = 0;
    double coins = 0, gems = 0, cash = 0;
    int warnings = 0;
    int errors = 0;
};

// Answers in lines: the level count, then one name per level, such as "2", "A", "B". A count of -1
// means the settings or the list could not be loaded.
std::string LevelListProbe(const std::string& contentDir) {
    platform::Log::Stderr().minimum(platform::LogLevel::Error);
    platform::Engine engine;
    platform::SceneManager& scenes = platform::SceneManager::Install(engine, contentDir);
    if (!LoadProjectSettings(scenes.database())) return "-1\n";
    const auto* levels = LoadLevelList(scenes.database());
    if (!levels) return "-1\n";
    std::string text = std::to_string(levels->levelCount()) + "\n";
    for (std::int32_t i = 0; i < levels->levelCount(); ++i) {
        const auto* level = levels->LevelAt(i);
        // A null level still gets its empty line, so the names after it keep their level numbers.
        text += (level ? level->LevelName() : std::string()) + "\n";
    }
    return text;
}

std::string PlayOne(const std::string& contentDir, int level, std::uint64_t seed) {
    // The parent's terminal hears only errors; warnings are counted.
    platform::Log::Stderr().minimum(platform::LogLevel::Error);
    PlayOptions play = UnattendedRun(contentDir, level);
    play.seed = seed;
    play.input = PlayOptions::Input::Autopilot;
    const RunReport report = RunGame(play);
    RunOutcome outcome;
    outcome.exitCode = report.exitCode;
    outcome.warnings = report.warnings;
    outcome.errors = report.errors;
    outcome.interrupted = report.interruptSignal;
    // A run without a mission leaves the defaults, which read as Unfinished with zero time and
    // kills. Otherwise only the first mission is reported.
    if (!report.missions.empty()) {
        const MissionRecord& m = report.missions.front();
        outcome.result = static_cast<int>(m.result);
        outcome.time = m.time;
        outcome.kills = m.kills;
        outcome.alliesLost = m.alliesLost;
        outcome.shots = m.shots;
        outcome.reward = m.reward;
    }
    // Both ends are forks of one program, so the layout, padding included, is the same on each
    // side.
    return std::string(reinterpret_cast<const char*>(&outcome), sizeof outcome);
}

void PrintTable(const std::vector<LevelRow>& rows) {
    std::printf("%-5s %-10s %5s %4s %8s %10s %11s %6s %7s %8s %5s %12s %7s %6s %6s\n", "level", "name",
                "runs", "won", "win rate", "mean time", "worst time", "men", "ground", "turrets", "air",
                "allies lost", "coins", "gems", "cash");
    for (const LevelRow& r : rows) {
        // Dead workers add nothing to the sums, so the means leave them out, while the win rate is
        // over all runs. With 8 runs, 2 dead and 3 won, the rate is 37.5% and the means divide by
        // 6. The minimum of 1 avoids dividing by zero when no run gave a result.
        const int n = std::max(1, r.runs - r.died);
        std::printf(
            "%-5d %-10s %5d %4d %7.1f%% %8.1f s %9.1f s %6.2f %7.2f %8.2f %5.2f %12.2f %7.1f %6.1f %6.1f\n",
            r.level, r.name.c_str(), r.runs, r.won, r.runs ? 100.0 * r.won / r.runs : 0.0, r.timeSum / n,
            r.worstTime, r.kills.men / n, r.kills.vehicles / n, r.kills.turrets / n, r.kills.air / n,
            r.allies / n, r.coins / n, r.gems / n, r.cash / n);
    }
}

}  // namespace

int RunSimulate(const SimulateOptions& options) {
    int onlyLevel = 0;  // 0: all
    if (options.level != "all") {
        const auto value = ParseUnsigned64(options.level);
        // The upper bound also makes the cast to int below lossless.
        if (!value || *value == 0 || *value > 1000000) {
            std::fprintf(stderr,
                         "dronestrike simulate: --level: '%s' is not a level number (1, 2, ...) or 'all'\n",
                         options.level.c_str());
            return kExitUsage;
        }
        onlyLevel = static_cast<int>(*value);
    }
    if (options.runs == 0 || options.runs > 1000000) {
        std::fprintf(stderr, "dronestrike simulate: --runs must be from 1 to 1000000\n");
        return kExitUsage;
    }
    // hardware_concurrency may return 0 when the count is unknown. At least one worker is needed,
    // as RunWorkers would start nothing with a limit of 0.
    const std::uint64_t cores = std::max(1u, std::thread::hardware_concurrency());
    if (options.jobs > 4096) {
        std::fprintf(stderr, "dronestrike simulate: --jobs must be from 1 to 4096\n");
        return kExitUsage;
    }
    const std::size_t parallel = options.jobs == 0 ? cores : options.jobs;
    // Done before any fork, so every worker inherits the registered types and the signal handlers.
    RegisterAllTypes();
    InstallInterruptHandlers();

    // The level list, read in a worker so that this process never makes an engine.
    std::string probe;
    bool probeDied = false;
    {
        std::vector<Worker> jobs(1);
        jobs[0].done = [&](const std::string& payload, bool died, int) {
            probe = payload;
            probeDied = died;
        };
        if (!RunWorkers(jobs, 1, {[&] { return LevelListProbe(options.contentDir); }}) || probeDied) {
            std::fprintf(stderr, "dronestrike simulate: reading the level list of %s failed\n",
                         options.contentDir.c_str());
            return kExitContentOrGameError;
        }
    }
    std::vector<std::string> names;
    int levelCount = -1;
    {
        std::size_t start = 0;
        for (std::size_t end; (end = probe.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = probe.substr(start, end - start);
            // Only the first line starts at 0, so it alone is taken as the count; each later line
            // is a name, and names[0] belongs to level 1.
            if (levelCount < 0 && names.empty() && start == 0)
                levelCount = std::atoi(line.c_str());
            else
                names.push_back(line);
        }
    }
    if (levelCount <= 0) {
        std::fprintf(stderr, "dronestrike simulate: %s has no level list (%s)\n", options.contentDir.c_str(),
                     kLevelListPath);
        return kExitContentOrGameError;
    }
    if (onlyLevel > levelCount) {
        std::fprintf(stderr, "dronestrike simulate: --level %d: the level list of %s has %d levels\n",
                     onlyLevel, options.contentDir.c_str(), levelCount);
        return kExitUsage;
    }

    // All rows are added before the callbacks below take references to them; growing this vector
    // later would leave those references dangling.
    std::vector<LevelRow> rows;
    for (int level = onlyLevel ? onlyLevel : 1; level <= (onlyLevel ? onlyLevel : levelCount); ++level) {
        LevelRow& row = rows.emplace_back();
        row.level = level;
        row.name = static_cast<std::size_t>(level - 1) < names.size() ? names[level - 1] : std::string();
    }
    std::vector<Worker> jobs;
    std::vector<std::function<std::string()>> work;
    jobs.reserve(rows.size() * options.runs);
    std::vector<std::string> deaths;
    for (LevelRow& row : rows) {
        for (std::uint64_t i = 0; i < options.runs; ++i) {
            // Each level plays the same seeds, so rows can be compared with one another.
            const std::uint64_t seed = options.seed + i;
            const int level = row.level;
            // Level and seed are captured by value because the loop moves on before the job runs;
            // options is a reference, as it outlives RunWorkers.
            work.emplace_back([&options, level, seed] { return PlayOne(options.contentDir, level, seed); });
            Worker& w = jobs.emplace_back();
            w.done = [&row, &deaths, seed](const std::string& payload, bool died, int status) {
                ++row.runs;
                RunOutcome o;
                // The size is checked before the memcpy, so a truncated payload counts as a death
                // and is never read as a result.
                if (died || payload.size() != sizeof o) {
                    ++row.died;
                    deaths.push_back(fmt::format("level {} seed {}: the worker {}", row.level, seed,
                                                 WIFSIGNALED(status)
                                                     ? fmt::format("died of signal {}", WTERMSIG(status))
                                                     : "ended without a result"));
                    return;
                }
                std::memcpy(&o, payload.data(), sizeof o);
                if (o.interrupted != 0) {
                    // Takes back the count made on entry: an interrupted run enters neither the
                    // runs nor the sums.
                    --row.runs;
                    return;
                }
                const auto result = static_cast<MissionResult>(o.result);
                row.won += result == MissionResult::Won ? 1 : 0;
                row.unfinished += result == MissionResult::Unfinished ? 1 : 0;
                row.timeSum += o.time;
                row.worstTime = std::max(row.worstTime, o.time);
                row.kills.men += o.kills.men;
                row.kills.vehicles += o.kills.vehicles;
                row.kills.turrets += o.kills.turrets;
                row.kills.air += o.kills.air;
                row.allies += o.alliesLost;
                row.coins += static_cast<double>(o.reward.coins);
                row.gems += static_cast<double>(o.reward.gems);
                row.cash += static_cast<double>(o.reward.cash);
                row.warnings += o.warnings;
                row.errors += o.errors;
            };
        }
    }
    // The last seed is included: seed 1 with 8 runs gives 1-8.
    const std::uint64_t last = options.seed + options.runs - 1;
    std::printf("dronestrike simulate: %llu run%s per level on seeds %llu-%llu, %zu worker%s\n",
                static_cast<unsigned long long>(options.runs), options.runs == 1 ? "" : "s",
                static_cast<unsigned long long>(options.seed), static_cast<unsigned long long>(last),
                std::min(parallel, jobs.size()), std::min(parallel, jobs.size()) == 1 ? "" : "s");
    std::fflush(stdout);
    const bool started = RunWorkers(jobs, parallel, work);
    PrintTable(rows);
    int warnings = 0, errors = 0, unfinished = 0, total = 0;
    for (const LevelRow& r : rows) {
        warnings += r.warnings;
        errors += r.errors;
        unfinished += r.unfinished;
        total += r.runs;
    }
    if (unfinished > 0)
        std::printf("runs without a mission result (no mission, or 600 s passed): %d\n", unfinished);
    for (const std::string& d : deaths) std::printf("failed: %s\n", d.c_str());
    if (const int signal = interruptSignal(); signal != 0)
        std::printf("stopped by %s after %d of %zu runs\n", signal == SIGINT ? "SIGINT" : "SIGTERM", total,
                    jobs.size());
    std::printf("log: %d warnings, %d errors in %d runs\n", warnings, errors, total);
    std::fflush(stdout);
    // Lost or unfinished missions do not affect the exit code, nor does an interrupt in itself; a
    // failed start, a dead worker or a logged error does.
    return started && deaths.empty() && errors == 0 ? kExitOk : kExitContentOrGameError;
}

}  // namespace app
