/*
 * Writes a run's results as text to the given stream. Control passes from top to bottom through
 * the run's header, its missions, the kill totals, the saved-game progress and the closing digest
 * and log counts, and optional lines are left out when their data is absent. The helpers turn
 * results, signals, kills and level flags into text and keep no state.
 */
#include "RunReport.h"

#include <csignal>
#include <string>

#include "Digest.h"

namespace app {

// There is no default case, so a compiler can warn when a new result is not handled; the return
// after the switch covers Unfinished and any value outside the enum.
const char* ToString(MissionResult result) {
    switch (result) {
        case MissionResult::Won:
            return "won";
        case MissionResult::Lost:
            return "lost";
        case MissionResult::Unfinished:
            break;
    }
    return "unfinished";
}

namespace {

const char* SignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

// The %g format drops trailing zeros, so a count of 3.0 prints as 3.
void PrintKills(std::FILE* out, const Kills& k) {
    std::fprintf(out, "men %g, ground vehicles %g, turrets %g, air vehicles %g", k.men, k.vehicles, k.turrets,
                 k.air);
}

// Picks the completed or the unlocked flag and lists the matching levels counted from 1: the flags
// true, false, true give "1, 3". With no match the text is "none".
std::string LevelList(const std::vector<LevelProgress>& levels, bool completed) {
    std::string text;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!(completed ? levels[i].completed : levels[i].unlocked)) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(i + 1);
    }
    return text.empty() ? "none" : text;
}

// Chooses the flag the same way as LevelList, so the number and the list in the progress line
// agree.
int Count(const std::vector<LevelProgress>& levels, bool completed) {
    int n = 0;
    for (const auto& l : levels) n += (completed ? l.completed : l.unlocked) ? 1 : 0;
    return n;
}

}  // namespace

void PrintRunReport(const RunReport& r, std::FILE* out) {
    std::fprintf(out, "dronestrike: scene '%s' (build index %d) ran %llu frames, %.2f s of game time\n",
                 r.sceneName.c_str(), r.sceneIndex, static_cast<unsigned long long>(r.frames), r.gameTime);
    if (r.inWindow)
        std::fprintf(out, "  played in a window%s\n", r.closedByPlayer ? ", closed by the player" : "");
    if (r.interruptSignal != 0) std::fprintf(out, "  stopped by %s\n", SignalName(r.interruptSignal));
    if (!r.screenshot.empty()) std::fprintf(out, "  screenshot: %s\n", r.screenshot.c_str());
    if (!r.input.empty()) std::fprintf(out, "  input: %s\n", r.input.c_str());
    if (!r.stopReason.empty()) std::fprintf(out, "  ended: %s\n", r.stopReason.c_str());
    if (r.demo && !r.scenesVisited.empty()) {
        std::string visited;
        for (const auto& name : r.scenesVisited) visited += (visited.empty() ? "" : " -> ") + name;
        std::fprintf(out, "  scenes visited: %s\n", visited.c_str());
    }
    // Summed over every mission of the run, though printed for the demo alone.
    Kills total;
    for (std::size_t i = 0; i < r.missions.size(); ++i) {
        const MissionRecord& m = r.missions[i];
        std::fprintf(out, "  mission %zu: level %d", i + 1, m.level);
        if (!m.levelName.empty()) std::fprintf(out, " '%s'", m.levelName.c_str());
        std::fprintf(out, ": %s, mission time %.2f s\n", ToString(m.result), m.time);
        std::fprintf(out, "    kills: ");
        PrintKills(out, m.kills);
        std::fprintf(out, "\n    allies lost: %g, shots fired: %lld\n", m.alliesLost,
                     static_cast<long long>(m.shots));
        // The + in the format always shows a sign, so a loss of 20 reads -20 and no change reads
        // +0.
        std::fprintf(out, "    reward: coins %+lld, gems %+lld, cash %+lld\n",
                     static_cast<long long>(m.reward.coins), static_cast<long long>(m.reward.gems),
                     static_cast<long long>(m.reward.cash));
        total.men += m.kills.men;
        total.vehicles += m.kills.vehicles;
        total.turrets += m.kills.turrets;
        total.air += m.kills.air;
    }
    if (r.demo) {
        std::fprintf(out, "  kills in all missions: ");
        PrintKills(out, total);
        std::fprintf(out, "\n");
    }
    if (!r.levels.empty()) {
        std::fprintf(out, "  balances: coins %lld, gems %lld, cash %lld\n",
                     static_cast<long long>(r.balances.coins), static_cast<long long>(r.balances.gems),
                     static_cast<long long>(r.balances.cash));
        const int n = static_cast<int>(r.levels.size());
        // The strings LevelList returns are temporaries that live until the end of this statement,
        // so their c_str() pointers stay valid during the call.
        std::fprintf(out,
                     "  progress: levels unlocked %d of %d (%s), completed %d of %d (%s), current level %d\n",
                     Count(r.levels, false), n, LevelList(r.levels, false).c_str(), Count(r.levels, true), n,
                     LevelList(r.levels, true).c_str(), r.currentLevelIndex + 1);
    }
    // The dead are derived from the other two counts: 12 units with 5 alive give 7.
    if (r.unitsWithHealth > 0)
        std::fprintf(out, "  units with health: %d, alive: %d, dead: %d\n", r.unitsWithHealth, r.unitsAlive,
                     r.unitsWithHealth - r.unitsAlive);
    std::fprintf(out, "  digest: %s\n", DigestText(r.digest).c_str());
    std::fprintf(out, "  log: %d warnings, %d errors\n", r.warnings, r.errors);
    // Pushes out the buffered text before returning, so the report does not wait in the stream.
    std::fflush(out);
}

}  // namespace app
